// Start-up to the first frame: building the main window (QML, view model, data
// context), showing it and waiting until its first frame has been rendered, on
// Qt's offscreen platform with the program's software scene graph.
#include "App.h"
#include "Views/MainWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Shows the window and returns once a frame of it has been rendered.
bool ShowAndWaitForFirstFrame(Bramblecast::Views::MainWindow &window)
{
    QEventLoop loop;
    bool rendered = false;
    QObject::connect(window.Window(), &QQuickWindow::frameSwapped, &loop, [&] {
        rendered = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window.Show();
    loop.exec();
    return rendered;
}

void BM_StartupToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<Bramblecast::Views::MainWindow>();
        if (!ShowAndWaitForFirstFrame(*window)) {
            state.SkipWithError("no frame within 10 s");
            break;
        }
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The parts of it: the window built (QML loaded, view model and data context set).
void BM_ConstructMainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        auto window = std::make_unique<Bramblecast::Views::MainWindow>();
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    Bramblecast::App app;
    app.OnInitialize();

    // The first window of a process also pays for loading Qt's QML modules once.
    {
        QElapsedTimer clock;
        clock.start();
        Bramblecast::Views::MainWindow first;
        const bool rendered = ShowAndWaitForFirstFrame(first);
        std::printf("first window of the process: %s in %lld ms\n", rendered ? "first frame" : "NO FRAME",
                    static_cast<long long>(clock.elapsed()));
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
