// Loading and unloading the module gives back everything it took from the process heaps:
// its own, the runtime's and Windows' own (the comctl32 records of its buttons' tooltips).
#include "fixture.h"

#include <windows.h>

namespace e2e {
namespace {

constexpr size_t kMostHeaps = 64;

struct Census {
    hostctl::HeapTotals heaps[kMostHeaps];
    size_t count = 0;
};

// The host's own records (history, sent strings) grow with every cycle: they are dropped first.
void Take(Census& census)
{
    hostctl::ForgetRecords();
    census.count = hostctl::WalkHeaps(census.heaps, kMostHeaps);
}

void LoadAndUnload()
{
    ASSERT_TRUE(hostctl::LoadModule(ModuleFile()));
    hostctl::Pump();
    ASSERT_TRUE(hostctl::UnloadModule(ModuleFile()));
    hostctl::Pump();
}

// What the first cycles set up for good (window classes, the runtime's and the system's
// caches) is in place after the second one: from there on every heap must stay as it is.
TEST(ModuleMemory, LoadAndUnloadCyclesLeaveEveryHeapAsItWas)
{
    for (const wchar_t* toolbarSwitch : {L"0", L"1"}) {  // 1: all toolbars and their buttons built at load
        SCOPED_TRACE(toolbarSwitch);
        RemoveWindowsIniFiles();
        ::WritePrivateProfileStringW(L"CurWorkSeting", L"CurToolBarShow", toolbarSwitch, WindowsIni(L"QxJGHT.INI").c_str());
        StartHost();
        LoadAndUnload();
        LoadAndUnload();
        static Census second, last;  // not on the stack: a census is large
        Take(second);
        for (int i = 0; i < 3; ++i) LoadAndUnload();
        Take(last);
        hostctl::Stop();
        ::DeleteFileW(SysFile(L"VK50.BAR").c_str());  // the other tests start without a layout
        RemoveWindowsIniFiles();
        ASSERT_EQ(last.count, second.count);
        for (size_t h = 0; h < second.count; ++h) {
            const std::wstring name = hostctl::HeapName(second.heaps[h].heap);
            EXPECT_EQ(last.heaps[h].blocks, second.heaps[h].blocks) << name;
            EXPECT_EQ(last.heaps[h].bytes, second.heaps[h].bytes) << name;
        }
    }
}

}  // namespace
}  // namespace e2e
