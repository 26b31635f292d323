/*
 * Runs the main window: selectors for n, l and m, a plot command and four picture panes. A plot
 * joins the selector texts into three keys, finds each in a dispatch table and calls the member
 * found there, which fills the data of its family and then draws the panes that show it. Picking n
 * or l only rebuilds the lists that depend on it; the panes wait for the next plot. Menus copy or
 * save the pane pictures, and the explorer is reached through hooks that open it and hand it the
 * plotted state.
 */
#include "app/Unit1.h"

#include "angular/Angular.h"
#include "angular/AngularPlot.h"
#include "app/ComboBox.h"
#include "app/ImagePane.h"
#include "app/MenuKeys.h"
#include "app/Selection.h"
#include "canvas/KeyTable.h"
#include "canvas/SavedFile.h"
#include "canvas/SaveDialog.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/StateNumbers.h"
#include "info/Placement.h"
#include "info/ProgramIcon.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "orbital/DensityMap.h"
#include "orbital/Orbital.h"
#include "radial/Radial.h"
#include "radial/RadialPlot.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>

TForm1* Form1 = nullptr;
// form3 and form2 are set by the Help handlers for as long as their dialog is open, and go back to
// null afterwards.
Tform3* form3 = nullptr;
Tform2* form2 = nullptr;

namespace {

using Method = void (TForm1::*)();
// One row ties a selector key to the member function that plots it.
struct Dispatch {
    int key;
    Method method;
};

// The key is used both as a number and as part of a name: HWF_ROW(fk, 21) gives { 21,
// &TForm1::fk21 }. The key 00 names fk00 but has the value 0. Any other key written with a leading
// zero would be read as octal.
#define HWF_ROW(prefix, key) Dispatch { key, &TForm1::prefix##key },
#define HWF_RADIAL_ROW(key) HWF_ROW(fr, key)
#define HWF_ANGULAR_ROW(key) HWF_ROW(fk, key)
#define HWF_ORBITAL_ROW(key) HWF_ROW(f, key)
// The array sizes are deduced from the key lists, so a new key needs no count to be changed here.
constexpr std::array kRadialTable { HWF_RADIAL_KEYS(HWF_RADIAL_ROW) };
constexpr std::array kAngularTable { HWF_ANGULAR_KEYS(HWF_ANGULAR_ROW) };
constexpr std::array kOrbitalTable { HWF_ORBITAL_KEYS(HWF_ORBITAL_ROW) };
#undef HWF_ORBITAL_ROW
#undef HWF_ANGULAR_ROW
#undef HWF_RADIAL_ROW
#undef HWF_ROW

// Every key the window dispatches has a table row, in the same order.
template <typename Dispatches, typename Rows>
constexpr bool sameKeys(const Dispatches& dispatches, const Rows& rows)
{
    // Comparing the sizes first keeps the loop from reading past the end of the shorter table.
    if (dispatches.size() != rows.size())
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (dispatches[i].key != rows[i].key)
            return false;
    return true;
}
// A key added to one side only, or at another position, stops the build here instead of leaving a
// selection that plots nothing.
static_assert(sameKeys(kRadialTable, radial::kRows), "radial keys and radial rows differ");
static_assert(sameKeys(kAngularTable, angular::kRows), "angular keys and angular rows differ");
static_assert(sameKeys(kOrbitalTable, orbital::kRows), "orbital keys and orbital rows differ");

// A key that no row names calls nothing, and the pane keeps its picture.
template <std::size_t N>
void dispatch(TForm1* form, const std::array<Dispatch, N>& table, std::optional<int> key)
{
    if (const Dispatch* row = key ? findByKey(table, *key) : nullptr)
        (form->*row->method)();
}

// m as the selector offers it: 0, or the sign pair and the number.
QString mText(int m)
{
    return m == 0 ? QStringLiteral("0") : QStringLiteral("\u00B1%1").arg(m);
}

// Empty when nothing is selected, and an empty text has no decimal value.
std::string text(const TComboBox* box)
{
    return box->SelectedText().toStdString();
}

// The size is in pixels because the controls are placed in pixels; a point size would grow with
// the screen's resolution and overflow the fixed boxes. The style hint asks for another sans-serif
// face where Tahoma is missing.
QFont tahoma(int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

// Returns the widget it was given, so that creating and placing it fit in one expression. The
// parent passed to the widget's constructor owns it.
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

TComboBox* selector(QWidget* parent, int left, int top, int width)
{
    auto* box = place(new TComboBox(parent), left, top, width, 21);
    // Four rows are enough for the longest list: n runs from 1 to 4, so l and m have at most the
    // entries 0 to 3.
    box->setMaxVisibleItems(4);
    return box;
}

} // namespace

// The title bar buttons are listed one by one so that maximise can be left out: the window has a
// single fixed size.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Hydrogen atom wave functions"));
    setWindowIcon(programIcon());
    setFont(tahoma(11));

