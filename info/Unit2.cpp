/*
 * Builds the About window entirely in its constructor: an OK button, a read-only memo holding the
 * joined lines of kTerms, and headings, labels and the picture strip placed at fixed positions
 * through helpers inherited from InfoDialog.
 */
#include "info/Unit2.h"

#include "canvas/Graphics.h"
#include "info/PictureStrip.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const char* const kTerms[] = {
    "Copyright \u00A9 The authors of Hydrogen atom wave functions.",
    "This program is freeware. You may copy it freely",
    "and use it in non-commercial products, provided",
    "that proper credit is given to its authors.",
    "The program must not be sold or resold.",
    "It is provided as is, without any warranty,",
    "in particular without warranty that it is free of errors.",
    "The authors accept no liability for any damages",
    "that arise from the use of this program,",
    "however they may be caused.",
};

} // namespace

Tform2::Tform2(QWidget* owner)
    : InfoDialog(owner, QStringLiteral("About"), 396, 265)
{
    const QFont windowFont = face(QStringLiteral("MS Sans Serif"), 9);
    setFont(windowFont);

    OKButton = addOkButton(175, 233, windowFont);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(79, 80, 309, 147);
    Memo1->setFont(face(QStringLiteral("Arial"), 11));
    Memo1->setReadOnly(true);
    Memo1->setUndoRedoEnabled(false);
    // The text can be selected and copied by mouse or keyboard, though not edited.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With both bars hidden, the terms have to fit the 309 x 147 box; a longer text would run out
    // of view.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);
    QStringList lines;
    for (const char* line : kTerms)
        lines << QString::fromUtf8(line);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    keepEnterIn(Memo1);

    StaticText8 = addStaticText(QStringLiteral("Freeware"), { 79, 244, 52, 18 }, face("Arial", 11), toQColor(clRed));
    Image1 = addStrip(this, 0, 0);
    StaticText1 = addPhysicsHeading(293, 44);
    StaticText2 = addTitleHeading(79, 56);
    Label2 = addCopyright(259, 243);

    // Both widgets must exist by now. Focus starts on the button, and Tab leads from it to the
    // memo.
    setTabOrder(OKButton, Memo1);
    OKButton->setFocus();
}
