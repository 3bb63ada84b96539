// One tick of each dashboard, beside the 4000 draws that a matrix block costs.
#include "ViewModels/MainWindowViewModel.h"

#include <QCoreApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

using namespace Bramblecast::ViewModels;

namespace {

class BenchViewModel : public MainWindowViewModel
{
public:
    using MainWindowViewModel::SetTickCount;
};

void Draws4000(benchmark::State &state)
{
    const auto random = CreateSystemRandom();
    Random &r = *random;
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 2000; ++i) {
            sum += r.Next(2);
            sum += r.Next(65, 90);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Draws4000);

// Ticks one dashboard; `tickBefore` pins the counter before each tick (or -1 to let it run).
void TickDashboard(benchmark::State &state, int index, int tickBefore)
{
    BenchViewModel vm;
    vm.SetTheme(QString::number(index));
    for (int i = 0; i < 400; ++i) // fill the logs to their caps first
        vm.OnTimerTick();
    for (auto _ : state) {
        if (tickBefore >= 0)
            vm.SetTickCount(tickBefore);
        vm.OnTimerTick();
    }
}

BENCHMARK_CAPTURE(TickDashboard, SysAdminEven, 0, 1);
BENCHMARK_CAPTURE(TickDashboard, SysAdminOdd, 0, 2);
BENCHMARK_CAPTURE(TickDashboard, AiResearch10th, 1, 9);
BENCHMARK_CAPTURE(TickDashboard, Stonks, 2, -1);
BENCHMARK_CAPTURE(TickDashboard, DevOps, 3, -1);
BENCHMARK_CAPTURE(TickDashboard, QuantumSync, 4, -1);

} // namespace

int main(int argc, char **argv)
{
    // The view model's timer wants an event loop's thread; it never fires here.
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
