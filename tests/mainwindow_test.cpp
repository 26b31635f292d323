/*
 * Builds a new main window for each test, drives it with keys, clicks and menu actions, and
 * compares what its panes, lists, labels and saved files hold with independently obtained results.
 * The expected pictures come either from filling the drawing libraries' tables and plotting again,
 * or from stored baselines. Selections travel as packed decimal keys: 10n + l for the radial
 * pictures, 10l + m for the angular one and 100n + 10l + m for the density. Picking only changes
 * the selectors; a plot has to follow before the panes, their descriptions and the naming line
 * change, and several tests rely on that order.
 */
#include "angular/Angular.h"
#include "angular/AngularPlot.h"
#include "app/ComboBox.h"
#include "app/ImagePane.h"
#include "app/MenuKeys.h"
#include "app/Unit1.h"
#include "app/WindowStyle.h"
#include "canvas/Fonts.h"
#include "canvas/SavedFile.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "orbital/DensityMap.h"
#include "orbital/Orbital.h"
#include "radial/Radial.h"
#include "radial/RadialPlot.h"
#include "tests/Baseline.h"

#include <QAccessible>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <unistd.h>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QtTest>

// The main window driven as a user would: picks through the keyboard, which
// is how Qt reports a user's choice, and "Plot" through the button.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Made by init and deleted by cleanup, so it is valid only while a test slot runs and no
    // selection carries over from one test to the next.
    TForm1* form = nullptr;

    // Picks item index of box as a user does, with an arrow key; a move made
    // from code first puts a neighbour under the arrow.
    static void pick(TComboBox* box, int index)
    {
        // Catches the -1 that findText gives for a missing text. A failed QVERIFY returns from
        // this helper only, so the calling test goes on and may report further failures.
        QVERIFY(index >= 0 && index < box->count());
        box->setFocus();
        if (index > 0) {
            // For index 2 the box is first put on 1 by code, which runs no handler, and the Down
            // key then makes the step to 2 that counts as the user's.
            box->SetItemIndex(index - 1);
            QTest::keyClick(box, Qt::Key_Down);
        } else if (box->count() > 1) {
            // The first item has no neighbour above, so it is approached from item 1 with the Up
            // key.
            box->SetItemIndex(1);
            QTest::keyClick(box, Qt::Key_Up);
        } else {
            // With a single item no arrow key can change the choice, so the signal a user's pick
            // would send is emitted directly.
            box->activated(0);
        }
        QCOMPARE(box->currentIndex(), index);
    }

    // The order n, l, m matters: a pick of n refills l and resets m, and a pick of l refills m.
    // Picking "(+/-) 3" for m before l is 3 would not find it in the list.
    void pickTexts(const QString& n, const QString& l, const QString& m)
    {
        pick(form->nbox, form->nbox->findText(n));
        pick(form->lbox, form->lbox->findText(l));
        pick(form->mlbox, form->mlbox->findText(m));
    }

    // Draws the expected pictures afresh and compares them with the panes. The plot functions take
    // no key and draw what the last fill left in the tables, so each fill has to come before its
    // plots; one radial fill serves both R and P. For n = 3, l = 2, m = 2 the keys are 32, 22 and
    // 322.
    void expectPanes(int radialKey, int angularKey, int orbitalKey)
    {
        QVERIFY(radial::fill(radialKey));
        QCOMPARE(form->rys1->Picture.image(), radial::plotR()->toImage());
        QCOMPARE(form->rys2->Picture.image(), radial::plotP()->toImage());
        QVERIFY(angular::fill(angularKey));
        QCOMPARE(form->rys3->Picture.image(), angular::plot()->toImage());
        QVERIFY(orbital::fill(orbitalKey));
        QCOMPARE(form->rys4->Picture.image(), orbital::plot()->toImage());
    }

    // The pictures in the fixed order R, P, angular, density, so that two moments can be compared
    // with a single QCOMPARE.
    QList<QImage> panes() const
    {
        return { form->rys1->Picture.image(), form->rys2->Picture.image(), form->rys3->Picture.image(),
                 form->rys4->Picture.image() };
    }

