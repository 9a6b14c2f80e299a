// The scale bar's feed button: from its press to the text queued at the host as typed
// input, timed over many presses in a scripted host with the module loaded.
// Usage (in Host\ under Wine): bench_feed.exe [presses]
#include "support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-bench-feed";
constexpr int kFeed = 30831;

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv)
{
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const std::wstring tree = e2e::FreshTree();
    e2e::StartHostWithModule(kHostKey, tree, 1);
    HWND bar = e2e::BarDialog(L"澄岭比例设置");
    if (!bar) {
        std::fprintf(stderr, "no scale bar\n");
        return 1;
    }
    HWND button = GetDlgItem(bar, kFeed);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(presses));
    for (int i = 0; i < presses; ++i) {
        const size_t before = hostctl::TypedInputs().size();
        QueryPerformanceCounter(&start);
        SendMessageW(bar, WM_COMMAND, MAKEWPARAM(kFeed, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        QueryPerformanceCounter(&end);
        if (hostctl::TypedInputs().size() != before + 1) {
            std::fprintf(stderr, "press %d queued nothing\n", i);
            return 1;
        }
        micros.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
        if (i % 100 == 99)
            hostctl::Pump();  // the host runs what was typed, as between a user's presses
    }
    std::printf("feed presses: %d  median %.1f us  p90 %.1f us  max %.1f us\n", presses, Percentile(micros, 0.5),
                Percentile(micros, 0.9), Percentile(micros, 1.0));
    hostctl::Stop();
    return 0;
}
