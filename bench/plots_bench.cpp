#include "Angular.h"
#include "AngularPlot.h"
#include "ComboBox.h"
#include "DensityMap.h"
#include "Fonts.h"
#include "Orbital.h"
#include "Radial.h"
#include "RadialPlot.h"
#include "Unit1.h"
#include "VectorState.h"
#include "WindowStyle.h"

#include <QApplication>

#if defined(__linux__)
#include <sched.h>
#endif

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// What one "Plot" costs, table by table and as a whole, against the least
// arithmetic one density grid needs.

namespace {

// The floor: 301 x 301 square roots and exponentials into doubles, nothing
// else. The vector unit is settled first, so that it runs at its own speed
// after the drawing benchmarks.
void Floor(benchmark::State& state)
{
    static std::vector<double> grid(301 * 301);
    for (auto _ : state) {
        settleVectorUnit();
        for (int i = 1; i <= 301; ++i) {
            const double x = (i - 151) / 4.0;
            for (int j = 1; j <= 301; ++j) {
                const double z = (151 - j) / 4.0;
                grid[std::size_t(i - 1) * 301 + std::size_t(j - 1)] = std::exp(-std::sqrt(x * x + z * z));
            }
        }
        benchmark::DoNotOptimize(grid.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Floor)->Unit(benchmark::kMicrosecond);

void RadialPlot(benchmark::State& state)
{
    for (auto _ : state) {
        radial::fill(int(state.range(0)));
        benchmark::DoNotOptimize(radial::plotR());
        benchmark::DoNotOptimize(radial::plotP());
    }
}
BENCHMARK(RadialPlot)->Arg(10)->Arg(43)->Unit(benchmark::kMicrosecond);

void AngularPlot(benchmark::State& state)
{
    for (auto _ : state) {
        angular::fill(int(state.range(0)));
        benchmark::DoNotOptimize(angular::plot());
    }
}
BENCHMARK(AngularPlot)->Arg(0)->Arg(31)->Unit(benchmark::kMicrosecond);

void OrbitalFill(benchmark::State& state)
{
    for (auto _ : state) {
        orbital::fill(int(state.range(0)));
        benchmark::DoNotOptimize(psi2(151, 151));
    }
}
BENCHMARK(OrbitalFill)->Apply([](benchmark::internal::Benchmark* b) {
    for (const orbital::Row& row : orbital::kRows)
        b->Arg(row.key);
})->Unit(benchmark::kMicrosecond);

void DensityMap(benchmark::State& state)
{
    orbital::fill(421);
    for (auto _ : state)
        benchmark::DoNotOptimize(orbital::plot());
}
BENCHMARK(DensityMap)->Unit(benchmark::kMicrosecond);

// From Button1Click until the four panes hold their new pictures, with
// n = 4, l = 3, m = 3 picked.
void WholePlot(benchmark::State& state)
{
    TForm1 form;
    Form1 = &form;
    form.FormCreate();
    form.nbox->SetItemIndex(3);
    form.nboxChange();
    form.lbox->SetItemIndex(3);
    form.lboxChange();
    form.mlbox->SetItemIndex(3);
    for (auto _ : state)
        form.Button1Click();
    Form1 = nullptr;
}
BENCHMARK(WholePlot)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's median real time per iteration.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new WindowStyle);
    registerFaces();

    // All figures of a run come from one processor: the ratios compare them
    // side by side, and the processors of a shared machine can differ in
    // speed by half.
    int processor = -1;
#if defined(__linux__)
    processor = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    if (processor < 0 || sched_setaffinity(0, sizeof set, &set) != 0)
        processor = -1;
#endif

    // Medians of repeated runs, in random order so that a shared machine's
    // slow spells fall on every benchmark alike, unless the command line says
    // otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=9";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, { repetitions.data(), interleaving.data(), aggregates.data() });
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians;
    if (processor >= 0)
        std::printf("all on processor %d\n", processor);
    if (m.count("Floor") && m.count("WholePlot"))
        std::printf("whole Plot / floor: %.3f\n", m.at("WholePlot") / m.at("Floor"));
    double slowest = 0;
    std::string which;
    for (const auto& [name, time] : m)
        if (name.rfind("OrbitalFill/", 0) == 0 && time > slowest) {
            slowest = time;
            which = name;
        }
    if (m.count("Floor") && slowest > 0)
        std::printf("slowest orbital fill / floor: %.3f (%s)\n", slowest / m.at("Floor"), which.c_str());
    return 0;
}
