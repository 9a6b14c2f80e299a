// The activation signal's cost under Wine: SigFileSetActive, which opens every signal
// block name to reset it and then marks this host's own, with this host alone and with
// nine other hosts' blocks present. Prints the mean time per call.
#include "platform/maker/ZaZivuv3O.h"
#include "tools/handoff.h"

#include <windows.h>

#include <array>
#include <cstdio>

namespace {

double MicrosecondsPerCall(int calls)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < calls; ++i)
        SigFileSetActive();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / calls;
}

}  // namespace

int main()
{
    constexpr int kCalls = 2000;
    SigFileRegister();
    std::printf("activation signal, 1 host:   %.1f us\n", MicrosecondsPerCall(kCalls));
    // Nine other hosts hold the lowest numbers; this one registers behind them.
    SigFileRelease();
    std::array<CQxMemFile, 9> others;
    for (size_t i = 0; i < others.size(); ++i)
        others[i].Create(SigFileName(kSigFileFirst + static_cast<int>(i)).c_str(), kSigFileSize);
    SigFileRegister();
    std::printf("activation signal, 10 hosts: %.1f us\n", MicrosecondsPerCall(kCalls));
    SigFileRelease();
    return 0;
}
