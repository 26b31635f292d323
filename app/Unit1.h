#pragma once

#include "angular/AngularKeys.h"
#include "app/PictureExport.h"
#include "hydrogen/State.h"
#include "orbital/OrbitalKeys.h"
#include "radial/RadialKeys.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QFileDialog;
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
    QAction* exploreAction; // "Explore": the orbital explorer
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4; // what the plotted orbital is: name, energy, nodes

    void FormCreate();
    void start();
    void rys_rnl();
    void rys_ylm();
    void rys_ff2();
    void liczby_kwantowe();
    void liczby_kwantowe2();
    void liczby_kwantowe3();

    // fr10 ... fr43, fk00 ... fk33 and f100 ... f433, one per key of the lists.
#define HWF_DECLARE(prefix, key) void prefix##key();
#define HWF_DECLARE_RADIAL(key) HWF_DECLARE(fr, key)
#define HWF_DECLARE_ANGULAR(key) HWF_DECLARE(fk, key)
#define HWF_DECLARE_ORBITAL(key) HWF_DECLARE(f, key)
    HWF_RADIAL_KEYS(HWF_DECLARE_RADIAL)
    HWF_ANGULAR_KEYS(HWF_DECLARE_ANGULAR)
    HWF_ORBITAL_KEYS(HWF_DECLARE_ORBITAL)
#undef HWF_DECLARE_ORBITAL
#undef HWF_DECLARE_ANGULAR
#undef HWF_DECLARE_RADIAL
#undef HWF_DECLARE

    void nboxChange();
    void lboxChange();
    void mlboxChange();
    void Button1Click();
    void Opisprogramu1Click();
    void Oprogramie1Click();
    void Koniec1Click();
    void Rysuj1Click();
    // What "Explore" opens, given where the program is put together: the
    // window knows nothing of the explorer itself. Without it, "Explore"
    // does nothing.
    struct ExplorerHook {
        std::function<QWidget*(QWidget* parent)> open; // a new explorer window
        std::function<void(QWidget* explorer, const hydrogen::State& state)> show;
    };
    void setExplorerHook(ExplorerHook hook) { explorerHook_ = std::move(hook); }
    // Opens the orbital explorer at the plotted n and l, m = +|m|, complex.
    void openExplorer();
    QWidget* explorer() const { return explorer_; }

    // The picture a pane shows, or the four as the window shows them.
    QImage paneImage(pictures::Pane pane) const;
    // The selection last plotted, which saved pictures are named after.
    int plottedN() const { return plottedKey_ / 100; }
    int plottedL() const { return plottedKey_ / 10 % 10; }
    int plottedM() const { return plottedKey_ % 10; }
    // Selects n, l and m from code, as the selectors' own rules would.
    void select(int n, int l, int m);

    void copyPicture(pictures::Pane pane);
    // "Save picture as" at a size (1x, 2x, 4x): the dialog, then the file it
    // names. askFileName, where set, answers in the dialog's place.
    void savePicture(pictures::Pane pane, int scale);
    std::function<QString(pictures::Pane)> askFileName;
    // The save dialog as it opens, with the plotted selection's name.
    std::unique_ptr<QFileDialog> saveDialog(pictures::Pane pane);
    // A pane's right-click menu, and the keyboard's menu of every picture.
    std::unique_ptr<QMenu> paneMenu(pictures::Pane pane);
    std::unique_ptr<QMenu> picturesMenu();
    // Writes the pane's picture enlarged; a failure is told in a message box.
    bool savePictureAs(pictures::Pane pane, const QString& path, int scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pane that shows a picture; null for all four.
    TImage* paneWidget(pictures::Pane pane) const;
    void showPaneMenu(pictures::Pane pane, QWidget* from, const QPoint& at);
    void addPictureActions(QMenu* menu, pictures::Pane pane);
    int plottedKey_ = 100;
    ExplorerHook explorerHook_;
    QPointer<QWidget> explorer_;

    void radialMethod(int key);
    void angularMethod(int key);
    void orbitalMethod(int key);
};

extern TForm1* Form1;
extern Tform3* form3;
extern Tform2* form2;
