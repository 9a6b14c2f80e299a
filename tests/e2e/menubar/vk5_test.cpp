// VK5 ("显示菜单条") brings the menu bar window into view: parked beyond the screen's
// right edge at start-up, it comes whole into the top right of the work area of the
// frame's monitor; a bar the user has moved into view stays where it is.
#include "support.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-vk5";
constexpr wchar_t kTitle[] = L"澄岭结构快速设计";

// The screen rectangle of the bar's floating tool window.
RECT FloatRect()
{
    RECT rc{};
    const HWND bar = e2e::BarDialog(kTitle);
    if (bar) GetWindowRect(GetParent(bar), &rc);
    return rc;
}

RECT FrameWorkArea()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(adsw_acadMainWnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

class Vk5 : public testing::Test {
protected:
    void SetUp() override { e2e::StartHostWithModule(kHostKey, e2e::FreshTree(), 1); }
    void TearDown() override { hostctl::Stop(); }
};

TEST_F(Vk5, BringsTheParkedBarWholeIntoTheTopRightOfTheWorkArea)
{
    const RECT parked = FloatRect();
    EXPECT_EQ(MonitorFromRect(&parked, MONITOR_DEFAULTTONULL), nullptr);  // start-up keeps its place

    hostctl::Type(L"VK5 ");
    hostctl::Pump();
    const RECT shown = FloatRect();
    const RECT work = FrameWorkArea();
    EXPECT_EQ(shown.right, work.right);
    EXPECT_EQ(shown.top, work.top);
    EXPECT_GE(shown.left, work.left);
    EXPECT_LE(shown.bottom, work.bottom);
    EXPECT_EQ(shown.right - shown.left, parked.right - parked.left);
    EXPECT_TRUE(IsWindowVisible(e2e::BarDialog(kTitle)));
}

TEST_F(Vk5, LeavesABarTheUserMovedIntoView)
{
    ASSERT_TRUE(hostctl::DragBarTo(std::wstring(kTitle) + L" > 300,150"));
    const RECT moved = FloatRect();
    hostctl::Type(L"VK5 ");
    hostctl::Pump();
    const RECT after = FloatRect();
    EXPECT_EQ(after.left, moved.left);
    EXPECT_EQ(after.top, moved.top);
}

}  // namespace
