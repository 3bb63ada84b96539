/*
 * Checks the MainWindow frame: its title, background colour, icon sizes, monospace font, maximised
 * start and the size it restores to. It also checks that each window owns its own view model,
 * exposed to QML through a BoundObject as the dataContext property. The FrameWithoutDataContext
 * fixture loads Main.qml alone through its own engine. Without a data context the frame keeps its
 * default values and ignores keys; once a context is set, the values are delivered at once.
 */
#include "WindowTestSupport.h"

#include "ViewModels/MainWindowViewModel.h"
#include "Views/BoundObject.h"
#include "Views/MainWindow.h"

#include <QFontInfo>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using Views::MainWindow;

TEST(MainWindow, FrameProperties)
{
    MainWindow window;
    QQuickWindow *w = window.Window();
    EXPECT_EQ(w->title(), "Bramblecast.exe - Quorvelin");
    EXPECT_EQ(w->color(), QColor(0x03, 0x03, 0x03));
    EXPECT_FALSE(w->icon().isNull());
    // Every size of the .ico reads, the small ones (BMP) and the large (PNG).
    const QList<QSize> sizes = w->icon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));

    // The fallback list resolves to an installed monospace face.
    const QFont font = w->property("font").value<QFont>();
    // fixedPitch confirms a monospace face; exactMatch confirms the resolved family is one that
    // was asked for, not a substitute.
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << font.family().toStdString();
    EXPECT_TRUE(QFontInfo(font).exactMatch()) << font.family().toStdString();

    // Hidden until shown, already in the state it opens in.
    EXPECT_FALSE(w->isVisible());
    // The maximised state is already set before the window is first shown.
    EXPECT_TRUE(w->windowStates() & Qt::WindowMaximized);
}

TEST(MainWindow, OpensMaximisedAndRestoresTo1200By700)
{
    MainWindow window;
    window.Show();
    QQuickWindow *w = window.Window();
    ASSERT_TRUE(ShowAndActivate(w));
    EXPECT_EQ(w->visibility(), QWindow::Maximized);

    // The size is compared only after the window reports Windowed, because showNormal takes effect
    // asynchronously.
    w->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->visibility() == QWindow::Windowed; }));
    EXPECT_EQ(w->size(), QSize(1200, 700));
}

TEST(MainWindow, DataContextIsItsOwnViewModel)
{
    MainWindow first;
    MainWindow second;
    ASSERT_NE(first.ViewModel(), nullptr);
    // Two windows must not share a view model.
    EXPECT_NE(first.ViewModel(), second.ViewModel());

    // qobject_cast yields null if dataContext holds anything other than a BoundObject.
    auto *context = qobject_cast<Views::BoundObject *>(first.Window()->property("dataContext").value<QObject *>());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context, first.DataContext());
    EXPECT_EQ(context->Source(), first.ViewModel());
    // One simulation timer, running.
    EXPECT_TRUE(first.ViewModel()->Timer().isActive());
    // The simulation timer fires every 50 ms.
    EXPECT_EQ(first.ViewModel()->Timer().interval(), 50);
}

TEST(MainWindow, FindsTheTerminalViewerOnce)
{
    MainWindow window;
    QQuickItem *viewer = window.LogScrollViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "LogScrollViewer");
    EXPECT_TRUE(viewer->inherits("QQuickFlickable"));
    // The cached pointer must be the same item a fresh search by name finds.
    EXPECT_EQ(viewer, FindItem(window.Window(), "LogScrollViewer"));
}

// The frame on its own, as MainWindow loads it before it has a data context.
class FrameWithoutDataContext : public testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        // Main.qml and its imports resolve from the resource root.
        engine.addImportPath("qrc:/");
        QQmlComponent component(&engine, QUrl("qrc:/Bramblecast/Main.qml"));
        // The unique_ptr takes ownership of the window, and the ASSERT reports the component's
        // errors if creation failed.
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        carousel = FindItem(window.get(), "DashboardCarousel");
        dropDown = FindItem(window.get(), "DashboardDropDown");
        ASSERT_NE(carousel, nullptr);
        ASSERT_NE(dropDown, nullptr);
    }
    // Deletes the engine-created window while the engine is still alive.
    void TearDown() override { window.reset(); }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *carousel = nullptr;
    QQuickItem *dropDown = nullptr;
};

TEST_F(FrameWithoutDataContext, KeepsItsOwnValuesAndIgnoresKeys)
{
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
    EXPECT_EQ(dropDown->property("displayText").toString(), "SysAdmin (F1)");

    ASSERT_TRUE(ShowAndActivate(window.get()));
    // With no data context, F3 must leave both the carousel and the drop-down at index 0.
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 0);
    EXPECT_EQ(dropDown->property("currentIndex").toInt(), 0);
}

TEST_F(FrameWithoutDataContext, SettingTheDataContextDeliversAtOnce)
{
    ViewModels::MainWindowViewModel viewModel;
    viewModel.SetSelectedIndex(3);
    Views::BoundObject context(&viewModel);
    window->setProperty("dataContext", QVariant::fromValue<QObject *>(&context));

    // No waiting is needed: the index set before binding must show as soon as dataContext is
    // assigned.
    EXPECT_EQ(carousel->property("currentIndex").toInt(), 3);
    EXPECT_EQ(dropDown->property("displayText").toString(), "DevOps (F4)");
    window.reset(); // before the data context goes
}

} // namespace
} // namespace Bramblecast::Tests
