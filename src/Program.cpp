#include "App.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <string>
#include <vector>

namespace Bramblecast {

class Program
{
public:
    Program() = delete;

    // args: the command line without the program's path, handed on unchanged.
    static int Main(std::vector<std::string> args, char *programPath);
    static void ConfigureApplication();

private:
    static void WriteMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
    static void RegisterInterFonts();
};

int Program::Main(std::vector<std::string> args, char *programPath)
{
    ConfigureApplication();

    // Qt sees only the program's name: the arguments are the program's, and
    // options such as -reverse or -platform must change nothing.
    int qtArgc = 1;
    char *qtArgv[] = {programPath, nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    DesktopLifetime lifetime(std::move(args));
    App app;
    app.SetApplicationLifetime(&lifetime);
    app.OnInitialize();
    RegisterInterFonts();
    app.OnFrameworkReady();
    return lifetime.Start();
}

void Program::ConfigureApplication()
{
    // Qt's default renderer goes through a software rasteriser where there is no
    // GPU, at about eight times the CPU of the software scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    qInstallMessageHandler(&Program::WriteMessage);
}

void Program::WriteMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

void Program::RegisterInterFonts()
{
    // Debian's fonts-inter is known to fontconfig already; add the files directly
    // only when fontconfig has not picked them up.
    if (QFontDatabase::families().contains(QStringLiteral("Inter")))
        return;
    const QDir folder(QStringLiteral("/usr/share/fonts/opentype/inter"));
    for (const QString &file : folder.entryList({QStringLiteral("Inter*.otf"), QStringLiteral("Inter*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
}

} // namespace Bramblecast

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Bramblecast::Program::Main(std::move(args), argc > 0 ? argv[0] : const_cast<char *>("bramblecast"));
}
