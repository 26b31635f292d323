// The program put together: "Explore" in the main window opens the
// explorer, which follows every later "Plot".
#include "app/Unit1.h"
#include "app/WindowStyle.h"
#include "explorer/window/ExplorerWindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hydrogen::Form;
using hydrogen::State;

namespace {

ExplorerWindow* explorerOf(const TForm1& form)
{
    // Null both when no explorer is open and when the widget is of another class, so one
    // ASSERT_TRUE covers both.
    return qobject_cast<ExplorerWindow*>(form.explorer());
}

TEST(Program, ExplorerFollowsPlotInTheMainWindow)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Set before the form is built, so that settings looked up under this variable come from the
    // empty temporary directory and not from the user's own.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    TForm1 form;
    Form1 = &form;
    form.setExplorerHook({ [](QWidget* parent) { return new ExplorerWindow(parent); },
                           [](QWidget* explorer, const State& state) {
                               // The cast holds because the hook's first function creates an
                               // ExplorerWindow. Only n, l and m are passed on, so the explorer
                               // keeps its own choice of form.
                               static_cast<ExplorerWindow*>(explorer)->followPlot(state.n, state.l, state.m);
                           } });
    form.start();
    form.openExplorer();
    ASSERT_TRUE(explorerOf(form));
    EXPECT_EQ(explorerOf(form)->settings().state, (State { 1, 0, 0, Form::Complex }));
    form.select(4, 3, 2);
    form.Button1Click();
    EXPECT_EQ(explorerOf(form)->settings().state, (State { 4, 3, 2, Form::Complex }));
    form.select(3, 1, 1);
    // The second way to plot: the action has to reach the explorer just as the button does.
    form.Rysuj1->trigger();
    EXPECT_EQ(explorerOf(form)->settings().state, (State { 3, 1, 1, Form::Complex }));
    // The real form, once chosen there, stays through the next Plot.
    explorerOf(form)->showState({ 3, 1, 1, Form::Real });
    form.select(4, 2, 1);
    form.Button1Click();
    EXPECT_EQ(explorerOf(form)->settings().state, (State { 4, 2, 1, Form::Real }));
    form.explorer()->close();
    // No event loop runs in this test, so the deletion that close() leaves posted is delivered by
    // hand; until then form.explorer() would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form.explorer());
    form.Button1Click(); // with the explorer closed, Plot alone
    Form1 = nullptr;
}

// Without the hook, as in --export, "Explore" opens nothing.
TEST(Program, ExploreWithoutTheExplorerDoesNothing)
{
    TForm1 form;
    Form1 = &form;
    form.start();
    form.openExplorer();
    EXPECT_FALSE(form.explorer());
    form.Button1Click();
    Form1 = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication loads its platform plugin on construction, so this must come first for the test
    // to run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("hydrogen-wave-functions-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("program_test"));
    useProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
