/*
 * Times one CalcModel call on a fixed chemical and fish, with a default-made HenryInput.
 */
#include <benchmark/benchmark.h>

#include "core/declarscalcs.h"

// One evaluation of the whole model on a realistic chemical and fish.
static void BM_CalcModel(benchmark::State& state)
{
    SimulationState s;
    s.MW = 300; s.WS = 0.1f; s.VP = 0.01f; s.LKOW = 6; s.TMH = 1000;
    s.CWTGM = 1e-6f; s.FAW = 2;
    s.VF = 100; s.LF = 0.05f; s.LA = 0.02f; s.TAUW = 0.00002f; s.TAUO = 2; s.GAW = 0.0000005f;
    s.GAO = 2; s.DF = 3; s.GR = 0.001f; s.FR = 2; s.CPM = 10; s.FOC = 0.1f; s.DENP = 1500;
    const DeclarsCalcs::HenryInput derived;
    for (auto _ : state) {
        // DoNotOptimize keeps the result and ClobberMemory forces stores out, so the compiler
        // cannot drop or hoist the call.
        benchmark::DoNotOptimize(DeclarsCalcs::CalcModel(s, derived));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalcModel);

BENCHMARK_MAIN();
