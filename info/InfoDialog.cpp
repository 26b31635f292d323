#include "info/InfoDialog.h"

#include "canvas/Graphics.h"
#include "info/Placement.h"
#include "info/ProgramIcon.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

InfoDialog::InfoDialog(QWidget* owner, const QString& caption, int clientWidth, int clientHeight)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setWindowIcon(programIcon());
    setFixedSize(clientWidth, clientHeight);
    setModal(true);
}

QFont InfoDialog::face(const QString& family, int pixels, bool bold, bool underline)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QLabel* InfoDialog::addStaticText(const QString& caption, const QRect& bounds, const QFont& font, const QColor& color)
{
    auto* text = new QLabel(caption, this);
    text->setFont(font);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, color);
    text->setPalette(palette);
    // Slack for hinted advances, which can run a pixel or two past the measure.
    const int width = std::max(bounds.width(), text->sizeHint().width() + 8);
    text->setGeometry(bounds.x(), bounds.y(), width, bounds.height());
    return text;
}

QLabel* InfoDialog::addPhysicsHeading(int left, int top)
{
    return addStaticText(QStringLiteral("Physics"), { left, top, 97, 30 }, face(QStringLiteral("Verdana"), 22, true),
                         toQColor(clMaroon));
}

QLabel* InfoDialog::addTitleHeading(int left, int top)
{
    return addStaticText(QStringLiteral("Hydrogen atom wave functions"), { left, top, 209, 18 },
                         face(QStringLiteral("Verdana"), 12, true), toQColor(clBlack));
}

QLabel* InfoDialog::addCopyright(int left, int top)
{
    auto* label = new QLabel(QString::fromUtf16(u"Copyright \u00A9 The authors"), this);
    label->setFont(face(QStringLiteral("Arial"), 11));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QPushButton* InfoDialog::addOkButton(int left, int top, const QFont& font)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(left, top, 75, 25);
    ok->setFont(font);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    return ok;
}

void InfoDialog::keepEnterIn(QWidget* box)
{
    box->installEventFilter(this);
}

bool InfoDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void InfoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InfoDialog::showEvent(QShowEvent* event)
{
    placeOnScreen(this);
    QDialog::showEvent(event);
}
