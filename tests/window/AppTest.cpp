/*
 * Tests App setup: Initialize must leave the Default theme variant, the Universal style and a
 * System theme environment value, with exactly one data template, a ViewLocator. OnFrameworkReady
 * with a desktop lifetime must give that lifetime one hidden main window with a view model, and
 * keep its arguments unchanged. Without a lifetime, it must create no window.
 */
#include "WindowTestSupport.h"

#include "App.h"
#include "ViewLocator.h"
#include "Views/MainWindow.h"

#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

TEST(App, InitializeSetsThemeVariantOneLocatorAndTheStyle)
{
    const App &app = TestApp();
    EXPECT_EQ(app.RequestedThemeVariant(), "Default");
    EXPECT_EQ(qgetenv("QT_QUICK_CONTROLS_UNIVERSAL_THEME"), "System");
    ASSERT_EQ(app.DataTemplates().size(), 1u);
    EXPECT_NE(dynamic_cast<const ViewLocator *>(app.DataTemplates().front().get()), nullptr);
    EXPECT_EQ(QQuickStyle::name(), "Universal");
}

TEST(App, FrameworkReadyHandsOneHiddenWindowToTheLifetime)
{
    // The arguments are passed in as given, dashes included, and must come back unchanged from
    // Args.
    DesktopLifetime lifetime({"-reverse", "--anything"});
    App app;
    app.SetApplicationLifetime(&lifetime);
    app.OnFrameworkReady();

    ASSERT_NE(lifetime.MainWindow(), nullptr);
    EXPECT_NE(lifetime.MainWindow()->ViewModel(), nullptr);
    // The lifetime shows it when it starts, not the application object.
    EXPECT_FALSE(lifetime.MainWindow()->Window()->isVisible());
    EXPECT_EQ(lifetime.Args(), (std::vector<std::string>{"-reverse", "--anything"}));
}

TEST(App, FrameworkReadyWithoutADesktopLifetimeCreatesNothing)
{
    // Windows are counted before the call because earlier tests may have left windows open.
    const auto windowsBefore = QGuiApplication::allWindows().size();
    App app;
    app.OnFrameworkReady();
    EXPECT_EQ(QGuiApplication::allWindows().size(), windowsBefore);
}

} // namespace
} // namespace Bramblecast::Tests
