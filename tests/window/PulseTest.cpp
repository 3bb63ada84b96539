/*
 * Loads a small QML harness with two elements: a PulseAlert on a rectangle and a MatrixRain on a
 * text. Both read time from the window's now property, and the harness exposes the shared
 * PulseClock singleton as pulseClock. Tests read key-frame values directly through opacityAt, or
 * set now and call tick to step the elements. They check each pulse's running flag, the clock's
 * users count and whether the clock's own timer runs as elements and the window are shown or
 * hidden.
 */
#include "WindowTestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

// Declared here and referenced in SetUp.
void qml_register_types_Bramblecast();

namespace Bramblecast::Tests {
namespace {

// Two elements with a pulse each, in a window of their own, on a clock the test sets.
class Pulses : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        // Taking the address into a volatile keeps a reference to the function that cannot be
        // optimised away.
        volatile auto registration = &qml_register_types_Bramblecast;
        Q_UNUSED(registration);
        engine.addImportPath("qrc:/");
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Bramblecast
            Window {
                width: 200; height: 100
                property real now: 0
                readonly property QtObject pulseClock: PulseClock
                Rectangle {
                    objectName: "dot"; width: 10; height: 10
                    PulseAlert { objectName: "alert"; clock: () => now }
                }
                Text {
                    objectName: "matrix"; text: "0101"
                    MatrixRain { objectName: "rain"; clock: () => now }
                }
            })",
                          QUrl("qrc:/Bramblecast/PulseTestHarness.qml"));
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        dot = FindItem(window.get(), "dot");
        matrix = FindItem(window.get(), "matrix");
        alert = FindItem(window.get(), "alert");
        rain = FindItem(window.get(), "rain");
        ASSERT_TRUE(dot && matrix && alert && rain);
        clock = window->property("pulseClock").value<QObject *>();
        ASSERT_NE(clock, nullptr);
    }
    void TearDown() override { window.reset(); }

    static double OpacityAt(QQuickItem *pulse, double seconds)
    {
        QVariant result;
        // An invalid result converts to 0, so a failed invocation reads as opacity 0.
        QMetaObject::invokeMethod(pulse, "opacityAt", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, seconds));
        return result.toDouble();
    }
    void SetNow(double milliseconds) { window->setProperty("now", milliseconds); }
    void Tick() { QMetaObject::invokeMethod(clock, "tick"); }
    bool Running(QQuickItem *pulse) const { return pulse->property("running").toBool(); }
    int Users() const { return clock->property("users").toInt(); }
    bool OwnTimerRunning() const
    {
        return clock->property("timer").value<QObject *>()->property("running").toBool();
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *dot = nullptr;
    QQuickItem *matrix = nullptr;
    QQuickItem *alert = nullptr;
    QQuickItem *rain = nullptr;
    QObject *clock = nullptr;
};

// The alert cycles every 1 s, from 1.0 down to 0.2 at 0.5 s and back. The rain cycles every 3 s,
// from 0.4 up to 1.0 at 1.5 s and back. For example, 2.25 s is 0.75 s past the rain's peak, giving
// 1.0 - 0.3 = 0.7. At 10.5 s the alert is at 0.5 s into its cycle and the rain at 1.5 s into its
// cycle. A negative time gives the starting values.
TEST_F(Pulses, KeyFramesWithLinearStepsRepeating)
{
    const struct
    {
        double seconds, alert, rain;
    } cases[] = {
        {0, 1.0, 0.4},     {0.25, 0.6, 0.5},  {0.5, 0.2, 0.6},   {0.75, 0.6, 0.7},
        {1.0, 1.0, 0.8},   {1.25, 0.6, 0.9},  {1.5, 0.2, 1.0},   {2.25, 0.6, 0.7},
        {3.0, 1.0, 0.4},   {3.75, 0.6, 0.7},  {10.5, 0.2, 1.0},  {-1, 1.0, 0.4},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(OpacityAt(alert, c.seconds), c.alert, 1e-9) << c.seconds << " s";
        EXPECT_NEAR(OpacityAt(rain, c.seconds), c.rain, 1e-9) << c.seconds << " s";
    }
}

TEST_F(Pulses, DriveTheirElementOnTheSharedStepWhileShown)
{
    EXPECT_FALSE(Running(alert)) << "not in a shown window yet";
    EXPECT_EQ(Users(), 0);

    SetNow(1000);
    // Showing the window at now = 1000 starts both pulses, registers two users and starts the
    // clock's own timer, since it is not driven.
    ASSERT_TRUE(ShowAndActivate(window.get()));
    ASSERT_TRUE(Running(alert));
    ASSERT_TRUE(Running(rain));
    EXPECT_EQ(Users(), 2);
    EXPECT_TRUE(OwnTimerRunning());
    // Shown means key time 0.
    EXPECT_DOUBLE_EQ(dot->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(matrix->opacity(), 0.4);

    // 250 ms after showing is key time 0.25 s: alert 0.6, rain 0.5.
    SetNow(1250);
    Tick();
    EXPECT_NEAR(dot->opacity(), 0.6, 1e-9);
    EXPECT_NEAR(matrix->opacity(), 0.5, 1e-9);

    // 2250 ms after showing is key time 2.25 s: alert 0.6, rain 0.7.
    SetNow(1000 + 2250);
    Tick();
    EXPECT_NEAR(dot->opacity(), 0.6, 1e-9);
    EXPECT_NEAR(matrix->opacity(), 0.7, 1e-9);
}

TEST_F(Pulses, AHiddenElementCostsNothingAndStartsAgainAtZero)
{
    SetNow(0);
    ASSERT_TRUE(ShowAndActivate(window.get()));
    SetNow(500);
    Tick();
    ASSERT_NEAR(dot->opacity(), 0.2, 1e-9);

    // Hiding the dot stops only its alert and leaves one user, the rain.
    dot->setVisible(false);
    EXPECT_FALSE(Running(alert));
    EXPECT_EQ(Users(), 1);
    SetNow(750);
    Tick();
    EXPECT_NEAR(dot->opacity(), 0.2, 1e-9) << "a hidden element is not stepped";

    // With the last user gone, the clock stops its own timer.
    matrix->setVisible(false);
    EXPECT_EQ(Users(), 0);
    EXPECT_FALSE(OwnTimerRunning());

    SetNow(5000);
    dot->setVisible(true);
    // Shown again at 5000 ms, the alert restarts at key time 0, so 250 ms later it reads 0.6.
    EXPECT_DOUBLE_EQ(dot->opacity(), 1.0);
    SetNow(5250);
    Tick();
    EXPECT_NEAR(dot->opacity(), 0.6, 1e-9);
}

TEST_F(Pulses, StopWithTheirWindow)
{
    ASSERT_TRUE(ShowAndActivate(window.get()));
    ASSERT_EQ(Users(), 2);
    // Hiding the window stops every pulse in it.
    window->hide();
    EXPECT_FALSE(Running(alert));
    EXPECT_FALSE(Running(rain));
    EXPECT_EQ(Users(), 0);
}

TEST_F(Pulses, ItsOwnStepRunsEveryFiftyMilliseconds)
{
    ASSERT_TRUE(ShowAndActivate(window.get()));
    auto *timer = clock->property("timer").value<QObject *>();
    EXPECT_EQ(timer->property("interval").toInt(), 50);
    EXPECT_TRUE(timer->property("repeat").toBool());
    // Driven from outside (the window's simulation timer), it keeps still.
    clock->setProperty("driven", true);
    EXPECT_FALSE(OwnTimerRunning());
}

} // namespace
} // namespace Bramblecast::Tests
