/*
 * Opens a MainWindow, shows and activates it, and finds the dashboard carousel and drop-down by
 * objectName. It also counts the view model's SelectedIndex notifications. The tests drive the
 * window with function keys, clicks in the drop-down's popup and a manual animation clock. They
 * then check that four things agree: the view model's index, the carousel's currentIndex, the
 * drop-down's text and which pages are visible. WaitForFadeEnd polls the carousel's fading
 * property, so visibility is checked only once a cross-fade has settled.
 */
#include "WindowTestSupport.h"

#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace Bramblecast::Tests {
namespace {

using ViewModels::PropertyChangedEventArgs;
using ViewModels::PropertyChangedHandler;
using ViewModels::ViewModelBase;

class ShownWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // The App must exist before any QML loads, so it is created or fetched first.
        TestApp();
        window = std::make_unique<Views::MainWindow>();
        window->Show();
        ASSERT_TRUE(ShowAndActivate(window->Window()));
        viewModel = window->ViewModel();
        carousel = FindItem(window->Window(), "DashboardCarousel");
        dropDown = FindItem(window->Window(), "DashboardDropDown");
        ASSERT_NE(carousel, nullptr);
        ASSERT_NE(dropDown, nullptr);
        // The handler is registered only after the window is shown, so the count starts at 0 and
        // covers only changes the test body makes.
        viewModel->AddPropertyChanged(counter);
    }

    QQuickWindow *Window() const { return window->Window(); }
    QList<QQuickItem *> Pages() const { return carousel->childItems(); }
    int Index() const { return viewModel->SelectedIndex(); }
    bool WaitForFadeEnd()
    {
        // qWaitFor polls with its default timeout and returns false if fading never clears;
        // callers assert on that result.
        return QTest::qWaitFor([&] { return !carousel->property("fading").toBool(); });
    }

    std::unique_ptr<Views::MainWindow> window;
    ViewModels::MainWindowViewModel *viewModel = nullptr;
    QQuickItem *carousel = nullptr;
    QQuickItem *dropDown = nullptr;
    int selectedIndexChanges = 0;
    // Counts only notifications whose PropertyName is "SelectedIndex"; every other property change
    // is ignored.
    PropertyChangedHandler counter{[this](ViewModelBase *, const PropertyChangedEventArgs &e) {
        if (e.PropertyName == "SelectedIndex")
            ++selectedIndexChanges;
    }};
};

// The cases start from index 0 and each one moves to a different index, ending on F1 back at 0. So
// each key makes one real change and the total must be exactly 5. Key Fn selects index n-1.
TEST_F(ShownWindow, FunctionKeysSelectTheirDashboard)
{
    const struct
    {
        Qt::Key key;
        int index;
        const char *entry;
    } cases[] = {
        {Qt::Key_F3, 2, "Stonks (F3)"},
        {Qt::Key_F5, 4, "Quantum Sync (F5)"},
        {Qt::Key_F2, 1, "AI Research (F2)"},
        {Qt::Key_F4, 3, "DevOps (F4)"},
        {Qt::Key_F1, 0, "SysAdmin (F1)"},
    };
    for (const auto &c : cases) {
        QTest::keyClick(Window(), c.key);
        EXPECT_EQ(Index(), c.index) << c.entry;
        EXPECT_EQ(carousel->property("currentIndex").toInt(), c.index) << c.entry;
        EXPECT_EQ(dropDown->property("displayText").toString(), c.entry);
        // Page visibility is compared only after the fade, because during a cross-fade both the
        // outgoing and incoming pages are visible.
        ASSERT_TRUE(WaitForFadeEnd());
        for (int i = 0; i < Pages().size(); ++i)
            EXPECT_EQ(Pages()[i]->isVisible(), i == c.index) << c.entry << " page " << i;
    }
    EXPECT_EQ(selectedIndexChanges, 5);
}

TEST_F(ShownWindow, TheSameKeyTwiceRaisesNothingAndStartsNoFade)
{
    // F3 moves from index 0 to 2, which is the one change this test allows.
    QTest::keyClick(Window(), Qt::Key_F3);
    ASSERT_EQ(selectedIndexChanges, 1);
    ASSERT_TRUE(WaitForFadeEnd());

    QTest::keyClick(Window(), Qt::Key_F3);
    QTest::keyClick(Window(), Qt::Key_F3);
    // A second and third F3 on the already selected page must raise no notification and start no
    // fade.
    EXPECT_EQ(selectedIndexChanges, 1);
    EXPECT_FALSE(carousel->property("fading").toBool());
    EXPECT_EQ(Index(), 2);
}