    auto* client = new QWidget(this);
    client->setFixedSize(704, 551);
    // The window already paints the background colour under the client area;
    // a second fill of it would cost the first paint several milliseconds.
    setCentralWidget(client);

    // Holds the addresses of the four members, so the loop below sets rys1 to rys4 themselves.
    // This has to happen before paneWidget is first called, since that returns these members.
    TImage** panes[] = { &rys1, &rys2, &rys3, &rys4 }; // in the order of kPanes
    for (std::size_t k = 0; k < pictures::kPanes.size(); ++k) {
        const pictures::PanePlace& entry = pictures::kPanes[k];
        *panes[k] = place(new TImage(entry.width, entry.height, client), pictures::kClientLeft + entry.left,
                          pictures::kClientTop + entry.top, entry.width, entry.height);
    }

    Label1 = label(client, QStringLiteral("n"), 38, 456, 7, 16);
    Label2 = label(client, QStringLiteral("l"), 104, 456, 3, 16);
    Label3 = label(client, QStringLiteral("m"), 164, 456, 11, 16);
    // Stays empty until orbitalMethod writes the description of the plotted state into it.
    Label4 = place(new QLabel(client), 20, 512, 350, 30);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Right click on a pane: copy or save its picture, or all four.
    for (const pictures::PanePlace& entry : pictures::kPanes) {
        const pictures::Pane which = entry.pane;
        TImage* pane = paneWidget(which);
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane, which](const QPoint& at) { showPaneMenu(which, pane, at); });
    }

    // AddItem leaves the box without a selection; start() picks the first entry later.
    nbox = selector(client, 20, 473, 41);
    for (const char* n : { "1", "2", "3", "4" })
        nbox->AddItem(QLatin1String(n));
    lbox = selector(client, 84, 473, 41);
    mlbox = selector(client, 140, 473, 57);
    Button1 = place(new QPushButton(QStringLiteral("Plot"), client), 244, 473, 57, 33);
    // Desktop push buttons click on Enter as well as on Space.
    Button1->installEventFilter(this);

    // What assistive technology reads out for each control and pane. On X
    // the label a selector is labelled by names it; elsewhere the name does.
    Label1->setBuddy(nbox);
    Label2->setBuddy(lbox);
    Label3->setBuddy(mlbox);
    nbox->setAccessibleName(QStringLiteral("n"));
    lbox->setAccessibleName(QStringLiteral("l"));
    mlbox->setAccessibleName(QStringLiteral("m"));
    rys1->setAccessibleName(QStringLiteral("Radial part R of the wave function"));
    rys2->setAccessibleName(QStringLiteral("Radial probability distribution P"));
    rys3->setAccessibleName(QStringLiteral("Angular probability density"));
    rys4->setAccessibleName(QStringLiteral("Probability density in a plane through the nucleus"));

    setTabOrder(nbox, lbox);
    setTabOrder(lbox, mlbox);
    setTabOrder(mlbox, Button1);

    MainMenu1 = menuBar();
    // The access keys are unique within one call. Exit takes the e, so Explore is marked at its x.
    // The Help entries are marked in a call of their own and may use the same letters again.
    const QStringList bar = withAccessKeys({ QStringLiteral("Plot"), QStringLiteral("Exit"), QStringLiteral("Explore"),
                                             QStringLiteral("Help") });
    Rysuj1 = MainMenu1->addAction(bar[0]);
    Koniec1 = MainMenu1->addAction(bar[1]);
    exploreAction = MainMenu1->addAction(bar[2]);
    Help1 = MainMenu1->addMenu(bar[3]);
    Help1->setFont(font()); // a pop-up would take the toolkit's larger default
    const QStringList help = withAccessKeys({ QStringLiteral("Contents"), QStringLiteral("About") });
    Opisprogramu1 = Help1->addAction(help[0]);
    Oprogramie1 = Help1->addAction(help[1]);

    // activated is emitted for a user's pick only. Code that sets an index has to call the change
    // handler itself, as select() does.
    connect(nbox, &QComboBox::activated, this, &TForm1::nboxChange);
    connect(lbox, &QComboBox::activated, this, &TForm1::lboxChange);
    connect(mlbox, &QComboBox::activated, this, &TForm1::mlboxChange);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Rysuj1, &QAction::triggered, this, &TForm1::Rysuj1Click);
    connect(Koniec1, &QAction::triggered, this, &TForm1::Koniec1Click);
    connect(exploreAction, &QAction::triggered, this, &TForm1::openExplorer);

    // The Menu key and Shift+F10 offer copy and save of each picture by name,
    // for the keyboard; nothing in the Tab order or the look changes.
    auto* picturesKey = new QAction(this);
    picturesKey->setShortcuts({ QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10) });
    picturesKey->setShortcutContext(Qt::WindowShortcut);
    connect(picturesKey, &QAction::triggered, this, [this] {
        // exec returns when the menu closes, and the temporary pointer deletes the menu at the end
        // of this statement.
        picturesMenu()->exec(mapToGlobal(QPoint(width() / 3, height() / 3)));
    });
    // This action sits in no menu, so it has to be added to the window itself for its shortcuts to
    // work.
    addAction(picturesKey);
    connect(Opisprogramu1, &QAction::triggered, this, &TForm1::Opisprogramu1Click);
    connect(Oprogramie1, &QAction::triggered, this, &TForm1::Oprogramie1Click);

    // The client area is fixed, so the window is too.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::FormCreate()
{
    // The size is settled before the window is placed, and the window is shown before the first
    // plots are worked out. start() has to come before the three plot calls, because they read the
    // selectors: its first entries give the keys 10, 0 and 100.
    adjustSize();
    placeOnScreen(this);
    show();
    raise();
    activateWindow();
    start();
    liczby_kwantowe();
    liczby_kwantowe2();
    liczby_kwantowe3();
}

