// A long, seeded run of random user actions through the real widgets, with
// the window's invariants checked after every action. A failure names the
// seed and the action; HWF_RANDOM_SEED and HWF_RANDOM_ACTIONS repeat a run.
#include "angular/Angular.h"
#include "app/ComboBox.h"
#include "app/ImagePane.h"
#include "app/Selection.h"
#include "app/Unit1.h"
#include "app/WindowStyle.h"
#include "canvas/Fonts.h"
#include "info/Unit2.h"
#include "info/Unit3.h"
#include "orbital/Orbital.h"
#include "radial/Radial.h"
#include "tests/Baseline.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include <random>
#include <sstream>

class RandomRunTest : public QObject {
    Q_OBJECT

    std::mt19937 random_;
    unsigned seed_ = 20261216;
    int actions_ = 10000;
    int action_ = 0;
    std::string failure_;
    TForm1* form_ = nullptr;

    int below(int n) { return int(random_() % unsigned(n)); }

    void fail(const std::string& what)
    {
        if (failure_.empty()) {
            std::ostringstream out;
            out << "seed " << seed_ << ", action " << action_ << ": " << what;
            failure_ = out.str();
        }
    }

    // What each list must offer, written out here rather than taken from
    // the code under test: l for n = 1 to 4, m for l = 0 to 3.
    static QStringList lItems(int n)
    {
        static const QStringList all[] = { { "0" }, { "0", "1" }, { "0", "1", "2" }, { "0", "1", "2", "3" } };
        return n >= 1 && n <= 4 ? all[n - 1] : QStringList();
    }
    static QStringList mItems(int l)
    {
        static const QStringList all[] = { { "0" },
                                           { "0", "(+/-) 1" },
                                           { "0", "(+/-) 1", "(+/-) 2" },
                                           { "0", "(+/-) 1", "(+/-) 2", "(+/-) 3" } };
        return l >= 0 && l <= 3 ? all[l] : QStringList();
    }

    // A pick as a user makes it: the arrow keys on the focused box.
    void pick(TComboBox* box)
    {
        const int target = below(box->count());
        box->setFocus();
        const int key = target > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (box->currentIndex() != target)
            QTest::keyClick(box, Qt::Key(key));
        if (box->count() == 1)
            box->activated(0);
    }

    int selected(TComboBox* box) const { return selection::decimalValue(box->SelectedText().toStdString()).value_or(-1); }

    void checkSelectors()
    {
        if (form_->nbox->currentIndex() < 0 || form_->lbox->currentIndex() < 0 || form_->mlbox->currentIndex() < 0)
            return fail("a selector has no selection");
        const int n = selected(form_->nbox), l = selected(form_->lbox);
        if (form_->lbox->Items() != lItems(n))
            return fail("the l list does not match n = " + std::to_string(n));
        if (form_->mlbox->Items() != mItems(l))
            return fail("the m list does not match l = " + std::to_string(l));
        const std::string nt = form_->nbox->SelectedText().toStdString(), lt = form_->lbox->SelectedText().toStdString(),
                          mt = form_->mlbox->SelectedText().toStdString();
        const auto rk = selection::radialKey(nt, lt), ak = selection::angularKey(lt, mt),
                   ok = selection::orbitalKey(nt, lt, mt);
        if (!rk || !radial::findRow(*rk) || !ak || !angular::findRow(*ak) || !ok || !orbital::findRow(*ok))
            fail("a key formed from n = " + nt + ", l = " + lt + ", m = " + mt + " has no method");
    }

    void checkPanes()
    {
        using baseline::Pane;
        const int n = selected(form_->nbox), l = selected(form_->lbox);
        const int m = std::stoi(selection::mDigits(form_->mlbox->SelectedText().toStdString()));
        const std::pair<TImage*, baseline::Picture> panes[] = {
            { form_->rys1, baseline::picture(Pane::Radial, 10 * n + l) },
            { form_->rys2, baseline::picture(Pane::Probability, 10 * n + l) },
            { form_->rys3, baseline::picture(Pane::Angular, 10 * l + m) },
            { form_->rys4, baseline::picture(Pane::Density, 100 * n + 10 * l + m) },
        };
        for (const auto& [pane, expected] : panes)
            if (const std::string f = baseline::check(pane->Picture.image(), expected); !f.empty())
                return fail(f);
    }

    // Opens an information window from the menu; inside its modal loop Esc
    // must leave it open, then OK, Return or the close box closes it.
    template <typename Window>
    void openAndClose(QAction* item, Window*& open)
    {
        const int how = below(3);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            if (!open)
                return fail("the window did not open");
            QTest::keyClick(open->OKButton, Qt::Key_Escape);
            if (!open->isVisible())
                fail("Esc closed the window");
            if (how == 0)
                QTest::mouseClick(open->OKButton, Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(open->OKButton, Qt::Key_Return);
            else
                open->close();
        });
        item->trigger();
        if (!ran)
            fail("the window's modal loop never ran");
    }

private slots:
    void initTestCase()
    {
        registerFaces();
        if (qEnvironmentVariableIsSet("HWF_RANDOM_SEED"))
            seed_ = unsigned(qEnvironmentVariableIntValue("HWF_RANDOM_SEED"));
        if (qEnvironmentVariableIsSet("HWF_RANDOM_ACTIONS"))
            actions_ = qEnvironmentVariableIntValue("HWF_RANDOM_ACTIONS");
        random_.seed(seed_);
    }

    void tenThousandRandomActionsKeepEveryInvariant()
    {
        TForm1 form;
        form_ = &form;
        Form1 = &form;
        form.FormCreate();
        for (action_ = 1; action_ <= actions_ && failure_.empty(); ++action_) {
            bool plotted = false;
            switch (below(10)) {
            case 0:
            case 1:
                pick(form.nbox);
                break;
            case 2:
            case 3:
                pick(form.lbox);
                break;
            case 4:
                pick(form.mlbox);
                break;
            case 5:
            case 6:
                QTest::mouseClick(form.Button1, Qt::LeftButton);
                plotted = true;
                break;
            case 7:
                form.Rysuj1->trigger();
                plotted = true;
                break;
            case 8:
                openAndClose(form.Opisprogramu1, form3);
                break;
            default:
                openAndClose(form.Oprogramie1, form2);
                break;
            }
            checkSelectors();
            if (plotted)
                checkPanes();
            if (form3 || form2 || QApplication::activeModalWidget())
                fail("an information window was left open");
        }
        Form1 = nullptr;
        form_ = nullptr;
        QVERIFY2(failure_.empty(), failure_.c_str());
        qInfo("%d random actions, seed %u", actions_, seed_);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useProgramLook();
    RandomRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "random_run_test.moc"
