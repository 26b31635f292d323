#pragma once

#include "canvas/Graphics.h"
#include "info/InfoDialog.h"

class QLabel;
class QPushButton;
class TRichEdit;

// Font effects of set_color.
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// The Contents window: the formatted explanation of the four plots, typed
// into a read-only rich-text box run by run, and a link to a web page.
class Tform3 : public InfoDialog {
    Q_OBJECT
public:
    explicit Tform3(QWidget* owner);

    QPushButton* OKButton;
    TRichEdit* RichEdit1;
    QLabel* StaticText8;
    QLabel* Label2;
    QLabel* Image1;
    QLabel* StaticText2;
    QLabel* StaticText1;
    QLabel* Label3;

    void FormCreate();
    void Label1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void set_script(int position);
    void set_color(TColor color, TFontStyles style);
    void set_font(quint8 charset, const QString& face, int size);
    void add_text(const QString& text);
};