// Meant to run once: it appends to the l and m lists without clearing them, so a second call would
// add another "0" to both.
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
    // For n = 3 the l list becomes 0, 1, 2. Since l goes back to 0, the only m left is 0, and the
    // m list is reset here as well.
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
    // For l = 2 the m list becomes "0", "(+/-) 1", "(+/-) 2". An entry's index equals its m, which
    // select() relies on.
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
    // With l = 2 and "(+/-) 1" selected the key is 21, and fk21 is called.
    dispatch(this, kAngularTable, selection::angularKey(text(lbox), text(mlbox)));
}

void TForm1::liczby_kwantowe3()
{
    dispatch(this, kOrbitalTable, selection::orbitalKey(text(nbox), text(lbox), text(mlbox)));
}

void TForm1::radialMethod(int key)
{
    // When fill finds no data the method stops before drawing, so both panes keep their picture
    // and a description that matches it.
    if (!radial::fill(key))
        return;
    rys_rnl();
    // The digits of the key are the quantum numbers: 32 gives n = 3 and l = 2.
    const QString pair = QStringLiteral(" for n = %1, l = %2").arg(key / 10).arg(key % 10);
    rys1->setAccessibleDescription(rys1->accessibleName() + pair);
    rys2->setAccessibleDescription(rys2->accessibleName() + pair);
}

void TForm1::angularMethod(int key)
{
    // The fill has to come first: rys_ylm draws what is in ylm2 at that moment and takes no key
    // itself.
    if (!angular::fill(key))
        return;
    rys_ylm();
    rys3->setAccessibleDescription(rys3->accessibleName()
                                   + QStringLiteral(" for l = %1, m = %2").arg(key / 10).arg(mText(key % 10)));
}

void TForm1::orbitalMethod(int key)
{
    if (!orbital::fill(key))
        return;
    rys_ff2();
    // The key splits into its three digits: 321 gives n = 3, l = 2 and m = 1.
    rys4->setAccessibleDescription(
        rys4->accessibleName()
        + QStringLiteral(" for n = %1, l = %2, m = %3").arg(key / 100).arg(key / 10 % 10).arg(mText(key % 10)));
    // Set only after a successful plot, so it names the orbital in the pane and not what the
    // selectors show in the meantime.
    plottedKey_ = key;
    const int n = key / 100, l = key / 10 % 10;
    // The minus sign is part of the text, so the energy is negated to print its magnitude. 0x2080
    // is the subscript zero: n = 2 gives the subscript 2, which works for a single digit only.
    Label4->setText(QStringLiteral("%1%2 orbital, m = %3  \u00B7  E%4 = \u2212%5 eV\nnodes: %6 radial, %7 angular")
                        .arg(n)
                        .arg(QString::fromUtf8(hydrogen::letterOf(l)))
                        .arg(mText(key % 10))
                        .arg(QChar(0x2080 + n))
                        .arg(QString::number(-hydrogen::energyEV(n), 'f', 2))
                        .arg(hydrogen::radialNodeCount(n, l))
                        .arg(hydrogen::angularNodeCount(l)));
}

