/*
 * Opens a MainWindow with the simulation timer stopped, so that log lines come only from the test.
 * It then checks the log viewer's contentY against the scrolled-to-end position after appends,
 * removals, scrolling up with the mouse wheel and resizing the window. End is contentHeight minus
 * the viewer's height, floored at 0. Settle gives layout 30 ms to catch up before each check.
 */
#include "WindowTestSupport.h"

#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

class TerminalLog : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        window = std::make_unique<Views::MainWindow>();
        // Lines come only from the test, not at random from the simulation.
        const_cast<QTimer &>(window->ViewModel()->Timer()).stop();
        window->Show();
        ASSERT_TRUE(ShowAndActivate(window->Window()));
        viewer = window->LogScrollViewer();
        ASSERT_NE(viewer, nullptr);
        ASSERT_GT(viewer->height(), 0);
    }

    ViewModels::TextCollection &Logs() { return window->ViewModel()->TerminalLogs(); }
    qreal ContentY() const { return viewer->property("contentY").toReal(); }
    // The floor keeps End at 0 while the lines fit inside the viewer.
    qreal End() const { return std::max(0.0, viewer->property("contentHeight").toReal() - viewer->height()); }
    // Lets the window lay out what changed.
    void Settle() { QTest::qWait(30); }

    void Append(int lines)
    {
        for (int i = 0; i < lines; ++i)
            Logs().Append(QStringLiteral("[00:00:00.00] line %1 ... OK").arg(Logs().Count()));
        Settle();
    }

    void ScrollToTopByWheel()
    {
        const QPointF at = CenterInWindow(viewer);
        // Each event is one wheel notch upwards (+120). The loop gives up after 40 notches or
        // stops as soon as the top is reached.
        for (int i = 0; i < 40 && ContentY() > 0; ++i) {
            QWheelEvent wheel(at, Window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(Window(), &wheel);
            Settle();
        }
    }

    QQuickWindow *Window() const { return window->Window(); }

    std::unique_ptr<Views::MainWindow> window;
    QQuickItem *viewer = nullptr;
};

TEST_F(TerminalLog, TheFirstLineScrollsNothing)
{
    // The view model starts with one line; one line does not overflow, and the log is not pinned.
    EXPECT_EQ(Logs().Count(), 1);
    EXPECT_EQ(ContentY(), 0);
    EXPECT_FALSE(window->IsLogPinnedToEnd());
}

TEST_F(TerminalLog, AdditionsKeepTheEndInView)
{
    Append(60);
    // Sixty more lines overflow the viewer, so End is positive.
    ASSERT_GT(End(), 0) << "the lines should overflow the viewer";
    EXPECT_DOUBLE_EQ(ContentY(), End());

    // One more line, laid out after the handler ran, is still in view.
    Append(1);
    EXPECT_DOUBLE_EQ(ContentY(), End());
}

TEST_F(TerminalLog, AnAdditionBringsTheViewBackFromWhereTheUserScrolled)
{
    Append(60);
    ScrollToTopByWheel();
    ASSERT_LT(ContentY(), End());
    EXPECT_FALSE(window->IsLogPinnedToEnd());

    Append(1);
    EXPECT_DOUBLE_EQ(ContentY(), End());
}

TEST_F(TerminalLog, ARemovalMovesNothing)
{
    Append(60);
    ScrollToTopByWheel();
    const qreal scrolledTo = ContentY();
    ASSERT_LT(scrolledTo, End());

    // Removing the last line while scrolled up leaves the view where the user put it and does not
    // pin it.
    Logs().RemoveAt(Logs().Count() - 1);
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), scrolledTo);
    EXPECT_FALSE(window->IsLogPinnedToEnd());
}

TEST_F(TerminalLog, TrimmingAfterAnAdditionStaysAtTheEnd)
{
    // A tick's order: append, then drop the oldest line past 40.
    Append(39);
    Logs().Append(QStringLiteral("newest"));
    Logs().RemoveAt(0);
    Settle();
    // 1 starting line + 39 + 1 - 1 = 40 lines.
    EXPECT_EQ(Logs().Count(), 40);
    EXPECT_DOUBLE_EQ(ContentY(), End());
}

TEST_F(TerminalLog, StaysAtTheEndWhenTheWindowResizes)
{
    Append(60);
    // Leaving the maximised state changes the viewer's height and so End; the view must follow.
    Window()->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->visibility() == QWindow::Windowed; }));
    Settle();
    EXPECT_DOUBLE_EQ(ContentY(), End());
}

} // namespace
} // namespace Bramblecast::Tests
