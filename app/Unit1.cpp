#include "Unit1.h"

#include "Angular.h"
#include "ComboBox.h"
#include "ImagePane.h"
#include "KeyTable.h"
#include "MenuKeys.h"
#include "Orbital.h"
#include "Radial.h"
#include "Selection.h"
#include "SelectorStyle.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <array>

TForm1* Form1 = nullptr;
Tform3* form3 = nullptr;
Tform2* form2 = nullptr;

namespace {

using Method = void (TForm1::*)();
struct Dispatch {
    int key;
    Method method;
};

const std::array<Dispatch, 10> kRadialTable { {
    { 10, &TForm1::fr10 }, { 20, &TForm1::fr20 }, { 21, &TForm1::fr21 }, { 30, &TForm1::fr30 },
    { 31, &TForm1::fr31 }, { 32, &TForm1::fr32 }, { 40, &TForm1::fr40 }, { 41, &TForm1::fr41 },
    { 42, &TForm1::fr42 }, { 43, &TForm1::fr43 },
} };

const std::array<Dispatch, 10> kAngularTable { {
    { 0, &TForm1::fk00 }, { 10, &TForm1::fk10 }, { 11, &TForm1::fk11 }, { 20, &TForm1::fk20 },
    { 21, &TForm1::fk21 }, { 22, &TForm1::fk22 }, { 30, &TForm1::fk30 }, { 31, &TForm1::fk31 },
    { 32, &TForm1::fk32 }, { 33, &TForm1::fk33 },
} };

const std::array<Dispatch, 20> kOrbitalTable { {
    { 100, &TForm1::f100 }, { 200, &TForm1::f200 }, { 210, &TForm1::f210 }, { 211, &TForm1::f211 },
    { 300, &TForm1::f300 }, { 310, &TForm1::f310 }, { 311, &TForm1::f311 }, { 320, &TForm1::f320 },
    { 321, &TForm1::f321 }, { 322, &TForm1::f322 }, { 400, &TForm1::f400 }, { 410, &TForm1::f410 },
    { 411, &TForm1::f411 }, { 420, &TForm1::f420 }, { 421, &TForm1::f421 }, { 422, &TForm1::f422 },
    { 430, &TForm1::f430 }, { 431, &TForm1::f431 }, { 432, &TForm1::f432 }, { 433, &TForm1::f433 },
} };

// A key that no row names calls nothing, and the pane keeps its picture.
template <std::size_t N>
void dispatch(TForm1* form, const std::array<Dispatch, N>& table, std::optional<int> key)
{
    if (const Dispatch* row = key ? findByKey(table, *key) : nullptr)
        (form->*row->method)();
}

std::string text(const TComboBox* box)
{
    return box->SelectedText().toStdString();
}

QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

template <typename W>
W* place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* l = place(new QLabel(caption, parent), left, top, width, height);
    l->setFont(tahoma(13));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

TComboBox* selector(QWidget* parent, QStyle* style, int left, int top, int width)
{
    auto* box = place(new TComboBox(parent), left, top, width, 21);
    box->setStyle(style);
    box->setMaxVisibleItems(4);
    return box;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hydrogen atom wave functions"));
    setFont(tahoma(11));

    auto* client = new QWidget(this);
    client->setFixedSize(704, 551);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    rys1 = place(new TImage(330, 200, client), 20, 30, 330, 200);
    rys2 = place(new TImage(330, 220, client), 20, 231, 330, 220);
    rys3 = place(new TImage(300, 200, client), 380, 30, 300, 200);
    rys4 = place(new TImage(300, 300, client), 380, 231, 300, 300);

    Label1 = label(client, QStringLiteral("n"), 38, 456, 7, 16);
    Label2 = label(client, QStringLiteral("l"), 104, 456, 3, 16);
    Label3 = label(client, QStringLiteral("m"), 164, 456, 11, 16);

    auto* selectorStyle = new SelectorStyle(QStringLiteral("Fusion"));
    selectorStyle->setParent(this);
    nbox = selector(client, selectorStyle, 20, 473, 41);
    for (const char* n : { "1", "2", "3", "4" })
        nbox->AddItem(QLatin1String(n));
    lbox = selector(client, selectorStyle, 84, 473, 41);
    mlbox = selector(client, selectorStyle, 140, 473, 57);
    Button1 = place(new QPushButton(QStringLiteral("Plot"), client), 244, 473, 57, 33);
    setTabOrder(nbox, lbox);
    setTabOrder(lbox, mlbox);
    setTabOrder(mlbox, Button1);

    MainMenu1 = menuBar();
    const QStringList bar = withAccessKeys({ QStringLiteral("Plot"), QStringLiteral("Exit"), QStringLiteral("Help") });
    Rysuj1 = MainMenu1->addAction(bar[0]);
    Koniec1 = MainMenu1->addAction(bar[1]);
    Help1 = MainMenu1->addMenu(bar[2]);
    const QStringList help = withAccessKeys({ QStringLiteral("Contents"), QStringLiteral("About") });
    Opisprogramu1 = Help1->addAction(help[0]);
    Oprogramie1 = Help1->addAction(help[1]);

    connect(nbox, &QComboBox::activated, this, &TForm1::nboxChange);
    connect(lbox, &QComboBox::activated, this, &TForm1::lboxChange);
    connect(mlbox, &QComboBox::activated, this, &TForm1::mlboxChange);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Rysuj1, &QAction::triggered, this, &TForm1::Rysuj1Click);
    connect(Koniec1, &QAction::triggered, this, &TForm1::Koniec1Click);
    connect(Opisprogramu1, &QAction::triggered, this, &TForm1::Opisprogramu1Click);
    connect(Oprogramie1, &QAction::triggered, this, &TForm1::Oprogramie1Click);

