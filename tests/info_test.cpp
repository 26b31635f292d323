/*
 * Exercises the two information windows and their parts in Qt's offscreen mode: script formatting,
 * symbol decoding, the rich text and its runs, keys, geometry, the link and the JPEG strip. Most
 * tests build their own window on the stack, read its widgets directly and drive it with simulated
 * keys and clicks. The menu test instead goes through the main form, whose handlers block while
 * the dialog is open. Link tests put a small script ahead of the real helper on PATH and read back
 * what it logged, so PATH is process-wide state that has to be restored after each of them.
 */
#include "app/Unit1.h"
#include "canvas/Fonts.h"
#include "info/Links.h"
#include "info/PictureStrip.h"
#include "info/RichEdit.h"
#include "info/Unit2.h"
#include "info/Unit3.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QMessageBox>
#include <QtTest>
#include <QTemporaryDir>
#include <QFile>

#include <functional>

// A stand-in for the desktop's helper, first on PATH: it notes the
// address it was given and exits with the code asked for.
struct StandInHelper {
    QTemporaryDir dir;
    // Initialised before the constructor body runs, so it holds the PATH from before the change;
    // the destructor puts it back.
    QByteArray path = qgetenv("PATH");
    explicit StandInHelper(int exitCode)
    {
        QFile script(dir.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        // The first arg() fills %1 with the log's path, the second fills the remaining marker %2;
        // the shell's %s is no Qt marker and stays. With exit code 3 the last line reads "exit 3".
        // Appending with >> keeps one line per call, so two clicks leave two lines.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\nexit %2\n")
                         .arg(dir.filePath("opened"))
                         .arg(exitCode)
                         .toUtf8());
        // The script must be closed before it is run: that flushes the text, and Linux refuses to
        // execute a file still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front, so a lookup of xdg-open finds this script before any installed
        // one, while other commands are still found.
        qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);
    }
    ~StandInHelper() { qputenv("PATH", path); }
    QStringList opened() const
    {
        QFile file(dir.filePath("opened"));
        // Until the script has run there is no log, which gives an empty list; a caller can
        // therefore poll this. Skipping empty parts drops the piece after the last newline.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    }
};


// The text as a reader sees it, subscripts as _{...} and superscripts as ^{...}.
const QStringList kParagraphs = {
    QString::fromUtf16(u"Electron wavefunctions (satisfying the Schrodinger equation for the hydrogen atom) depend on the quantum numbers n, l, m. In spherical coordinates the full wave functions are composed of products of the radial part R_{n,l} (r)  that is a only a function of r and the angular part Υ_{l,m}(θ, ϕ) that is only a function of angles: Ψ_{n,l,m} = R_{n,l}(r)*Y_{l,m}(θ, ϕ). The physical interpretation of a particle wavefunction was first given by Max Born. He proposed that its square modulus  can be interpreted as a probability density for finding the particle at a particular location at a particular time."),
    QString::fromUtf16(u"This program plots (for selected quantum numbers n, l, m) the radial parts of hydrogen atom wave functions R_{n,l} (r) and the radial probability distribution functions as: "),
    QString::fromUtf16(u"[P_{n,l} (r)]^{2}=r^{2}[R_{n,l} (r)]^{2}. Both functions are plotted vs. r/r_{1} where, r represents distance from electron to atomic nucleus and r_{1} is the Bohr radius. The y axis is scaled in arbitrary units.  On the next plot the angular probability density function [Y(_{l,m}(θ, ϕ]^{2} is presented. Finally, the last plot shows the visualization of hydrogen atomic orbitals: [Ψ_{n,l,m}]^{2} = [R_{n,l}(r)]^{2}*[Y_{l,m}(θ, ϕ)] ^{2} in two dimensions. ")
};

// Qt Test runs the private slots one by one as tests; the helpers above them are plain static
// functions and are not run on their own.
class InfoWindowsTest : public QObject {
    Q_OBJECT

private:
    // The box's text with its script runs marked, one entry per paragraph.
    static QStringList markedParagraphs(const TRichEdit* box)
    {
        // Starts with one empty entry so that last() is valid for the first run; two line breaks
        // then give three paragraphs.
        QStringList paragraphs { QString() };
        for (const TRichEdit::Run& run : box->runs()) {
            if (run.text == QStringLiteral("\n")) {
                paragraphs << QString();
                continue;
            }
            const int offset = run.format.offsetTwips;
            // A negative offset lies below the baseline, a positive one above it. Each run gets
            // its own marker, so a subscript split into two runs would read _{n}_{l} and fail the
            // comparison.
            paragraphs.last() += offset < 0 ? "_{" + run.text + "}" : offset > 0 ? "^{" + run.text + "}" : run.text;
        }
        return paragraphs;
    }