// Pane::All has no widget of its own and gives null; paneImage takes that as the sign to join the
// four pictures.
TImage* TForm1::paneWidget(pictures::Pane pane) const
{
    switch (pane) {
    case pictures::Pane::Radial:
        return rys1;
    case pictures::Pane::Probability:
        return rys2;
    case pictures::Pane::Angular:
        return rys3;
    case pictures::Pane::Density:
        return rys4;
    case pictures::Pane::All:
        break;
    }
    return nullptr;
}

QImage TForm1::paneImage(pictures::Pane pane) const
{
    if (const TImage* one = paneWidget(pane))
        return one->Picture.image();
    // The order has to be that of kPanes, because allFour matches pictures to places by index. The
    // gaps between them get the window's own background colour.
    return pictures::allFour({ rys1->Picture.image(), rys2->Picture.image(), rys3->Picture.image(), rys4->Picture.image() },
                             centralWidget()->palette().color(QPalette::Window));
}

void TForm1::select(int n, int l, int m)
{
    // Setting an index from code does not run the change handlers, so they are called here, in
    // this order: nboxChange rebuilds the l list and lboxChange the m list, and each would wipe a
    // choice made earlier below it. The n list starts at 1, hence n - 1; select(3, 2, 1) sets the
    // indexes 2, 2 and 1.
    nbox->SetItemIndex(n - 1);
    nboxChange();
    lbox->SetItemIndex(l);
    lboxChange();
    mlbox->SetItemIndex(m);
}

void TForm1::addPictureActions(QMenu* menu, pictures::Pane pane)
{
    menu->setFont(font());
    connect(menu->addAction(QStringLiteral("Copy picture")), &QAction::triggered, this, [this, pane] { copyPicture(pane); });
    // This helper may capture by reference because it is called only within this function. The
    // slots inside it run later, from the open menu, and so copy the pane and the scale.
    const auto sizes = [&](const QString& title, pictures::Pane which) {
        QMenu* save = menu->addMenu(title);
        save->setFont(font());
        for (int scale : { 1, 2, 4 })
            connect(save->addAction(QStringLiteral("%1\u00d7 size\u2026").arg(scale)), &QAction::triggered, this,
                    [this, which, scale] { savePicture(which, scale); });
    };
    sizes(QStringLiteral("Save picture as"), pane);
    // For Pane::All the first submenu already saves all four, so a second one would repeat it.
    if (pane != pictures::Pane::All)
        sizes(QStringLiteral("Save all four pictures as"), pictures::Pane::All);
}

std::unique_ptr<QMenu> TForm1::paneMenu(pictures::Pane pane)
{
    // The caller owns the menu through the pointer, although the window is its parent; deleting it
    // also takes it off the parent's list of children.
    auto menu = std::make_unique<QMenu>(this);
    addPictureActions(menu.get(), pane);
    connect(menu->addAction(QStringLiteral("Open in explorer")), &QAction::triggered, this, &TForm1::openExplorer);
    return menu;
}

std::unique_ptr<QMenu> TForm1::picturesMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setFont(font());
    menu->setAccessibleName(QStringLiteral("Pictures"));
    // A copy of the pane list with the joined picture added at the end, so that one loop builds
    // all the submenus.
    std::vector<pictures::PanePlace> all(pictures::kPanes.begin(), pictures::kPanes.end());
    all.push_back(pictures::kAllFour);
    for (const pictures::PanePlace& entry : all) {
        QMenu* sub = menu->addMenu(QString::fromUtf8(entry.title));
        sub->setAccessibleName(QString::fromUtf8(entry.title));
        addPictureActions(sub, entry.pane);
    }
    return menu;
}

void TForm1::showPaneMenu(pictures::Pane pane, QWidget* from, const QPoint& at)
{
    // The position arrives in the pane's own coordinates, so the pane has to do the conversion to
    // screen coordinates.
    paneMenu(pane)->exec(from->mapToGlobal(at));
}

void TForm1::copyPicture(pictures::Pane pane)
{
    QGuiApplication::clipboard()->setImage(paneImage(pane));
}

