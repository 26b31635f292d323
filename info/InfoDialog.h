#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// A fixed-size modal information window with a close box only, centred on
// the screen. Enter on its OK button or the close box closes it; Esc does
// not, since the window has no cancel button.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    InfoDialog(QWidget* owner, const QString& caption, int clientWidth, int clientHeight);

protected:
    static QFont face(const QString& family, int pixels, bool bold = false, bool underline = false);
    // A one-line static text; it widens where the standing-in face runs wider
    // than the face the layout was made for.
    QLabel* addStaticText(const QString& caption, const QRect& bounds, const QFont& font, const QColor& color);
    // The two headings both windows share: "Physics" and the program's title.
    QLabel* addPhysicsHeading(int left, int top);
    QLabel* addTitleHeading(int left, int top);
    // The one-line copyright notice, sized to fit.
    QLabel* addCopyright(int left, int top);
    // The OK button: default button, closing with result 1.
    QPushButton* addOkButton(int left, int top, const QFont& font);
    // Enter inside a read-only text box goes to the box and stops there.
    void keepEnterIn(QWidget* box);

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
