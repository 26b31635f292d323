#pragma once

#include "info/InfoDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window: title, subject, terms of use and the picture strip.
class Tform2 : public InfoDialog {
    Q_OBJECT
public:
    explicit Tform2(QWidget* owner);

    QPushButton* OKButton;
    QPlainTextEdit* Memo1;
    QLabel* StaticText8;
    QLabel* Image1;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* Label2;
};
