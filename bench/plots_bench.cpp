#include "Angular.h"
#include "Fonts.h"
#include "Orbital.h"
#include "Radial.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// What one "Plot" costs, table by table: the fill and the picture, as the
// main window runs them.

static void RadialPlot(benchmark::State& state)
{
    TPicture rys1(330, 200), rys2(330, 220);
    for (auto _ : state) {
        radial::fill(int(state.range(0)));
        radial::rys_rnl(rys1, rys2);
    }
}
BENCHMARK(RadialPlot)->Arg(10)->Arg(43)->Unit(benchmark::kMicrosecond);

static void AngularPlot(benchmark::State& state)
{
    TPicture rys3(300, 200);
    for (auto _ : state) {
        angular::fill(int(state.range(0)));
        angular::rys_ylm(rys3);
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
        orbital::rys_ff2(rys4);
}
BENCHMARK(DensityMap)->Unit(benchmark::kMillisecond);

static void WholePlot(benchmark::State& state)
{
    TPicture rys1(330, 200), rys2(330, 220), rys3(300, 200), rys4(300, 300);
    for (auto _ : state) {
        radial::fill(43);
        radial::rys_rnl(rys1, rys2);
        angular::fill(33);
        angular::rys_ylm(rys3);
        orbital::fill(433);
        orbital::rys_ff2(rys4);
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
