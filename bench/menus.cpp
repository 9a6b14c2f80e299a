// A large menu-bar file: the module's load and one drop-down of its big group, timed in a
// scripted host in this process. Each size gets its own copy of the installation tree with
// a generated "QxJGHT.mnu" whose first drop-down group holds one submenu of that many entries
// (a quarter with an icon in Pictlib.dll, some "NULLCMD" and "~" entries, as real files mix them).
// For reference it also times the system alone building a popup of that many entries, which
// under Wine copies the popup's whole item array at every append.
// Usage (in Host\ under Wine): bench_menus.exe [runs] [entries...]   (default 5, 2000 20000 100000)
#include "support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-bench-menus";
constexpr wchar_t kDropDownButton[] = L"澄岭结构快速设计 > 辅助功能";  // drops group 1
// Item names that have a bitmap in Pictlib.dll.
constexpr const wchar_t* kIconNames[] = {L"ID_AID_NOTEPAD", L"ID_AID_CALC", L"ID_AID_EXPL", L"ID_AID_WORD"};

std::wstring MenuFile(int entries)
{
    std::wstring text = L"[大菜单]\nID_MAIN_VK5 [显示菜单条]VK5\n[辅助功能]\n[->大组]\n";
    for (int i = 0; i < entries; ++i) {
        const std::wstring n = std::to_wstring(i);
        const std::wstring name = i % 4 == 0 ? kIconNames[(i / 4) % std::size(kIconNames)] : L"BIG_" + n;
        const std::wstring caption = (i % 50 == 49 ? L"~条目" : L"条目") + n;
        const std::wstring command = i % 100 == 99 ? L"NULLCMD" : L"CMD" + n;
        text += name + L" [" + caption + L"]" + command + L"\n";
    }
    return text + L"[<-]\n";
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Run {
    double load = 0;
    double dropDown = 0;
    double appendOnly = 0;
};

// One popup of that many string entries, built with AppendMenuW alone.
double TimeAppendOnly(int entries)
{
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    HMENU popup = CreatePopupMenu();
    for (int i = 0; i < entries; ++i)
        AppendMenuW(popup, MF_STRING, 2306 + static_cast<UINT>(i % 60000), (L"条目" + std::to_wstring(i)).c_str());
    DestroyMenu(popup);
    QueryPerformanceCounter(&end);
    return Seconds(start, end);
}

// One host: starts it with a drawing, times loading the module, then the drop-down.
bool TimeOnce(const std::wstring& tree, int entries, Run& run)
{
    e2e::RemoveWindowsIniFiles();
    RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
    hostctl::Options options;
    options.registryKey = kHostKey;
    hostctl::Start(options);
    hostctl::NewDrawing();
    LARGE_INTEGER start, loaded, dropped;
    QueryPerformanceCounter(&start);
    const bool ok = hostctl::LoadModule(e2e::ModuleFileIn(tree));
    hostctl::Pump();
    QueryPerformanceCounter(&loaded);
    const bool pressed = hostctl::PressBarButton(kDropDownButton);
    QueryPerformanceCounter(&dropped);
    // The group's popup, its submenu entry and the entries.
    const size_t shown = hostctl::OpenPopupMenu().size();
    // In the same process state as the load, with the host and module still there.
    const double appendOnly = TimeAppendOnly(entries);
    hostctl::Stop();
    if (!ok || !pressed || shown != static_cast<size_t>(entries) + 1) {
        std::fprintf(stderr, "%d entries: load %d, press %d, %zu entries shown\n", entries, ok, pressed, shown);
        return false;
    }
    run = {Seconds(start, loaded), Seconds(loaded, dropped), appendOnly};
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {2000, 20000, 100000};

    std::printf("%8s %6s %14s %18s %18s\n", "entries", "runs", "load median", "drop-down median",
                "AppendMenuW alone");
    for (int entries : sizes) {
        const std::wstring tree = e2e::FreshTree();
        e2e::WriteGbkFile(tree + L"Cfg\\QxJGHT.mnu", MenuFile(entries));
        std::vector<double> loads, dropDowns, appends;
        for (int i = 0; i < runs; ++i) {
            Run run;
            if (!TimeOnce(tree, entries, run))
                return 1;
            loads.push_back(run.load);
            dropDowns.push_back(run.dropDown);
            appends.push_back(run.appendOnly);
        }
        std::printf("%8d %6d %12.3f s %16.3f s %16.3f s\n", entries, runs, Median(loads), Median(dropDowns),
                    Median(appends));
        std::fflush(stdout);
    }
    return 0;
}