TEST_F(ShownWindow, OtherKeysChangeNothing)
{
    for (Qt::Key key : {Qt::Key_F6, Qt::Key_F12, Qt::Key_A, Qt::Key_3, Qt::Key_Escape, Qt::Key_Return})
        QTest::keyClick(Window(), key);
    // F3 with Ctrl or with Shift must not count as F3, so the index stays 0 after every key here.
    QTest::keyClick(Window(), Qt::Key_F3, Qt::ControlModifier);
    QTest::keyClick(Window(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(selectedIndexChanges, 0);
    EXPECT_EQ(Index(), 0);
}

TEST_F(ShownWindow, KeysFasterThanTheFadeEndOnTheLastPage)
{
    // Fifty key clicks go in without waiting, so each fade is cut short by the next key. The last
    // key of each round is F4, so index 3 must win.
    for (int round = 0; round < 10; ++round)
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F3, Qt::Key_F1, Qt::Key_F4})
            QTest::keyClick(Window(), key);
    EXPECT_EQ(Index(), 3);
    ASSERT_TRUE(WaitForFadeEnd());
    for (int i = 0; i < Pages().size(); ++i) {
        EXPECT_EQ(Pages()[i]->isVisible(), i == 3) << "page " << i;
        if (i == 3) {
            // The surviving page must reach full opacity, with no value left over from an
            // interrupted fade.
            EXPECT_DOUBLE_EQ(Pages()[i]->opacity(), 1.0);
        }
    }
    EXPECT_EQ(dropDown->property("displayText").toString(), "DevOps (F4)");
}

TEST_F(ShownWindow, PickingAnEntryWritesTheIndex)
{
    // Opens the popup by clicking the drop-down's centre and waits until it is opened. It then
    // polls the list's itemAtIndex until the delegate exists and is laid out with a non-zero
    // height, because delegates are created asynchronously. Finally it clicks the delegate's
    // centre and waits for the popup to hide.
    auto pick = [&](int entry) {
        QTest::mouseClick(Window(), Qt::LeftButton, {}, CenterInWindow(dropDown).toPoint());
        auto *popup = dropDown->property("popup").value<QObject *>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->property("opened").toBool(); }));
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QQuickItem *item = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, entry));
            return item != nullptr && item->height() > 0;
        }));
        // The failed EXPECT has already been reported; returning avoids clicking at a null item.
        if (!item)
            return;
        // The list is wide enough for its entries ("Quantum Sync (F5)" included).
        for (int i = 0; i < 5; ++i) {
            QQuickItem *entryItem = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entryItem), Q_ARG(int, i));
            if (entryItem) {
                // An entry's implicitWidth larger than its width would mean its text is cut off.
                EXPECT_LE(entryItem->implicitWidth(), entryItem->width()) << "entry " << i;
            }
        }
        QTest::mouseClick(Window(), Qt::LeftButton, {}, CenterInWindow(item).toPoint());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }));
    };

    pick(3);
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 3);
    EXPECT_EQ(dropDown->property("displayText").toString(), "DevOps (F4)");
    EXPECT_EQ(selectedIndexChanges, 1);

    pick(3);
    // Picking the entry that is already selected raises no further notification.
    EXPECT_EQ(selectedIndexChanges, 1);

    // The keys and the drop-down share the one index.
    QTest::keyClick(Window(), Qt::Key_F2);
    EXPECT_EQ(dropDown->property("displayText").toString(), "AI Research (F2)");
    // F2 set index 1 through the view model; picking entry 0 must then write 0 back through the
    // same index.
    pick(0);
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
}

