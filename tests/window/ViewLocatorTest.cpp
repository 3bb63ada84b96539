/*
 * Checks ViewLocator in three parts. Accepts is true for view-model objects, whether given by
 * reference, pointer or base-class reference. It is false for null, an empty AnyObject, strings
 * and ints. BuildView returns a QQuickText reading "Not Found: " followed by the dynamic type name
 * with scopes joined by dots. For a MainWindowViewModel it returns instead a new MainWindow with a
 * view model of its own. The App's first data template is checked to give the same match and build
 * results.
 */
#include "WindowTestSupport.h"

#include "App.h"
#include "ViewLocator.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/QuantumSector.h"
#include "ViewModels/ServerNode.h"
#include "ViewModels/TickerItem.h"
#include "Views/MainWindow.h"

#include <QQuickItem>
#include <QString>

#include <gtest/gtest.h>

namespace Bramblecast::Tests {
namespace {

using namespace ViewModels;

struct Outer
{
    // A class nested in a class, to show its name comes out dotted just like a namespace.
    struct Inner
    {
    };
};

TEST(ViewLocator, AcceptsExactlyViewModels)
{
    const ViewLocator locator;
    TickerItem ticker;
    ServerNode server;
    QuantumSector sector;
    MainWindowViewModel main;
    const ViewModelBase &asBase = ticker;
    const QString text = QStringLiteral("TickerItem");

    EXPECT_TRUE(locator.Accepts(ticker));
    EXPECT_TRUE(locator.Accepts(&server));
    EXPECT_TRUE(locator.Accepts(sector));
    EXPECT_TRUE(locator.Accepts(main));
    // The dynamic type counts, so a TickerItem seen as its base is still accepted.
    EXPECT_TRUE(locator.Accepts(asBase));

    EXPECT_FALSE(locator.Accepts(nullptr));
    // A typed null pointer is rejected just like plain nullptr.
    EXPECT_FALSE(locator.Accepts(static_cast<TickerItem *>(nullptr)));
    EXPECT_FALSE(locator.Accepts(AnyObject()));
    EXPECT_FALSE(locator.Accepts(text));
    EXPECT_FALSE(locator.Accepts(42));
}

TEST(ViewLocator, BuildsANotFoundTextNamingTheDynamicType)
{
    ViewLocator locator;
    TickerItem ticker;
    ServerNode server;
    QuantumSector sector;
    const ViewModelBase &tickerAsBase = ticker;
    const QString text;

    const struct
    {
        AnyObject data;
        QString expected;
    } cases[] = {
        {nullptr, "Not Found: "},
        {ticker, "Not Found: Bramblecast.ViewModels.TickerItem"},
        {server, "Not Found: Bramblecast.ViewModels.ServerNode"},
        {&sector, "Not Found: Bramblecast.ViewModels.QuantumSector"},
        {tickerAsBase, "Not Found: Bramblecast.ViewModels.TickerItem"},
        {text, "Not Found: QString"},
        // C++ type information does not tell a namespace from an enclosing class.
        {Outer::Inner(), "Not Found: Bramblecast.Tests.(anonymous namespace).Outer.Inner"},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QObject> view = locator.BuildView(c.data);
        ASSERT_NE(view, nullptr) << c.expected.toStdString();
        EXPECT_NE(qobject_cast<QQuickItem *>(view.get()), nullptr);
        EXPECT_TRUE(view->inherits("QQuickText"));
        EXPECT_EQ(view->property("text").toString(), c.expected);
    }
}

TEST(ViewLocator, BuildsANewWindowWithItsOwnViewModelForTheMainViewModel)
{
    ViewLocator locator;
    MainWindowViewModel given;
    const std::unique_ptr<QObject> view = locator.BuildView(given);

    auto *window = qobject_cast<Views::MainWindow *>(view.get());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->ViewModel(), nullptr);
    // The given view model is not reused; the window gets a different one.
    EXPECT_NE(window->ViewModel(), &given);
}

TEST(ViewLocator, ServesAsTheApplicationsDataTemplate)
{
    // The first registered data template matches and builds exactly as the locator does.
    IDataTemplate &entry = *TestApp().DataTemplates().front();
    TickerItem ticker;
    EXPECT_TRUE(entry.Match(ticker));
    EXPECT_FALSE(entry.Match(QStringLiteral("x")));
    EXPECT_EQ(entry.Build(ticker)->property("text").toString(), "Not Found: Bramblecast.ViewModels.TickerItem");
}

} // namespace
} // namespace Bramblecast::Tests