    // The client area is fixed, so the window is too.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::FormCreate()
{
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    start();
    liczby_kwantowe();
    liczby_kwantowe2();
    liczby_kwantowe3();
}

void TForm1::start()
{
    lbox->AddItem(QStringLiteral("0"));
    mlbox->AddItem(QStringLiteral("0"));
    nbox->SetItemIndex(0);
    lbox->SetItemIndex(0);
    mlbox->SetItemIndex(0);
}

void TForm1::nboxChange()
{
    const int n = selection::decimalValue(text(nbox)).value_or(0);
    lbox->ClearItems();
    mlbox->ClearItems();
    for (const std::string& item : selection::lItems(n))
        lbox->AddItem(QString::fromStdString(item));
    lbox->SetItemIndex(0);
    mlbox->AddItem(QStringLiteral("0"));
    mlbox->SetItemIndex(0);
}

void TForm1::lboxChange()
{
    const int l = selection::decimalValue(text(lbox)).value_or(0);
    mlbox->ClearItems();
    for (const std::string& item : selection::mItems(l))
        mlbox->AddItem(QString::fromStdString(item));
    mlbox->SetItemIndex(0);
}

void TForm1::mlboxChange()
{
    // Choosing m alone changes nothing until the next "Plot".
}

void TForm1::liczby_kwantowe()
{
    dispatch(this, kRadialTable, selection::radialKey(text(nbox), text(lbox)));
}

void TForm1::liczby_kwantowe2()
{
    dispatch(this, kAngularTable, selection::angularKey(text(lbox), text(mlbox)));
}

void TForm1::liczby_kwantowe3()
{
    dispatch(this, kOrbitalTable, selection::orbitalKey(text(nbox), text(lbox), text(mlbox)));
}

void TForm1::radialMethod(int key)
{
    if (radial::fill(key))
        rys_rnl();
}

void TForm1::angularMethod(int key)
{
    if (angular::fill(key))
        rys_ylm();
}

void TForm1::orbitalMethod(int key)
{
    if (orbital::fill(key))
        rys_ff2();
}

void TForm1::rys_rnl() { radial::rys_rnl(rys1->Picture, rys2->Picture); }
void TForm1::rys_ylm() { angular::rys_ylm(rys3->Picture); }
void TForm1::rys_ff2() { orbital::rys_ff2(rys4->Picture); }

void TForm1::fr10() { radialMethod(10); }
void TForm1::fr20() { radialMethod(20); }
void TForm1::fr21() { radialMethod(21); }
void TForm1::fr30() { radialMethod(30); }
void TForm1::fr31() { radialMethod(31); }
void TForm1::fr32() { radialMethod(32); }
void TForm1::fr40() { radialMethod(40); }
void TForm1::fr41() { radialMethod(41); }
void TForm1::fr42() { radialMethod(42); }
void TForm1::fr43() { radialMethod(43); }

void TForm1::fk00() { angularMethod(0); }
void TForm1::fk10() { angularMethod(10); }
void TForm1::fk11() { angularMethod(11); }
void TForm1::fk20() { angularMethod(20); }
void TForm1::fk21() { angularMethod(21); }
void TForm1::fk22() { angularMethod(22); }
void TForm1::fk30() { angularMethod(30); }
void TForm1::fk31() { angularMethod(31); }
void TForm1::fk32() { angularMethod(32); }
void TForm1::fk33() { angularMethod(33); }

void TForm1::f100() { orbitalMethod(100); }
void TForm1::f200() { orbitalMethod(200); }
void TForm1::f210() { orbitalMethod(210); }
void TForm1::f211() { orbitalMethod(211); }
void TForm1::f300() { orbitalMethod(300); }
void TForm1::f310() { orbitalMethod(310); }
void TForm1::f311() { orbitalMethod(311); }
void TForm1::f320() { orbitalMethod(320); }
void TForm1::f321() { orbitalMethod(321); }
void TForm1::f322() { orbitalMethod(322); }
void TForm1::f400() { orbitalMethod(400); }
void TForm1::f410() { orbitalMethod(410); }
void TForm1::f411() { orbitalMethod(411); }
void TForm1::f420() { orbitalMethod(420); }
void TForm1::f421() { orbitalMethod(421); }
void TForm1::f422() { orbitalMethod(422); }
void TForm1::f430() { orbitalMethod(430); }
void TForm1::f431() { orbitalMethod(431); }
void TForm1::f432() { orbitalMethod(432); }
void TForm1::f433() { orbitalMethod(433); }

void TForm1::Button1Click()
{
    liczby_kwantowe();
    liczby_kwantowe2();
    liczby_kwantowe3();
}

void TForm1::Rysuj1Click()
{
    Button1Click();
}

void TForm1::Koniec1Click()
{
    QCoreApplication::exit(0);
}

void TForm1::Opisprogramu1Click()
{
    form3 = new Tform3(this);
    form3->exec();
    delete form3;
    form3 = nullptr;
}

void TForm1::Oprogramie1Click()
{
    form2 = new Tform2(this);
    form2->exec();
    delete form2;
    form2 = nullptr;
}
