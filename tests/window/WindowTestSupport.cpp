/*
 * Helpers shared by the window tests. TestApp creates the one App lazily on first call, and a
 * global test environment calls it before any test runs. The other helpers find items by
 * objectName, show and activate a window, read a colour property and map an item's centre into
 * window coordinates.
 */
#include "WindowTestSupport.h"

#include "App.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {

namespace {

class AppEnvironment : public testing::Environment
{
public:
    void SetUp() override { TestApp(); }
};

// Registering at static initialisation hands ownership of the environment to the test framework,
// which runs its SetUp before the first test.
[[maybe_unused]] testing::Environment *const appEnvironment = testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace

App &TestApp()
{
    // A function-local static, so the App is created and initialised exactly once, on the first
    // call.
    static App *app = [] {
        auto *created = new App; // lives as long as the process, like the program's
        created->OnInitialize();
        return created;
    }();
    return *app;
}

QQuickItem *FindItem(QQuickWindow *window, const QString &objectName)
{
    // findChild searches recursively through QObject children. Items not found under the window
    // are then searched for under its contentItem.
    if (auto *item = window->findChild<QQuickItem *>(objectName))
        return item;
    return window->contentItem()->findChild<QQuickItem *>(objectName);
}

bool ShowAndActivate(QQuickWindow *window)
{
    // show is called only when the window is hidden, so a window that is already visible is not
    // shown again.
    if (!window->isVisible())
        window->show();
    window->requestActivate();
    // The window must be both exposed and active; the active check runs only once it is exposed.
    return QTest::qWaitForWindowExposed(window) && QTest::qWaitForWindowActive(window);
}

QColor ColorOf(const QObject *object, const char *property)
{
    return object->property(property).value<QColor>();
}

QPointF CenterInWindow(const QQuickItem *item)
{
    // The centre in scene coordinates, which are the window's coordinates, as the mouse helpers
    // expect.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

} // namespace Bramblecast::Tests
