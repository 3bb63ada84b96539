#pragma once

#include "ViewLocator.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace Bramblecast {

namespace Views {
class MainWindow;
}

// The desktop lifetime: holds the command line it was started with and the main
// window, shows that window when it starts and runs the UI loop until the last
// window has closed.
class DesktopLifetime
{
public:
    explicit DesktopLifetime(std::vector<std::string> args = {});
    ~DesktopLifetime();

    const std::vector<std::string> &Args() const { return m_args; }

    Views::MainWindow *MainWindow() const { return m_mainWindow.get(); }
    void SetMainWindow(std::unique_ptr<Views::MainWindow> window);

    // Returns the exit code: 0 after the window was closed.
    int Start();

private:
    std::vector<std::string> m_args;
    std::unique_ptr<Views::MainWindow> m_mainWindow;
};

// The application object: its theme, style and data templates, and the main window
// it creates once the toolkit is ready.
class App
{
public:
    App();
    ~App();

    // Before any QML loads: theme variant, the ViewLocator template, the style.
    void OnInitialize();
    // Creates the main window and makes it the lifetime's main window.
    void OnFrameworkReady();

    DesktopLifetime *ApplicationLifetime() const { return m_lifetime; }
    void SetApplicationLifetime(DesktopLifetime *lifetime) { m_lifetime = lifetime; }

    const QString &RequestedThemeVariant() const { return m_themeVariant; }
    const std::vector<std::unique_ptr<IDataTemplate>> &DataTemplates() const { return m_dataTemplates; }

private:
    DesktopLifetime *m_lifetime = nullptr;
    QString m_themeVariant;
    std::vector<std::unique_ptr<IDataTemplate>> m_dataTemplates;
};

} // namespace Bramblecast