private slots:

    // Qt Test calls this before every test slot and cleanup after it, also when the test failed.
    void init()
    {
        form = new TForm1;
        // The global is set before FormCreate runs, so code reached from there already finds this
        // window through it.
        Form1 = form;
        form->FormCreate();
    }

    void cleanup()
    {
        delete form;
        // Leaves no pointer to the deleted window between two tests.
        Form1 = nullptr;
    }

    void startsWithTheFirstOrbital()
    {
        QCOMPARE(form->nbox->Items(), QStringList({ "1", "2", "3", "4" }));
        QCOMPARE(form->nbox->SelectedText(), QString("1"));
        QCOMPARE(form->lbox->Items(), QStringList({ "0" }));
        QCOMPARE(form->lbox->ItemIndex(), 0);
        QCOMPARE(form->mlbox->Items(), QStringList({ "0" }));
        QCOMPARE(form->mlbox->ItemIndex(), 0);
        // For n = 1, l = 0, m = 0 the keys are 10, 0 and 100, so the window must have plotted once
        // without any click.
        expectPanes(10, 0, 100);
    }

    void layoutAndWindow()
    {
        QCOMPARE(form->centralWidget()->size(), QSize(704, 551));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form->windowTitle(), QString("Hydrogen atom wave functions"));
        // The panes form two columns with one free pixel row between them: the upper panes cover
        // rows 30 to 229 and the lower ones start at 231. The offsets and the total size of the
        // "all four" picture follow from these rectangles, so the tests of that picture change
        // with them.
        QCOMPARE(form->rys1->geometry(), QRect(20, 30, 330, 200));
        QCOMPARE(form->rys2->geometry(), QRect(20, 231, 330, 220));
        QCOMPARE(form->rys3->geometry(), QRect(380, 30, 300, 200));
        QCOMPARE(form->rys4->geometry(), QRect(380, 231, 300, 300));
        QCOMPARE(form->nbox->geometry(), QRect(20, 473, 41, 21));
        QCOMPARE(form->Button1->geometry(), QRect(244, 473, 57, 33));
        QCOMPARE(form->Button1->text(), QString("Plot"));
    }

    // The selectors' arrow is 16 pixels wide, so that "(+/-) 3" fits the text
    // field of the 57-pixel m box; other pick-from-list boxes keep the stock look.
    void selectorsHaveANarrowArrow()
    {
        for (TComboBox* box : { form->nbox, form->lbox, form->mlbox }) {
            QStyleOptionComboBox option;
            // Fills in the general part, such as rectangle, state and font metrics; the combo box
            // fields keep their defaults, which describe a framed box that cannot be edited.
            option.initFrom(box);
            const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
            const QRect field
                = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            // In the 57-pixel box the arrow starts at x = 41 and the text field covers 3 to 39,
            // which leaves one free pixel between them.
            QCOMPARE(arrow, QRect(box->width() - 16, 0, 16, 21));
            QCOMPARE(field, QRect(3, 2, box->width() - 20, 17));
        }
        QVERIFY(QFontMetrics(form->mlbox->font()).horizontalAdvance(QStringLiteral("(+/-) 3")) <= 57 - 20);
        QComboBox plain;
        plain.resize(57, 21);
        QStyleOptionComboBox option;
        option.initFrom(&plain);
        // The factory hands over ownership of the style, hence the unique_ptr.
        const std::unique_ptr<QStyle> stock(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(plain.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &plain),
                 stock->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &plain));
    }

    // The panes paint every pixel they cover and the client area paints none:
    // the window's one background shows between the panes and in an empty one.
    void panesCoverTheirAreaOverOneBackground()
    {
        const QColor background = form->palette().color(QPalette::Window);
        // RGB32 drops the alpha channel, so pictures from different sources compare by colour
        // alone.
        const QImage shot = form->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The points lie between the pane columns, in the top left margin, beyond the density
        // pane's lower right corner and to the right of the button, so no pane or control covers
        // them.
        for (const QPoint at : { QPoint(365, 100), QPoint(5, 5), QPoint(690, 540), QPoint(330, 480) })
            QCOMPARE(shot.pixelColor(at), background);
        // A pane must show its picture pixel for pixel at its own place, without a frame, scaling
        // or offset.
        for (TImage* pane : { form->rys1, form->rys2, form->rys3, form->rys4 })
            QCOMPARE(shot.copy(pane->geometry()), pane->Picture.image().convertToFormat(QImage::Format_RGB32));

        // A child on the stack is fine here: it is destroyed first and takes itself off its
        // parent's list, so the form does not delete it again.
        TImage empty(30, 20, form->centralWidget());
        const QImage blank = empty.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < blank.height(); ++y)
            for (int x = 0; x < blank.width(); ++x)
                QCOMPARE(blank.pixelColor(x, y), background);
    }

    void menuAccessKeys()
    {
        QStringList bar;
        for (QAction* a : form->MainMenu1->actions())
            bar << a->text();
        // "Exit" takes E first, so "Explore" has to move on to its second letter.
        QCOMPARE(bar, QStringList({ "&Plot", "&Exit", "E&xplore", "&Help" }));
        QCOMPARE(form->Opisprogramu1->text(), QString("&Contents"));
        QCOMPARE(form->Oprogramie1->text(), QString("&About"));
        // The first free letter wins, whatever its case. "Print" finds P taken and uses r, "Pp"
        // has no free letter and gets no key, and the ampersand in "&Go" is doubled to stay
        // literal before the key mark is put on G.
        QCOMPARE(withAccessKeys({ "Plot", "Print", "Pp", "Exit", "&Go" }),
                 QStringList({ "&Plot", "P&rint", "Pp", "&Exit", "&&&Go" }));
    }

    void selectorStateTable()
    {
        // Kept to show later that three picks in a row leave all four panes untouched.
        const QList<QImage> before = panes();

        pick(form->nbox, 2); // n = 3
        QCOMPARE(form->lbox->Items(), QStringList({ "0", "1", "2" }));
        QCOMPARE(form->lbox->ItemIndex(), 0);
        QCOMPARE(form->mlbox->Items(), QStringList({ "0" }));
        QCOMPARE(form->mlbox->ItemIndex(), 0);

        pick(form->lbox, 2); // l = 2
        QCOMPARE(form->lbox->SelectedText(), QString("2"));
        QCOMPARE(form->mlbox->Items(), QStringList({ "0", "(+/-) 1", "(+/-) 2" }));
        QCOMPARE(form->mlbox->ItemIndex(), 0);

        pick(form->mlbox, 2); // m = 2
        QCOMPARE(form->mlbox->SelectedText(), QString("(+/-) 2"));
        QCOMPARE(form->lbox->Items(), QStringList({ "0", "1", "2" }));
        QCOMPARE(panes(), before); // selecting draws nothing

        QTest::mouseClick(form->Button1, Qt::LeftButton);
        expectPanes(32, 22, 322);

        // Starts from n = 3, l = 2, m = 2, values that do not exist for n = 1, so both dependent
        // lists have to shrink and fall back to "0".
        pick(form->nbox, 0); // back to n = 1 resets l and m
        QCOMPARE(form->lbox->Items(), QStringList({ "0" }));
        QCOMPARE(form->mlbox->Items(), QStringList({ "0" }));
        QCOMPARE(form->mlbox->SelectedText(), QString("0"));
    }

    void changesFromCodeRunNoHandler()
    {
        // Index 3 is n = 4, which would fill l with four entries if the handler ran; the list must
        // stay at "0".
        form->nbox->SetItemIndex(3);
        QCOMPARE(form->lbox->Items(), QStringList({ "0" }));
        // The entry is added by hand because l has only "0" here, and without a second item code
        // could not move the selection at all.
        form->lbox->AddItem("1");
        form->lbox->SetItemIndex(1);
        QCOMPARE(form->mlbox->Items(), QStringList({ "0" }));

        // nboxChange selects l "0" itself; that selection must not run lboxChange.
        pick(form->nbox, 3);
        pick(form->lbox, 3);
        // For l = 3, m offers 0 to 3. The full list makes the next pick of n prove that old
        // entries are removed.
        QCOMPARE(form->mlbox->count(), 4);
        pick(form->nbox, 2);
        QCOMPARE(form->mlbox->Items(), QStringList({ "0" }));
    }

    void plotDrawsEverySelection()
    {
        pickTexts("4", "3", "(+/-) 3");
        // The menu action must lead to the same drawing as the button, which the second half of
        // the test uses.
        form->Rysuj1->trigger();
        expectPanes(43, 33, 433);

        pickTexts("2", "1", "(+/-) 1");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        expectPanes(21, 11, 211);

        const QList<QImage> again = panes();
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // A second plot of the same selection must give identical pictures, so nothing of the
        // earlier drawing may add up or shine through.
        QCOMPARE(panes(), again);
    }

    // Every selection picked as a user picks it, then "Plot": each pane must
    // hold its stored picture, whatever the dispatch and the named methods do.
    void everySelectionThroughTheWindowEqualsItsBaselines()
    {
        using baseline::Pane;
        // The bounds l < n and m <= l give 1 + 3 + 6 + 10 = 20 selections.
        for (int n = 1; n <= 4; ++n)
            for (int l = 0; l < n; ++l)
                for (int m = 0; m <= l; ++m) {
                    pickTexts(QString::number(n), QString::number(l),
                              m == 0 ? QStringLiteral("0") : QStringLiteral("(+/-) %1").arg(m));
                    QTest::mouseClick(form->Button1, Qt::LeftButton);
                    // Goes into the failure text, since the loops would otherwise not tell which
                    // selection went wrong.
                    const std::string picked = "picked n = " + std::to_string(n) + ", l = " + std::to_string(l)
                        + ", m = " + std::to_string(m) + ", then Plot";
                    // For n = 4, l = 2, m = 1 the baselines are 42 for both radial panes, 21 for
                    // the angular one and 421 for the density.
                    const std::pair<TImage*, baseline::Picture> shown[] = {
                        { form->rys1, baseline::picture(Pane::Radial, 10 * n + l) },
                        { form->rys2, baseline::picture(Pane::Probability, 10 * n + l) },
                        { form->rys3, baseline::picture(Pane::Angular, 10 * l + m) },
                        { form->rys4, baseline::picture(Pane::Density, 100 * n + 10 * l + m) },
                    };
                    for (const auto& [pane, expected] : shown) {
                        // An empty result means the picture matches; otherwise it is the message
                        // that QVERIFY2 prints.
                        const std::string failure = baseline::check(pane->Picture.image(), expected, picked);
                        QVERIFY2(failure.empty(), failure.c_str());
                    }
                }
    }

    void controlsAndPanesReadOutWhatTheyShow()
    {
        // A widget without an accessible interface reads as an empty string, so the comparison
        // fails with a message instead of following a null pointer.
        const auto read = [](QWidget* w, QAccessible::Text what) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            return face ? face->text(what) : QString();
        };
        // A selector is named by its label: through the label relation, which
        // X desktops read, and as its own name elsewhere.
        const std::pair<TComboBox*, QString> selectors[] = { { form->nbox, "n" }, { form->lbox, "l" }, { form->mlbox, "m" } };
        for (const auto& [box, name] : selectors) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
            QVERIFY(face);
            // Each relation is a pair of the related interface and the kind of relation, so
            // first().first is the label itself. Exactly one is expected, or the name would be
            // ambiguous.
            const auto labels = face->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name), name);
            QCOMPARE(box->accessibleName(), name);
        }
        QCOMPARE(read(form->rys2, QAccessible::Name), QString("Radial probability distribution P"));
        QCOMPARE(read(form->rys1, QAccessible::Description), QString("Radial part R of the wave function for n = 1, l = 0"));

        pickTexts("3", "2", "(+/-) 1");
        // A pick alone describes nothing new; "Plot" does.
        QVERIFY(read(form->rys4, QAccessible::Description).endsWith("for n = 1, l = 0, m = 0"));
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // Each text names only the numbers its picture depends on: R and P leave out m, the
        // angular picture leaves out n. Inside this method the array hides the helper panes().
        const struct {
            TImage* pane;
            const char* description;
        } panes[] = {
            { form->rys1, "Radial part R of the wave function for n = 3, l = 2" },
            { form->rys2, "Radial probability distribution P for n = 3, l = 2" },
            { form->rys3, "Angular probability density for l = 2, m = \u00B11" },
            { form->rys4, "Probability density in a plane through the nucleus for n = 3, l = 2, m = \u00B11" },
        };
        for (const auto& p : panes)
            QCOMPARE(read(p.pane, QAccessible::Description), QString::fromUtf8(p.description));
    }

    void enterOnTheFocusedPlotButtonClicksIt()
    {
        QSignalSpy clicks(form->Button1, &QPushButton::clicked);
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Return);
        // The keypad's Enter is a key code of its own and arrives with the keypad modifier, so it
        // is tried apart from Return.
        QTest::keyClick(form->Button1, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(form->Button1, Qt::Key_Space);
        // One click per key: fewer means a key is ignored, more means a key is handled twice.
        QCOMPARE(clicks.count(), 3);
        // Tab still walks n, l, m and the button, in that order.
        const auto nextTabStop = [](QWidget* w) {
            // The focus chain is a ring that also holds labels and hidden widgets, so these are
            // skipped. Stepping before testing keeps the starting widget from being returned as
            // its own successor.
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(w->window()));
            return w;
        };
        // QCOMPARE needs both sides to have the same type, hence the cast.
        QCOMPARE(nextTabStop(form->nbox), static_cast<QWidget*>(form->lbox));
        QCOMPARE(nextTabStop(form->lbox), static_cast<QWidget*>(form->mlbox));
        QCOMPARE(nextTabStop(form->mlbox), static_cast<QWidget*>(form->Button1));
    }

    void helpMenuAndIconsFollowTheWindow()
    {
        QCOMPARE(form->Help1->font().pixelSize(), form->font().pixelSize());
        QCOMPARE(form->Help1->font().family(), form->font().family());
        QVERIFY(!form->windowIcon().isNull());
        Tform2 about(form);
        Tform3 contents(form);
        QVERIFY(!about.windowIcon().isNull());
        QVERIFY(!contents.windowIcon().isNull());
        QCOMPARE(about.windowIcon().pixmap(16).toImage(), form->windowIcon().pixmap(16).toImage());
        // The raw pixels compiled in are the picture the icon theme installs.
        for (int size : { 16, 32, 48, 64 }) {
            // Premultiplied pixels make the comparison fair: fully transparent ones become equal
            // whatever colour they stored.
            const QImage drawn
                = form->windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage file = QImage(QStringLiteral(HWF_ICON_DIR "/hydrogen-wave-functions-%1.png").arg(size))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // QIcon does not enlarge a picture, so a size missing from the icon would come back
            // smaller and be caught here.
            QCOMPARE(drawn.size(), QSize(size, size));
            QCOMPARE(drawn, file);
        }
    }

    // The window's style reads the standard icons only when they are drawn;
    // they must come out as the stock style draws them.
    void standardIconsAreTheStockStylesOnceDrawn()
    {
        const std::unique_ptr<QStyle> stock(QStyleFactory::create(QStringLiteral("Fusion")));
        WindowStyle style;
        for (QStyle::StandardPixmap which : { QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
                                              QStyle::SP_DialogOkButton, QStyle::SP_FileDialogNewFolder }) {
            const QIcon deferred = style.standardIcon(which);
            const QIcon expected = stock->standardIcon(which);
            // Whether an icon exists and which sizes it has can be asked before anything is drawn,
            // so putting off the reading must not change these answers.
            QCOMPARE(deferred.isNull(), expected.isNull());
            QCOMPARE(deferred.availableSizes(), expected.availableSizes());
            for (int size : { 16, 32 })
                QCOMPARE(deferred.pixmap(size).toImage(), expected.pixmap(size).toImage());
        }
        // The cast gives null for any other style, so this ties the checks above to the style the
        // window really has.
        QVERIFY(qobject_cast<WindowStyle*>(form->style()));
    }

    // The line under the selectors for every selection: its letter, energy
    // (13.6057 eV / n^2 to two places) and node counts.
    void theNamingLineOfEverySelection()
    {
        // Indexed by n - 1; for n = 3, 13.6057 / 9 = 1.5117 gives "1.51".
        static const char* const energies[] = { "13.61", "3.40", "1.51", "0.85" };
        for (int n = 1; n <= 4; ++n)
            for (int l = 0; l < n; ++l)
                for (int m = 0; m <= l; ++m) {
                    // The selection is set from code and the click handler called directly,
                    // without keys or mouse; the picks have their own tests.
                    form->select(n, l, m);
                    form->Button1Click();
                    // The letter is taken from "spdf" at position l, the subscript digit is U+2080
                    // plus n, and the minus is the real minus sign, not a hyphen. Radial nodes are
                    // n - l - 1 and angular nodes l, so 4p has 2 and 1.
                    const QString expected = QString::fromUtf8("%1%2 orbital, m = %3  \u00B7  E%4 = \u2212%5 eV\nnodes: %6 radial, %7 angular")
                                                 .arg(n)
                                                 .arg(QLatin1Char("spdf"[l]))
                                                 .arg(m == 0 ? QStringLiteral("0") : QString::fromUtf8("\u00B1%1").arg(m))
                                                 .arg(QChar(0x2080 + n))
                                                 .arg(QLatin1String(energies[n - 1]))
                                                 .arg(n - l - 1)
                                                 .arg(l);
                    QCOMPARE(form->Label4->text(), expected);
                }
        form->select(1, 0, 0);
        form->Button1Click();
    }

    void thePlottedOrbitalIsNamedUnderTheSelectors()
    {
        QCOMPARE(form->Label4->geometry(), QRect(20, 512, 350, 30));
        QCOMPARE(form->Label4->font(), form->font());
        QCOMPARE(form->Label4->text(), QString::fromUtf8("1s orbital, m = 0  \u00B7  E\u2081 = \u221213.61 eV\nnodes: 0 radial, 0 angular"));
        pickTexts("3", "2", "(+/-) 1");
        QVERIFY(form->Label4->text().startsWith("1s")); // a pick alone changes nothing
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->Label4->text(), QString::fromUtf8("3d orbital, m = \u00B11  \u00B7  E\u2083 = \u22121.51 eV\nnodes: 0 radial, 2 angular"));
        pickTexts("4", "1", "0");
        form->Rysuj1->trigger();
        QCOMPARE(form->Label4->text(), QString::fromUtf8("4p orbital, m = 0  \u00B7  E\u2084 = \u22120.85 eV\nnodes: 2 radial, 1 angular"));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form->Label4);
        QVERIFY(face && face->text(QAccessible::Name).startsWith("4p orbital"));
        // The list type is spelled out because the pointers have different types. The density pane
        // shares rows with the label, so only the gap between column 369, where the label ends,
        // and 380, where the pane starts, keeps them apart.
        for (QWidget* control : std::initializer_list<QWidget*> { form->nbox, form->lbox, form->mlbox, form->Button1,
                                                                  form->rys2, form->rys4 })
            QVERIFY(!control->geometry().intersects(form->Label4->geometry()));
    }

    void aPaneIsCopiedToTheClipboard()
    {
        pickTexts("2", "1", "(+/-) 1");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        form->copyPicture(pictures::Pane::Density);
        // Both sides are brought to one format, as the clipboard may hand the picture back in
        // another.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 form->rys4->Picture.image().convertToFormat(QImage::Format_RGB32));
    }

