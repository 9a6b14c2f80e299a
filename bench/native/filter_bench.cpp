// The message filter's decision, natively: what a message it dismisses costs (a
// mouse move, the commonest), next to an empty call and to the messages it acts on.
#include "tools/filter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr unsigned kMouseMove = 0x0200;
constexpr unsigned kLButtonDown = 0x0201;
constexpr unsigned kCommand = 0x0111;

[[gnu::noinline]] FilterAction EmptyCall(unsigned message, uintptr_t wParam)
{
    benchmark::DoNotOptimize(message);
    benchmark::DoNotOptimize(wParam);
    return FilterAction::Pass;
}

void BM_EmptyCall(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EmptyCall(kMouseMove, 0));
}

void BM_Classify(benchmark::State& state)
{
    const auto message = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(message);
        benchmark::DoNotOptimize(ClassifyMessage(message, 0));
    }
}

}  // namespace

BENCHMARK(BM_EmptyCall);
BENCHMARK(BM_Classify)->Arg(kMouseMove)->Arg(kLButtonDown)->Arg(kCommand);
BENCHMARK_MAIN();
