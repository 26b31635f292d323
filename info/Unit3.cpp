/*
 * Shows a formatted explanation in a rich-text box, with a label below it that opens a web
 * address. The constructor creates the widgets and then runs FormCreate, which walks the kText
 * table and types each run at the caret, switching face or script only where a run differs from
 * the one before. The set_ methods change the caret's format, so they have to run before the text
 * they apply to is inserted. A click on the link label goes through its stored callback to
 * Label1Click, which starts a helper process and reports a failure in a message box.
 */
#include "info/Unit3.h"

#include "info/Links.h"
#include "info/PictureStrip.h"
#include "info/RichEdit.h"

#include <QMessageBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <array>

namespace {

enum class Face { Times, Symbol };
// The values are passed on as plain integers by set_script: -1 below the line, 0 on it, 1 above
// it.
enum class Script { Sub = -1, Normal = 0, Super = 1 };

// One stretch of text in a single face and script. The text must end in a zero character, since
// its length is not stored. Entries that leave out newLine continue the current paragraph.
struct TextRun {
    const char16_t* text;
    Face face;
    Script script;
    bool newLine = false; // added as a new line of the box, opening a paragraph
};

// The explanation, run by run. Symbol runs are in that face's encoding: "q"
// and "j" show theta and phi, "Y" shows Psi.
const std::array<TextRun, 67> kText { {
    { u"Electron wavefunctions (satisfying the Schrodinger equation for the hydrogen atom) depend on the quantum numbers n, l, m. ", Face::Times, Script::Normal },
    { u"In spherical coordinates the full wave functions are composed of products of the radial part ", Face::Times, Script::Normal },
    { u"R", Face::Times, Script::Normal },
    { u"n,l", Face::Times, Script::Sub },
    { u" (r) ", Face::Times, Script::Normal },
    { u" that is a only a function of r and the angular part ", Face::Times, Script::Normal },
    { u"\u03A5", Face::Times, Script::Normal },
    { u"l,m", Face::Times, Script::Sub },
    { u"(", Face::Times, Script::Normal },
    { u"q, j", Face::Symbol, Script::Normal },
    { u") that is only a function of angles: ", Face::Times, Script::Normal },
    { u"Y", Face::Symbol, Script::Normal },
    { u"n,l,m", Face::Times, Script::Sub },
    { u" = R", Face::Times, Script::Normal },
    { u"n,l", Face::Times, Script::Sub },
    { u"(r)*Y", Face::Times, Script::Normal },
    { u"l,m", Face::Times, Script::Sub },
    { u"(", Face::Times, Script::Normal },
    { u"q, j", Face::Symbol, Script::Normal },
    { u"). ", Face::Times, Script::Normal },
    { u"The physical interpretation of a particle wavefunction was first given by Max Born. ", Face::Times, Script::Normal },
    { u"He proposed that its square modulus  can be interpreted as a probability density for finding the particle ", Face::Times, Script::Normal },
    { u"at a particular location at a particular time.", Face::Times, Script::Normal },
    { u"This program plots (for selected quantum numbers n, l, m) the radial parts of hydrogen atom ", Face::Times, Script::Normal, true },
    { u"wave functions R", Face::Times, Script::Normal },
    { u"n,l", Face::Times, Script::Sub },
    { u" (r) ", Face::Times, Script::Normal },
    { u"and the radial probability distribution functions as: ", Face::Times, Script::Normal },
    { u"[P", Face::Times, Script::Normal, true },
    { u"n,l", Face::Times, Script::Sub },
    { u" (r)]", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u"=r", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u"[R", Face::Times, Script::Normal },
    { u"n,l", Face::Times, Script::Sub },
    { u" (r)]", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u". Both functions are plotted vs. r/r", Face::Times, Script::Normal },
    { u"1", Face::Times, Script::Sub },
    { u" where, r represents distance from electron to ", Face::Times, Script::Normal },
    { u"atomic nucleus and r", Face::Times, Script::Normal },
    { u"1", Face::Times, Script::Sub },
    { u" is the Bohr radius. The y axis is scaled in arbitrary units. ", Face::Times, Script::Normal },
    { u" On the next plot the angular probability density function [Y(", Face::Times, Script::Normal },
    { u"l,m", Face::Times, Script::Sub },
    { u"(", Face::Times, Script::Normal },
    { u"q, j", Face::Symbol, Script::Normal },
    { u"]", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u" is presented. Finally, the last plot shows ", Face::Times, Script::Normal },
    { u"the visualization of hydrogen atomic orbitals: [", Face::Times, Script::Normal },
    { u"Y", Face::Symbol, Script::Normal },
    { u"n,l,m", Face::Times, Script::Sub },
    { u"]", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u" = [R", Face::Times, Script::Normal },
    { u"n,l", Face::Times, Script::Sub },
    { u"(r)]", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u"*[Y", Face::Times, Script::Normal },
    { u"l,m", Face::Times, Script::Sub },
    { u"(", Face::Times, Script::Normal },
    { u"q, j", Face::Symbol, Script::Normal },
    { u")] ", Face::Times, Script::Normal },
    { u"2", Face::Times, Script::Super },
    { u" in two dimensions. ", Face::Times, Script::Normal },
} };

// The link label: a click asks the desktop to open the address.
class LinkLabel : public QLabel {
public:
    // The callback must not be empty, because a click calls it without a check.
    LinkLabel(const QString& caption, QWidget* parent, std::function<void()> onClick)
        : QLabel(caption, parent)
        , onClick_(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A click counts on release of the left button, and only while the pointer is still over
        // the label, so pressing and then dragging off cancels it.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onClick_();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

Tform3::Tform3(QWidget* owner)
    : InfoDialog(owner, QStringLiteral("Hydrogen atom wave functions - Contents"), 421, 317)
{
    const QFont windowFont = face(QStringLiteral("MS Sans Serif"), 11);
    setFont(windowFont);

    OKButton = addOkButton(199, 284, windowFont);

    // This starting format agrees with the first set_font call in FormCreate: 200 twips at 20 to
    // the point are 10 points.
    CharFormat boxFormat;
    boxFormat.face = QStringLiteral("Times New Roman");
    boxFormat.charset = EASTEUROPE_CHARSET;
    boxFormat.heightTwips = 200;
    RichEdit1 = new TRichEdit(boxFormat, this);
    RichEdit1->setGeometry(60, 53, 353, 204);
    keepEnterIn(RichEdit1);

    StaticText8 = addStaticText(QStringLiteral("Freeware"), { 56, 263, 47, 17 }, face("Arial", 10), toQColor(clRed));

    // The callback may hold this because the label is a child of the window and is destroyed with
    // it.
    Label2 = new LinkLabel(QString::fromUtf8(link_text), this, [this] { Label1Click(); });
    Label2->setFont(face(QStringLiteral("Arial"), 11, false, true));
    Label2->move(8, 295);
    // Sized after the font and caption are set, since both decide the size. The label's rectangle
    // is also the area that accepts clicks.
    Label2->adjustSize();
    Label2->setToolTip(QStringLiteral("Połącz się ze stroną internetową"));

    Image1 = addStrip(this, 0, -3);
    StaticText2 = addPhysicsHeading(288, 17);
    StaticText1 = addTitleHeading(60, 29);
    Label3 = addCopyright(284, 295);

    setTabOrder(OKButton, RichEdit1);
    OKButton->setFocus();

    // Comes last because it types into RichEdit1, which has to exist by then.
    FormCreate();
}

// Runs at every show event, so a window opened again also starts at the top. RichEdit1 is the
// timer's context object, so the call is dropped if the box is destroyed first.
void Tform3::showEvent(QShowEvent* event)
{
    InfoDialog::showEvent(event);
    // The caret stays at the end of the text, but a reader starts at the top,
    // once the box has laid out its text for its first showing.
    QTimer::singleShot(0, RichEdit1, [box = RichEdit1] { box->verticalScrollBar()->setValue(0); });
}

void Tform3::FormCreate()
{
    // The caret is put into a known state that matches currentFace and currentScript below. If the
    // two disagreed, the first change of face could be skipped.
    set_font(EASTEUROPE_CHARSET, QStringLiteral("Times New Roman"), 10);
    set_color(clBlack, 0);
    Face currentFace = Face::Times;
    Script currentScript = Script::Normal;
    // For example, "R" is followed by "n,l" in Sub, which calls set_script(-1), and the next run "
    // (r) " is Normal again, which calls set_script(0). The face stays Times throughout, so
    // set_font is not called for these three.
    for (const TextRun& run : kText) {
        if (run.face != currentFace) {
            if (run.face == Face::Symbol)
                set_font(SYMBOL_CHARSET, QStringLiteral("Symbol"), 10);
            else
                set_font(EASTEUROPE_CHARSET, QStringLiteral("Times New Roman"), 10);
            currentFace = run.face;
        }
        if (run.script != currentScript) {
            set_script(int(run.script));
            currentScript = run.script;
        }
        const QString text = QString::fromUtf16(run.text);
        if (run.newLine)
            RichEdit1->appendLine(text);
        else
            add_text(text);
    }
}

// Returns as soon as the helper has been asked to start; the outcome arrives later through the
// signals connected here.
void Tform3::Label1Click()
{
    // The desktop's helper opens the address, started with an argument list
    // (no shell). It may start and then find no browser, so its exit status
    // is watched, without waiting for it.
    const QString address = QString::fromUtf8(link_target);
    auto* helper = new QProcess(this);
    // Shared by both failure paths. The helper is released with deleteLater because this runs
    // inside one of its own signals, where deleting it at once would be unsafe. Address is
    // captured by value, as the local is gone by the time a signal arrives.
    const auto failed = [this, helper, address] {
        helper->deleteLater();
        // Say so, and give the address in a form the user can copy.
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Contents"),
                                    QStringLiteral("No web browser could be started to open this address:\n\n%1").arg(address),
                                    QMessageBox::Ok, this);
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setObjectName(QStringLiteral("linkFailure"));
        // open() does not block, so the box outlives this function and frees itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    // A crash or a non-zero exit code counts as failure. On success nothing is shown and only the
    // helper is released.
    connect(helper, &QProcess::finished, this, [helper, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        else
            helper->deleteLater();
    });
    // A process that never started emits no finished signal, so that case is caught here. Other
    // errors are passed over: a crash, for instance, also ends in finished, and handling it twice
    // would show two boxes.
    connect(helper, &QProcess::errorOccurred, this, [failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    helper->setStandardOutputFile(QProcess::nullDevice());
    helper->setStandardErrorFile(QProcess::nullDevice());
    // Started only after both handlers are connected, so that an early failure is not missed.
    helper->start(QStringLiteral("xdg-open"), { address });
}

// Builds on the caret's present format rather than a fresh one, so a change of script is made
// relative to the face and colour already chosen.
void Tform3::set_script(int position)
{
    RichEdit1->setCaretFormat(scriptFormat(RichEdit1->caretFormat(), position));
    RichEdit1->collapseSelection();
}

void Tform3::set_color(TColor color, TFontStyles style)
{
    // The window text colour is treated as automatic; a different colour, such as the black
    // FormCreate passes, is set explicitly.
    CharFormat f = RichEdit1->caretFormat();
    f.autoColor = color == clWindowText;
    f.color = f.autoColor ? clWindowText : color;
    RichEdit1->setCaretFormat(f);
    // Style is a set of bits: fsBold | fsUnderline is 5 and turns on those two, while 0 clears all
    // four effects.
    f.bold = style & fsBold;
    f.italic = style & fsItalic;
    f.underline = style & fsUnderline;
    f.strikeOut = style & fsStrikeOut;
    RichEdit1->setCaretFormat(f);
}

void Tform3::set_font(quint8 charset, const QString& faceName, int size)
{
    // Charset and face are changed on a copy of the caret's format, leaving its other fields as
    // they were. The size does not go into that copy but to the box through setBoxPointSize.
    CharFormat f = RichEdit1->caretFormat();
    f.charset = charset;
    RichEdit1->setCaretFormat(f);
    // Longer names are cut to 31 characters; the two faces used here are well below that.
    f.face = faceName.left(31);
    RichEdit1->setCaretFormat(f);
    RichEdit1->setBoxPointSize(size);
}

void Tform3::add_text(const QString& text)
{
    RichEdit1->insertAtCaret(text);
}