    // Runs body with the dialog open and active.
    static void withOpenDialog(QDialog& dialog, const std::function<void()>& body)
    {
        // open() returns at once, unlike exec(), so the body can drive the dialog from here. The
        // body has to close it if the test needs it closed.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Keyboard focus belongs to the active window, so the focus checks in the body depend on
        // this.
        dialog.activateWindow();
        body();
    }

    // The keys of an information window: it opens with the focus on OK, Esc
    // does nothing, Tab reaches the read-only box where Enter and typing
    // change nothing, and Enter on OK closes with result 1.
    static void checkKeys(QDialog& dialog, QPushButton* ok, QWidget* box, const std::function<QString()>& boxText)
    {
        // Taken before any key is sent, to be compared after the typing. The text comes through a
        // function because box is a plain QWidget here, which has no text of its own to ask for.
        const QString text = boxText();
        withOpenDialog(dialog, [&] {
            QCOMPARE(QApplication::focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());

            QTest::keyClick(ok, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter);
            QTest::keyClick(box, Qt::Key_Escape);
            QTest::keyClicks(box, "typed");
            QVERIFY(dialog.isVisible());
            QCOMPARE(boxText(), text);

            // The focus is still in the box after the typing, so it is moved back before Enter is
            // tried on the button.
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), 1);
        });
    }

