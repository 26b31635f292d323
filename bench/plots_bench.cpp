#include "Angular.h"
#include "AngularPlot.h"
#include "Fonts.h"
#include "DensityMap.h"
#include "Orbital.h"
#include "Radial.h"
#include "RadialPlot.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// What one "Plot" costs, table by table: the fill and the picture, as the
// main window runs them.

static void RadialPlot(benchmark::State& state)
{
    TPicture rys1(330, 200), rys2(330, 220);
    for (auto _ : state) {
        radial::fill(int(state.range(0)));
        rys1.Draw(0, 0, *radial::plotR());
        rys2.Draw(0, 0, *radial::plotP());
    }
}
BENCHMARK(RadialPlot)->Arg(10)->Arg(43)->Unit(benchmark::kMicrosecond);

static void AngularPlot(benchmark::State& state)
{
    TPicture rys3(300, 200);
    for (auto _ : state) {
        angular::fill(int(state.range(0)));
        rys3.Draw(0, 0, *angular::plot());
    }
}
BENCHMARK(AngularPlot)->Arg(0)->Arg(31)->Unit(benchmark::kMicrosecond);

static void OrbitalFill(benchmark::State& state)
{
    for (auto _ : state) {
        orbital::fill(int(state.range(0)));
        benchmark::DoNotOptimize(psi2(151, 151));
    }
}
BENCHMARK(OrbitalFill)->Arg(100)->Arg(431)->Unit(benchmark::kMillisecond);

static void DensityMap(benchmark::State& state)
{
    orbital::fill(421);
    TPicture rys4(300, 300);
    for (auto _ : state)
        rys4.Draw(0, 0, *orbital::plot());
}
BENCHMARK(DensityMap)->Unit(benchmark::kMillisecond);

static void WholePlot(benchmark::State& state)
{
    TPicture rys1(330, 200), rys2(330, 220), rys3(300, 200), rys4(300, 300);
    for (auto _ : state) {
        radial::fill(43);
        rys1.Draw(0, 0, *radial::plotR());
        rys2.Draw(0, 0, *radial::plotP());
        angular::fill(33);
        rys3.Draw(0, 0, *angular::plot());
        orbital::fill(433);
        rys4.Draw(0, 0, *orbital::plot());
    }
}
BENCHMARK(WholePlot)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerFaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
