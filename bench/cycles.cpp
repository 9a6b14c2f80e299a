// bench_cycles [cycles] [switch]: the memory kept per load and unload of Zembrika. One host
// with a drawing open loads and unloads the module `cycles` times (default 10) with its
// toolbar switch "CurToolBarShow" at `switch` (default 1: all 33 toolbars built at load),
// walks the process heaps after the 2nd cycle and after the last, and prints each heap's
// growth per cycle in blocks and bytes. The host's own records are dropped before each walk.
#include "host/hostctl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring HostFolder()
{
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

bool Cycle(const std::wstring& module)
{
    const bool loaded = hostctl::LoadModule(module);
    hostctl::Pump();
    const bool unloaded = hostctl::UnloadModule(module);
    hostctl::Pump();
    return loaded && unloaded;
}

size_t Census(hostctl::HeapTotals (&heaps)[64])
{
    hostctl::ForgetRecords();
    return hostctl::WalkHeaps(heaps, 64);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int cycles = argc > 1 ? std::max(3, _wtoi(argv[1])) : 10;
    const std::wstring toolbarSwitch = argc > 2 ? argv[2] : L"1";
    const std::wstring module = HostFolder() + L"..\\root\\Sys\\Zembrika.arx";
    wchar_t windows[MAX_PATH] = L"";
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring ini = std::wstring(windows) + L"\\QxJGHT.INI";
    ::WritePrivateProfileStringW(L"CurWorkSeting", L"CurToolBarShow", toolbarSwitch.c_str(), ini.c_str());

    hostctl::Options options;
    options.registryKey = L"Software\\ZembrikaHost-bench-cycles";
    if (!hostctl::Start(options) || !hostctl::NewDrawing()) return 3;
    hostctl::HeapTotals second[64], last[64];
    size_t heaps = 0;
    for (int i = 1; i <= cycles; ++i) {
        if (!Cycle(module)) {
            std::fwprintf(stderr, L"bench_cycles: the module could not be loaded and unloaded\n");
            return 4;
        }
        if (i == 2) heaps = Census(second);
    }
    const size_t after = Census(last);
    hostctl::Stop();
    if (after != heaps) std::wprintf(L"heaps: %zu after the 2nd cycle, %zu after the last\n", heaps, after);
    for (size_t h = 0; h < std::min(heaps, after); ++h) {
        const double n = cycles - 2;
        std::wprintf(L"%-18ls %+.1f blocks, %+.0f bytes per cycle\n", hostctl::HeapName(second[h].heap).c_str(),
                     (static_cast<double>(last[h].blocks) - static_cast<double>(second[h].blocks)) / n,
                     (static_cast<double>(last[h].bytes) - static_cast<double>(second[h].bytes)) / n);
    }
    return 0;
}