private slots:
    void scriptFormatRescalesHeightAndOffset()
    {
        CharFormat normal;
        normal.face = "Times New Roman";
        normal.charset = EASTEUROPE_CHARSET;
        normal.heightTwips = 200;

        const CharFormat sub = scriptFormat(normal, -1);
        // The script height is 0.7 of the normal one, 200 * 0.7 = 140, and the shift is 0.3 of
        // that, 140 * 0.3 = 42, negative for a subscript.
        QCOMPARE(sub.heightTwips, 140);
        QCOMPARE(sub.offsetTwips, -42);
        QCOMPARE(sub.face, normal.face);
        QCOMPARE(sub.charset, normal.charset);
        // Going back to normal divides by the same factor: 140 / 0.7 = 200.
        const CharFormat back = scriptFormat(sub, 0);
        QCOMPARE(back.heightTwips, 200);
        QCOMPARE(back.offsetTwips, 0);
        const CharFormat super = scriptFormat(normal, 1);
        QCOMPARE(super.heightTwips, 140);
        QCOMPARE(super.offsetTwips, 42);
        QCOMPARE(scriptFormat(super, 0), normal);
        // The factors are relative: 0 on normal text enlarges it.
        QCOMPARE(scriptFormat(normal, 0).heightTwips, 286);
    }

    void symbolEncodingShowsGreek()
    {
        // Letters map to Greek by their place in the Symbol font, while the comma and the space
        // stay as they are.
        QCOMPARE(fromSymbolEncoding("q, j"), QString::fromUtf16(u"\u03B8, \u03D5"));
        QCOMPARE(fromSymbolEncoding("Y"), QString::fromUtf16(u"\u03A8"));
        QCOMPARE(fromSymbolEncoding("abw"), QString::fromUtf16(u"\u03B1\u03B2\u03C9"));
    }

    void contentsTextReadsAsWritten()
    {
        Tform3 form(nullptr);
        const QTextDocument* doc = form.RichEdit1->document();
        // A mismatch here ends the test, which keeps b within the three entries of the arrays
        // below.
        QCOMPARE(doc->blockCount(), 3);
        const int lengths[] = { 588, 170, 412 };
        const char* beginnings[] = { "Electron wavefunctions", "This program plots", "[P" };
        int b = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next(), ++b) {
            // A block's text leaves out its paragraph break, so the three lengths do not count the
            // breaks.
            QCOMPARE(block.text().size(), lengths[b]);
            QVERIFY(block.text().startsWith(QLatin1String(beginnings[b])));
        }
        QCOMPARE(markedParagraphs(form.RichEdit1), kParagraphs);
    }

    void contentsRunFormats()
    {
        Tform3 form(nullptr);
        int subscripts = 0, superscripts = 0, symbols = 0;
        for (const TRichEdit::Run& run : form.RichEdit1->runs()) {
            const CharFormat& f = run.format;
            if (f.offsetTwips != 0) {
                // The conditional yields the variable itself, so the increment lands on the
                // counter that was chosen.
                ++(f.offsetTwips < 0 ? subscripts : superscripts);
                QCOMPARE(f.heightTwips, 140);
                QCOMPARE(qAbs(f.offsetTwips), 42);
            } else {
                QCOMPARE(f.heightTwips, 200);
            }
            QVERIFY(!f.autoColor);
            QCOMPARE(f.color, clBlack);
            QVERIFY(!f.bold && !f.italic && !f.underline && !f.strikeOut);
            if (f.charset == SYMBOL_CHARSET) {
                ++symbols;
                QCOMPARE(f.face, QString("Symbol"));
                QVERIFY(run.text == QString::fromUtf16(u"\u03B8, \u03D5") || run.text == QString::fromUtf16(u"\u03A8"));
            } else {
                QCOMPARE(f.face, QString("Times New Roman"));
                QCOMPARE(f.charset, EASTEUROPE_CHARSET);
            }
        }
        // Three symbol runs in the first paragraph and three in the last: in each, the angle pair
        // twice and the capital psi once. The subscripts divide 5 + 1 + 8 over the paragraphs, and
        // the superscripts are all in the last.
        QCOMPARE(symbols, 6);
        QCOMPARE(subscripts, 14);
        QCOMPARE(superscripts, 7);
        // The caret is left at the end of the text.
        QCOMPARE(form.RichEdit1->textCursor().position(), form.RichEdit1->document()->characterCount() - 1);
    }

    void contentsKeys()
    {
        Tform3 form(nullptr);
        checkKeys(form, form.OKButton, form.RichEdit1, [&] { return form.RichEdit1->toPlainText(); });
    }

    void contentsWindowSettings()
    {
        Tform3 form(nullptr);
        QCOMPARE(form.windowTitle(), QString("Hydrogen atom wave functions - Contents"));
        QCOMPARE(form.size(), QSize(421, 317));
        // Equal limits mean that the user cannot resize the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(form.Label2->text(), QString::fromUtf8(link_text));
        QVERIFY(form.Label2->font().underline());
        QCOMPARE(form.Label2->toolTip(), QString("Połącz się ze stroną internetową"));
        QCOMPARE(form.Image1->geometry(), QRect(0, -3, 54, 285));
        QCOMPARE(form.RichEdit1->geometry(), QRect(60, 53, 353, 204));
        QVERIFY(form.RichEdit1->isReadOnly());
        QCOMPARE(form.OKButton->geometry(), QRect(199, 284, 75, 25));
        QVERIFY(form.OKButton->isDefault());
    }

    void linkOpensTheTargetThroughTheDesktop()
    {
        StandInHelper helper(0);
        const QString target = QString::fromUtf8(link_target);
        Tform3 form(nullptr);
        withOpenDialog(form, [&] {
            QTest::mouseClick(form.Label2, Qt::LeftButton);
            QTest::mouseClick(form.Label2, Qt::LeftButton);
            // The helper is a separate process, so its log is polled until both lines have
            // arrived.
            QTRY_COMPARE(helper.opened(), QStringList({ target, target }));
            // Leaves time for a late failure message to appear before its absence is checked.
            QTest::qWait(200);
            QVERIFY(!form.findChild<QMessageBox*>(QStringLiteral("linkFailure")));
            QVERIFY(form.isVisible());
            form.done(1);
        });
    }

    // A helper that starts and then finds no browser (exit code 3), or no
    // helper at all: both are reported in the Contents window.
    void aLinkThatCannotBeOpenedIsReportedInTheContentsWindow()
    {
        for (const bool present : { true, false }) {
            StandInHelper helper(3);
            if (!present)
                qputenv("PATH", helper.dir.filePath("nothing-here").toLocal8Bit());
            Tform3 form(nullptr);
            QString shown;
            bool selectable = false, modal = false, stillOpen = false;
            withOpenDialog(form, [&] {
                QTest::mouseClick(form.Label2, Qt::LeftButton);
                QTRY_VERIFY(form.findChild<QMessageBox*>(QStringLiteral("linkFailure")));
                auto* box = form.findChild<QMessageBox*>(QStringLiteral("linkFailure"));
                // The box's state is copied out while it is open and checked after both windows
                // are closed.
                modal = box->isModal();
                shown = box->text();
                selectable = box->textInteractionFlags() & Qt::TextSelectableByMouse;
                box->accept();
                // Dismissing the message must leave the Contents window open.
                stillOpen = form.isVisible();
                form.done(1);
            });
            QVERIFY(shown.contains(QStringLiteral("No web browser could be started")));
            QVERIFY(shown.contains(QString::fromUtf8(link_target)));
            QVERIFY(selectable);
            QVERIFY(modal);
            QVERIFY(stillOpen);
            // Only the present helper can log the address; in the other case the script is never
            // reached.
            if (present)
                QCOMPARE(helper.opened(), QStringList({ QString::fromUtf8(link_target) }));
        }
    }

    void openedFromTheMenuOncePerOpening()
    {
        TForm1 main;
        Form1 = &main;
        QStringList texts;
        QList<QObject*> owners;
        for (int opening = 0; opening < 2; ++opening) {
            // Queued before the menu call because that call blocks: the timer fires inside the
            // dialog's event loop, when form3 is set, and its Enter on OK lets the call return.
            QTimer::singleShot(0, [&] {
                QVERIFY(form3 != nullptr);
                owners << form3->parent();
                QVERIFY(form3->isModal());
                texts << form3->RichEdit1->toPlainText();
                QTest::keyClick(form3->OKButton, Qt::Key_Return);
            });
            main.Opisprogramu1Click();
            // The pointer must be null again after each opening, so that the second round shows a
            // newly set one.
            QCOMPARE(form3, nullptr);
        }
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], texts[1]);
        // The 2 stands for the line breaks between three paragraphs, 1172 characters in total.
        QCOMPARE(texts[0].size(), 588 + 170 + 412 + 2);
        QCOMPARE(owners, QList<QObject*>({ &main, &main }));

        QTimer::singleShot(0, [&] {
            QVERIFY(form2 != nullptr);
            owners << form2->parent();
            form2->close();
        });
        main.Oprogramie1Click();
        QCOMPARE(form2, nullptr);
        QCOMPARE(owners.last(), &main);
        // main is a local object, so the global pointer is cleared before it goes out of scope.
        Form1 = nullptr;
    }

    void aboutWindow()
    {
        Tform2 form(nullptr);
        QCOMPARE(form.windowTitle(), QString("About"));
        QCOMPARE(form.size(), QSize(396, 265));
        QCOMPARE(form.Memo1->document()->blockCount(), 10);
        QVERIFY(form.Memo1->isReadOnly());
        QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(form.Image1->geometry(), QRect(0, 0, 54, 285));
        checkKeys(form, form.OKButton, form.Memo1, [&] { return form.Memo1->toPlainText(); });
    }

    void pictureStripIsABaselineJpeg()
    {
        const QByteArray jpeg = stripJpeg();
        const QImage strip = decodeJpeg(jpeg);
        QCOMPARE(strip.size(), QSize(54, 285));
        QVERIFY(!strip.isGrayscale());
        // Qt stores whole dots per metre, so the conversion to dots per inch is rounded: 2835 *
        // 0.0254 = 72.009 gives 72.
        QCOMPARE(qRound(strip.dotsPerMeterX() * 0.0254), 72);
        QCOMPARE(qRound(strip.dotsPerMeterY() * 0.0254), 72);
        // A baseline frame (SOF0: FF C0) and no progressive one (FF C2).
        QVERIFY(jpeg.contains(QByteArray("\xff\xc0", 2)));
        // Coded picture data writes a byte FF as FF 00, so these pairs cannot turn up there by
        // chance.
        QVERIFY(!jpeg.contains(QByteArray("\xff\xc2", 2)));
        // Cream upper right, tan upper left and bottom, white behind the pictogram.
        const auto lightness = [&](int x, int y) { return QColor(strip.pixel(x, y)).lightness(); };
        // Lightness runs from 0 to 255; comparing regions with a margin of 20 tolerates small
        // decoding differences that exact colours would not.
        QVERIFY(lightness(52, 2) > lightness(1, 1) + 20);
        QVERIFY(lightness(52, 2) > lightness(30, 283) + 20);
        QVERIFY(lightness(19, 84) > 245);
        QVERIFY(decodeJpeg(QByteArray("not a picture")).isNull());
        // A picture cut short in its header is no picture.
        QVERIFY(decodeJpeg(stripJpeg().left(100)).isNull());
    }
};

int main(int argc, char** argv)
{
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A fixed style keeps the widgets' look independent of the desktop the tests run on.
    QApplication::setStyle(QStringLiteral("Fusion"));
    registerFaces();
    InfoWindowsTest test;
    // qExec returns the number of failed tests, so the process exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "info_test.moc"