std::unique_ptr<QFileDialog> TForm1::saveDialog(pictures::Pane pane)
{
    // The system may name a pictures folder that does not exist; the dialog then starts in the
    // home folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString name = pictures::fileStem(plottedN(), plottedL(), plottedM(), pane) + QStringLiteral(".png");
    return saveFileDialog(this, QStringLiteral("Save picture as"),
                          QDir(QDir(folder).exists() ? folder : QDir::homePath()).filePath(name),
                          QStringLiteral("PNG picture (*.png)"), QStringLiteral("png"));
}

void TForm1::savePicture(pictures::Pane pane, int scale)
{
    // With no picture to save, the user is not asked for a name.
    if (paneImage(pane).isNull())
        return;
    QString path;
    // When askFileName is set it takes the place of the dialog. An empty path, from either of
    // them, means that nothing is saved.
    if (askFileName) {
        path = askFileName(pane);
    } else {
        const auto dialog = saveDialog(pane);
        if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
            path = dialog->selectedFiles().first();
    }
    if (!path.isEmpty())
        savePictureAs(pane, path, scale);
}

bool TForm1::savePictureAs(pictures::Pane pane, const QString& path, int scale)
{
    QString reason;
    // The enlargement is applied to a copy, so the pane keeps its own size. On failure the user is
    // told the reason before false is returned.
    if (files::savePng(pictures::enlarged(paneImage(pane), scale), path, &reason))
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Save picture"),
                    QStringLiteral("The picture could not be saved as %1:\n%2").arg(path, reason), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("saveFailure"));
    box.exec();
    return false;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter are two different keys, the second on the number pad. Returning true ends
    // the handling of the key press, so the button does not see it again; other events go on as
    // usual.
    if (watched == Button1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Which pane shows which picture is the window's own decision.
void TForm1::rys_rnl()
{
    rys1->Picture.Draw(0, 0, *radial::plotR());
    rys2->Picture.Draw(0, 0, *radial::plotP());
}

// The bitmap that plot() returns is freed at the end of the statement, once Draw has returned.
void TForm1::rys_ylm() { rys3->Picture.Draw(0, 0, *angular::plot()); }
void TForm1::rys_ff2() { rys4->Picture.Draw(0, 0, *orbital::plot()); }

// Writes the bodies of the members named in the dispatch tables: HWF_METHOD(fk, 21, angular)
// defines TForm1::fk21, which calls angularMethod(21). Tables and bodies grow from the same key
// lists, so each row has a body to call.
#define HWF_METHOD(prefix, key, family) \
    void TForm1::prefix##key() { family##Method(key); }
#define HWF_RADIAL_METHOD(key) HWF_METHOD(fr, key, radial)
#define HWF_ANGULAR_METHOD(key) HWF_METHOD(fk, key, angular)
#define HWF_ORBITAL_METHOD(key) HWF_METHOD(f, key, orbital)
HWF_RADIAL_KEYS(HWF_RADIAL_METHOD)
HWF_ANGULAR_KEYS(HWF_ANGULAR_METHOD)
HWF_ORBITAL_KEYS(HWF_ORBITAL_METHOD)
#undef HWF_ORBITAL_METHOD
#undef HWF_ANGULAR_METHOD
#undef HWF_RADIAL_METHOD
#undef HWF_METHOD

void TForm1::Button1Click()
{
    liczby_kwantowe();
    liczby_kwantowe2();
    liczby_kwantowe3();
    // An explorer that is already there follows the new plot; plotting does not create one.
    if (explorer_ && explorerHook_.show)
        explorerHook_.show(explorer_, { plottedN(), plottedL(), plottedM(), hydrogen::Form::Complex });
}

void TForm1::openExplorer()
{
    // The explorer is created on the first request and given the plotted state. While it exists, a
    // further request only brings it to the front and leaves its state alone.
    if (!explorer_) {
        if (!explorerHook_.open)
            return;
        explorer_ = explorerHook_.open(this);
        explorerHook_.show(explorer_, { plottedN(), plottedL(), plottedM(), hydrogen::Form::Complex });
    }
    explorer_->show();
    explorer_->raise();
    explorer_->activateWindow();
}

void TForm1::Rysuj1Click()
{
    Button1Click();
}

void TForm1::Koniec1Click()
{
    // Ends the event loop with exit code 0 rather than closing the window.
    QCoreApplication::exit(0);
}

void TForm1::Opisprogramu1Click()
{
    // exec returns only when the dialog is closed, so form3 is valid all that time and can be
    // deleted right after.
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