TEST_F(ShownWindow, CrossFadeRunsLinearlyOverFourTenthsOfASecond)
{
    // Any fade from startup finishes on real time before the manual driver takes over animation
    // time.
    ASSERT_TRUE(WaitForFadeEnd());
    ManualAnimationDriver clock;
    QQuickItem *sysAdmin = Pages()[0];
    QQuickItem *stonks = Pages()[2];

    QTest::keyClick(Window(), Qt::Key_F3);
    // Advancing by 0 lets the fade start at time 0 under the manual clock: both pages are visible,
    // the old one fully opaque and the new one transparent.
    clock.Advance(0);
    EXPECT_TRUE(carousel->property("fading").toBool());
    EXPECT_TRUE(sysAdmin->isVisible());
    EXPECT_TRUE(stonks->isVisible());
    EXPECT_DOUBLE_EQ(sysAdmin->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(stonks->opacity(), 0.0);

    clock.Advance(100);
    // The fade is linear over 400 ms, so at 100 ms the progress is 100/400 = 0.25. The old page is
    // at 1 - 0.25 and the new one at 0.25.
    EXPECT_NEAR(sysAdmin->opacity(), 0.75, 1e-9);
    EXPECT_NEAR(stonks->opacity(), 0.25, 1e-9);

    clock.Advance(100);
    EXPECT_NEAR(sysAdmin->opacity(), 0.5, 1e-9);
    EXPECT_NEAR(stonks->opacity(), 0.5, 1e-9);

    clock.Advance(199);
    EXPECT_TRUE(sysAdmin->isVisible());
    // At 399 ms the progress is 399/400 = 0.9975, and the old page is still visible.
    EXPECT_NEAR(stonks->opacity(), 0.9975, 1e-9);

    clock.Advance(1);
    // At exactly 400 ms the fade ends: fading clears, the old page is hidden and the new one is
    // fully opaque.
    EXPECT_FALSE(carousel->property("fading").toBool());
    EXPECT_FALSE(sysAdmin->isVisible());
    EXPECT_TRUE(stonks->isVisible());
    EXPECT_DOUBLE_EQ(stonks->opacity(), 1.0);

    // The pages not involved never showed.
    for (int i : {1, 3, 4})
        EXPECT_FALSE(Pages()[i]->isVisible()) << "page " << i;
}

TEST_F(ShownWindow, DropDownIsNearlyInvisibleUntilThePointerIsOverIt)
{
    auto *background = dropDown->property("background").value<QQuickItem *>();
    auto *text = dropDown->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(text, nullptr);
    // The background's border is a grouped QObject, so its color is read from that object.
    auto borderColor = [&] { return ColorOf(background->property("border").value<QObject *>(), "color"); };

    auto expectAtRest = [&] {
        // At rest the drop-down is at 10% opacity, with a fully transparent background and border
        // and dark grey text.
        EXPECT_DOUBLE_EQ(dropDown->opacity(), 0.1);
        EXPECT_EQ(ColorOf(background, "color").alpha(), 0);
        EXPECT_EQ(borderColor().alpha(), 0);
        EXPECT_EQ(ColorOf(text, "color"), QColor(0x33, 0x33, 0x33));
    };
    expectAtRest();

    // 10 in from the bottom-right corner, 150 wide.
    const QRectF box = dropDown->mapRectToScene(QRectF(0, 0, dropDown->width(), dropDown->height()));
    EXPECT_DOUBLE_EQ(box.width(), 150);
    EXPECT_DOUBLE_EQ(Window()->width() - box.right(), 10);
    EXPECT_DOUBLE_EQ(Window()->height() - box.bottom(), 10);

    QTest::mouseMove(Window(), CenterInWindow(dropDown).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropDown->property("hovered").toBool(); }));
    // While hovered, opacity rises to 0.8, the background turns dark grey, the text turns bright
    // green and the border stays transparent.
    EXPECT_DOUBLE_EQ(dropDown->opacity(), 0.8);
    EXPECT_EQ(ColorOf(background, "color"), QColor(0x22, 0x22, 0x22));
    EXPECT_EQ(borderColor().alpha(), 0);
    EXPECT_EQ(ColorOf(text, "color"), QColor(0x00, 0xFF, 0x41));

    // The box sits in the bottom-right corner, so (20, 20) near the top-left is off it and clears
    // the hover.
    QTest::mouseMove(Window(), QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dropDown->property("hovered").toBool(); }));
    expectAtRest();
}

TEST_F(ShownWindow, PulsesStepWithTheSimulationOnlyWhileTheirPageIsShown)
{
    auto *clock = Window()->property("pulseClock").value<QObject *>();
    ASSERT_NE(clock, nullptr);
    // The pulse clock is driven from outside, so its own timer must be stopped.
    EXPECT_TRUE(clock->property("driven").toBool());
    EXPECT_FALSE(clock->property("timer").value<QObject *>()->property("running").toBool());

    // The matrix pulse: the one with a 3 s cycle.
    QQuickItem *matrixText = nullptr;
    // Recursively walks the item tree. The matrix pulse is the item that has a keyFrames property
    // and a duration of 3; its parent is the text it fades.
    std::function<void(QQuickItem *)> find = [&](QQuickItem *item) {
        if (item->property("keyFrames").isValid() && item->property("duration").toDouble() == 3)
            matrixText = item->parentItem();
        for (QQuickItem *child : item->childItems())
            find(child);
    };
    find(Window()->contentItem());
    ASSERT_NE(matrixText, nullptr);
    // At least one pulse on the shown SysAdmin page is registered with the clock.
    EXPECT_GE(clock->property("users").toInt(), 1);

    // The simulation's ticks move it: 0.4 at the start, rising for 1.5 s.
    const qreal before = matrixText->opacity();
    // Waits up to 2000 ms for the simulation's ticks to raise the opacity above its first reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return matrixText->opacity() > before; }, 2000));

    // No pulse on the AI Research page: once the fade is over, nothing steps.
    QTest::keyClick(Window(), Qt::Key_F2);
    ASSERT_TRUE(WaitForFadeEnd());
    // Once the SysAdmin page is hidden, no pulse is registered, so 200 ms later the opacity must
    // be unchanged.
    EXPECT_EQ(clock->property("users").toInt(), 0);
    const qreal hidden = matrixText->opacity();
    QTest::qWait(200);
    EXPECT_EQ(matrixText->opacity(), hidden);
}

} // namespace
} // namespace Bramblecast::Tests
