/*
 * Prepares the application before any QML loads and gives the desktop lifetime a new main window,
 * which Start shows before running Qt's event loop until the last window closes. OnInitialize is
 * meant to run before OnFrameworkReady, and OnFrameworkReady does nothing until a lifetime has
 * been set.
 */
#include "App.h"

#include "Views/MainWindow.h"

#include <QGuiApplication>
#include <QQuickStyle>

namespace Bramblecast {

DesktopLifetime::DesktopLifetime(std::vector<std::string> args) : m_args(std::move(args)) {}

DesktopLifetime::~DesktopLifetime() = default;

void DesktopLifetime::SetMainWindow(std::unique_ptr<Views::MainWindow> window)
{
    m_mainWindow = std::move(window);
}

int DesktopLifetime::Start()
{
    // With no main window set, the loop still runs but nothing is shown.
    if (m_mainWindow)
        m_mainWindow->Show();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    return QGuiApplication::exec();
}

App::App() = default;
App::~App() = default;

void App::OnInitialize()
{
    // "Default": follow the system's light or dark setting.
    m_themeVariant = QStringLiteral("Default");
    // Set in the environment before the style is chosen, so that it is in place when the Universal
    // style is loaded.
    qputenv("QT_QUICK_CONTROLS_UNIVERSAL_THEME", "System");

    m_dataTemplates.push_back(std::make_unique<ViewLocator>());

    // Universal is Qt's rendering of the Fluent design language.
    QQuickStyle::setStyle(QStringLiteral("Universal"));
}

void App::OnFrameworkReady()
{
    // Without a lifetime the window is not built at all, so nothing is created that could go
    // unowned.
    if (!m_lifetime)
        return;
    m_lifetime->SetMainWindow(std::make_unique<Views::MainWindow>());
}

} // namespace Bramblecast