private:
    // Runs act on the form's child of that name once it is on the screen,
    // which is once its modal loop runs.
    template <typename Child>
    void whenShown(const QString& name, std::function<void(Child*)> act)
    {
        // The form owns the timer, so one whose child never appears ends with the form at the
        // latest.
        auto* poll = new QTimer(form);
        connect(poll, &QTimer::timeout, form, [this, poll, name, act] {
            if (auto* child = form->findChild<Child*>(name); child && child->isVisible()) {
                // Stopped before act runs, so that an event loop started inside act cannot call it
                // again. The deletion is deferred because this code still runs inside the timer's
                // own signal.
                poll->stop();
                poll->deleteLater();
                act(child);
            }
        });
        // Returns at once, so it has to be called before the step that opens the modal child.
        // Whatever act captures by reference must live until then.
        poll->start(5);
    }

    // Saves a pane's picture as a user does: "Save picture as" on its menu,
    // the size, and the dialog's choice of file (answered here); returns the
    // name the dialog would have offered.
    QString saveThroughTheMenu(pictures::Pane pane, const QString& path, int scale)
    {
        // The dialog is built only to read the name it starts with, never shown. value(0) gives an
        // empty string when nothing is selected, so the caller's comparison fails cleanly.
        const QString offered = QFileInfo(form->saveDialog(pane)->selectedFiles().value(0)).fileName();
        // Stands in for the dialog while the menu action runs; the path is captured by value.
        form->askFileName = [path](pictures::Pane) { return path; };
        // All four together have no pane of their own, so their entry is reached through the menu
        // of the radial pane.
        const auto menu = form->paneMenu(pane == pictures::Pane::All ? pictures::Pane::Radial : pane);
        const QString title = pane == pictures::Pane::All ? "Save all four pictures as" : "Save picture as";
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == title)
                for (QAction* size : a->menu()->actions())
                    if (size->text().startsWith(QString::number(scale) + QChar(0x00d7)))
                        size->trigger();
        // Taken back so that no later save in the same test is answered with this path.
        form->askFileName = nullptr;
        return offered;
    }

