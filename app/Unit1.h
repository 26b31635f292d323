#pragma once

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class TComboBox;
class TImage;
class Tform2;
class Tform3;

// The main window: selectors, the "Plot" command and the four plot panes.
// The science lives in the radial, angular and orbital libraries; the
// methods here pick a table by the selection and hand its picture to a pane.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    TImage* rys1;
    TImage* rys2;
    TImage* rys3;
    QMenuBar* MainMenu1;
    QMenu* Help1;
    QAction* Opisprogramu1;
    QAction* Oprogramie1;
    TImage* rys4;
    TComboBox* nbox;
    TComboBox* lbox;
    TComboBox* mlbox;
    QPushButton* Button1;
    QAction* Rysuj1;
    QAction* Koniec1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    void FormCreate();
    void start();
    void rys_rnl();
    void rys_ylm();
    void rys_ff2();
    void liczby_kwantowe();
    void liczby_kwantowe2();
    void liczby_kwantowe3();

    void fr10();
    void fr20();
    void fr21();
    void fr30();
    void fr31();
    void fr32();
    void fr40();
    void fr41();
    void fr42();
    void fr43();

    void fk00();
    void fk10();
    void fk11();
    void fk20();
    void fk21();
    void fk22();
    void fk30();
    void fk31();
    void fk32();
    void fk33();

    void f100();
    void f200();
    void f210();
    void f211();
    void f300();
    void f310();
    void f311();
    void f320();
    void f321();
    void f322();
    void f400();
    void f410();
    void f411();
    void f420();
    void f421();
    void f422();
    void f430();
    void f431();
    void f432();
    void f433();

    void nboxChange();
    void lboxChange();
    void mlboxChange();
    void Button1Click();
    void Opisprogramu1Click();
    void Oprogramie1Click();
    void Koniec1Click();
    void Rysuj1Click();

private:
    void radialMethod(int key);
    void angularMethod(int key);
    void orbitalMethod(int key);
};

extern TForm1* Form1;
extern Tform3* form3;
extern Tform2* form2;