private slots:
    void aPaneIsSavedThroughTheDialogEnlargedByWholePixels()
    {
        pickTexts("3", "2", "(+/-) 1");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        pickTexts("1", "0", "0"); // names follow what was plotted, not the selectors
        QTemporaryDir folder;
        const QString path = folder.filePath("probability.png");
        QCOMPARE(saveThroughTheMenu(pictures::Pane::Probability, path, 2), QString("n3-l2-m1-probability.png"));
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        const QImage pane = form->rys2->Picture.image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), pane.size() * 2);
        // Every pane pixel must become a 2 by 2 block: saved pixels (4, 2) to (5, 3) all come from
        // pane pixel (2, 1) by integer division. A plain comparison with one QFAIL spares a
        // QCOMPARE for each of the many pixels.
        for (int y = 0; y < saved.height(); ++y)
            for (int x = 0; x < saved.width(); ++x)
                if (saved.pixel(x, y) != pane.pixel(x / 2, y / 2))
                    QFAIL(qPrintable(QStringLiteral("saved pixel (%1, %2) is no copy of the pane's").arg(x).arg(y)));

        const QString all = folder.filePath("all.png");
        QCOMPARE(saveThroughTheMenu(pictures::Pane::All, all, 1), QString("n3-l2-m1-all.png"));
        // The left column is 330 wide, the gap 30 and the right column 300, which gives 660; 200 +
        // 1 + 300 rows give 501.
        QCOMPARE(QImage(all).size(), QSize(660, 501));
    }

    void aSaveThatFailsSaysWhyAndLeavesNoFile()
    {
        // Nobody, root included, can make a file here.
        const QString path = QStringLiteral("/proc/hwf-test-map.png");
        QString reason;
        QVERIFY(!files::savePng(form->rys4->Picture.image(), path, &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!QFile::exists(path));

        QString message;
        // Must be set up before the save, because the message box blocks the save until it is
        // closed. If it never appears, message stays empty and the check for the path fails.
        whenShown<QMessageBox>(QStringLiteral("saveFailure"), [&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        saveThroughTheMenu(pictures::Pane::Density, path, 1);
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(!QFile::exists(path));
    }

    // The Menu key and Shift+F10 open a menu of the four pictures and all
    // four, by name, each with copy and save; the Tab order stays as it was.
    void theKeyboardReachesCopyAndSave()
    {
        const QStringList names = { "Radial part R", "Radial probability P", "Angular probability density",
                                    "Probability density map", "All four pictures" };
        for (const QKeySequence& key : { QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10) }) {
            QStringList shown, inside;
            // Armed before the key is sent, so it fires whether the menu holds up the key call or
            // returns at once. Without an open popup both lists stay empty and the comparison
            // fails.
            QTimer::singleShot(50, form, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* a : menu->actions()) {
                    shown << a->text();
                    if (a->menu() && a->menu()->accessibleName() == a->text())
                        for (QAction* b : a->menu()->actions())
                            inside << b->text();
                }
                // Ends the popup, so that the second key starts from a closed menu.
                menu->close();
            });
            QApplication::setActiveWindow(form);
            form->nbox->setFocus();
            QTest::keySequence(form->nbox, key);
            // Longer than the 50 ms of the timer, which writes into this round's local lists and
            // so must have fired before they go.
            QTest::qWait(100);
            QCOMPARE(shown, names);
            // One entry for each of the four pictures and one for all four together.
            QCOMPARE(inside.count("Copy picture"), 5);
            QCOMPARE(inside.count("Save picture as"), 5);
        }
        QCOMPARE(form->nbox->nextInFocusChain(), static_cast<QWidget*>(form->lbox));
    }

    // Typing a special folder into the save dialog: the dialog keeps
    // answering (it read /proc/kmsg to guess its type, which never returned).
    void theSaveDialogStaysAliveOnSpecialFiles()
    {
        const auto dialog = form->saveDialog(pictures::Pane::Density);
        // Only Qt's own dialog has the line edit looked up below; a native one has no such child.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        // The detailed view has a column for the file type, so it makes the dialog ask for the
        // types of the files it lists.
        dialog->setViewMode(QFileDialog::Detail);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        // Removes the offered file name, so that the typed path stands alone.
        name->clear();
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        QTest::keyClicks(name, "/proc/");
        QTest::qWait(300);
        QTest::keyClicks(name, "km");
        QTest::qWait(700);
        // The waits add up to a second, room for about 100 ticks of 10 ms. Asking for more than 30
        // tolerates a slow machine but not an event loop that stands still.
        QVERIFY2(ticks > 30, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
        dialog->reject();
    }

    // Each named method fills its own table: the table is wiped, the method
    // called, and the table must be what the library fills for its key.
    void everyTableMethodFillsItsTable()
    {
        // The expected content is copied before the table is wiped. Without the wipe, a method
        // that does nothing would pass on what fill left behind.
        const auto check = [](auto& table, auto fill, int key, auto method) {
            fill(key);
            const auto expected = table;
            table = {};
            method();
            QVERIFY2(table == expected, qPrintable(QStringLiteral("method of key %1").arg(key)));
        };
        const auto radialFill = [](int key) { radial::fill(key); };
        const auto angularFill = [](int key) { angular::fill(key); };
        const auto orbitalFill = [](int key) { orbital::fill(key); };
// The key is used twice, as a number for fill and pasted into the method's name, so 32 checks
// fr32. The key lists expand these macros once per key, and the macros are removed right after.
#define HWF_CHECK_RADIAL(key) check(rnl, radialFill, key, [this] { form->fr##key(); });
#define HWF_CHECK_ANGULAR(key) check(ylm2, angularFill, key, [this] { form->fk##key(); });
#define HWF_CHECK_ORBITAL(key) check(psi2, orbitalFill, key, [this] { form->f##key(); });
        HWF_RADIAL_KEYS(HWF_CHECK_RADIAL)
        HWF_ANGULAR_KEYS(HWF_CHECK_ANGULAR)
        HWF_ORBITAL_KEYS(HWF_CHECK_ORBITAL)
#undef HWF_CHECK_ORBITAL
#undef HWF_CHECK_ANGULAR
#undef HWF_CHECK_RADIAL
        for (int n = 1; n <= 4; ++n)
            for (int l = 0; l < n; ++l)
                for (int m = 0; m <= l; ++m) {
                    // The lists above check only the keys they contain; this makes sure that every
                    // selection the window offers has a row in all three libraries.
                    QVERIFY(radial::findRow(10 * n + l));
                    QVERIFY(angular::findRow(10 * l + m));
                    QVERIFY(orbital::findRow(100 * n + 10 * l + m));
                }
    }

    // The "all four" picture is each pane at its place in the window.
    void allFourIsEachPaneInItsPlace()
    {
        pickTexts("4", "3", "(+/-) 2");
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        const QImage all = form->paneImage(pictures::Pane::All).convertToFormat(QImage::Format_RGB32);
        const struct {
            TImage* pane;
            // The pane's place in the window less the (20, 30) of the first pane, so the density
            // pane at (380, 231) lands at (360, 201).
            QPoint at;
        } places[] = { { form->rys1, { 0, 0 } }, { form->rys2, { 0, 201 } }, { form->rys3, { 360, 0 } }, { form->rys4, { 360, 201 } } };
        for (const auto& p : places) {
            const QImage picture = p.pane->Picture.image().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(all.copy(QRect(p.at, picture.size())), picture);
        }
    }

    void exitAndCloseBoxEndTheEventLoopWithZero()
    {
        // The zero timer fires only once exec is running; triggered before that, the exit would
        // have no event loop to end.
        QTimer::singleShot(0, form->Koniec1, &QAction::trigger);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(form->isVisible()); // Exit asks the window nothing

        QTimer::singleShot(0, form, &QWidget::close);
        // Here the loop ends because the last visible window was closed, Qt's default behaviour.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!form->isVisible());
    }
};

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin; with this
    // one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Applied before any test builds a window, so the geometry, font and picture checks see the
    // program's own look.
    useProgramLook();
    MainWindowTest test;
    // The result becomes the exit code, which is zero only when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "mainwindow_test.moc"
