// The menu bar window in a scripted host: where it appears, what its buttons drop down,
// which entries carry icons or are grey, what a chosen entry sends, and that it follows
// the drawings and leaves with the module.
#include "support.h"

#include "core/modulestate.h"
#include "core/resources.h"
#include "menus/menudlgbar.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-menubar";
constexpr wchar_t kTitle[] = L"澄岭结构快速设计";

// Group 0 is never dropped down; group 1 holds one case of each kind of entry. Names
// starting with "ID_" have a bitmap in Pictlib.dll.
constexpr wchar_t kFixtureMenu[] =
    L"[第零组]\n"
    L"NULLREC [同名]NULLCMD\n"
    L"[第一组]\n"
    L"ID_AID_NOTEPAD [记事本]QXNOTEPAD\n"
    L"NOPICTURE [无图标]NOPIC\n"
    L"ID_AID_CALC [calc]QXCALC\n"
    L"OTHER [CALC]OTHERCMD\n"
    L"[--]\n"
    L"[->子菜单]\n"
    L"ID_AID_EXPL [同名]QXEXPL\n"
    L"ID_AID_WORD [<-文字处理]QXWORD\n"
    L"SECOND [同名]SECONDCMD\n"
    L"TILDE [~禁用]TILDECMD\n"
    L"run [甲]FIRSTRUN\n"
    L"RUN [乙]SECONDRUN\n";

// One popup entry as "<indent>caption [>] [grey] [image]".
std::vector<std::wstring> PopupLines()
{
    std::vector<std::wstring> lines;
    for (const hostctl::PopupEntry& e : hostctl::OpenPopupMenu()) {
        std::wstring line(static_cast<size_t>(e.depth) * 2, L' ');
        line += e.separator ? L"----" : e.caption;
        line += e.submenu ? L" >" : L"";
        line += e.grey ? L" grey" : L"";
        line += e.image ? L" image" : L"";
        lines.push_back(line);
    }
    return lines;
}

std::wstring BarButton(const std::wstring& control) { return std::wstring(kTitle) + L" > " + control; }

bool HasBarTimer()
{
    return e2e::Contains(hostctl::RunningTimers(), std::wstring(kTitle) + L":1 500");
}

// The bar's own window (control id 30000), wherever it floats; null when there is none.
HWND BarWindow()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND top, LPARAM param) -> BOOL {
            HWND bar = FindWindowExW(top, nullptr, nullptr, kTitle);
            if (bar && GetDlgCtrlID(bar) == IDD_MENUBAR)
                *reinterpret_cast<HWND*>(param) = bar;
            return *reinterpret_cast<HWND*>(param) == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class MenuBar : public testing::Test {
protected:
    void SetUp() override { tree_ = e2e::FreshTree(); }
    void TearDown() override
    {
        if (hostctl::IsRunning())
            hostctl::Stop();
    }

    std::wstring Cfg(const wchar_t* name) const { return tree_ + L"Cfg\\" + name; }
    void UseFixtureMenu() const { e2e::WriteGbkFile(Cfg(L"QxJGHT.mnu"), kFixtureMenu); }
    void Start() const { e2e::StartHostWithModule(kHostKey, tree_, 1); }

    std::wstring tree_;
};

TEST_F(MenuBar, FloatsJustBeyondTheRightScreenEdgeWithSevenButtonsAndItsTimer)
{
    Start();
    // Beside the scale bar along the bottom, the menu bar is the module's only bar.
    const std::vector<hostctl::BarInfo> bars = hostctl::VisibleBars();
    ASSERT_EQ(bars.size(), 2u);
    const auto menuBar = std::find_if(bars.begin(), bars.end(), [](const auto& b) { return b.title == kTitle; });
    ASSERT_NE(menuBar, bars.end());
    EXPECT_EQ(menuBar->side, L"float");
    EXPECT_EQ(menuBar->x, GetSystemMetrics(SM_CXSCREEN) + 10);
    EXPECT_EQ(menuBar->y, 0);
    EXPECT_EQ(menuBar->tooltips, (std::vector<std::wstring>{L"辅助功能", L"构件设计", L"专业绘图工具", L"通用绘图工具",
                                                           L"工具条组合", L"设置", L"退出澄岭结构快速设计"}));
    EXPECT_TRUE(HasBarTimer());

    HWND bar = BarWindow();
    ASSERT_TRUE(bar);
    std::vector<int> buttons;
    for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        if (id >= IDC_MENUBAR_EXIT && id <= IDC_MENUBAR_SETTINGS)  // the grip lines are -1
            buttons.push_back(id);
    }
    EXPECT_EQ(buttons, (std::vector<int>{30832, 30833, 30834, 30835, 30836, 30837, 30831}));
}

// Each drop-down button, found by its tooltip, drops group n - 1 of the shipped file.
TEST_F(MenuBar, EachButtonDropsItsGroupAndTheExitButtonLeaves)
{
    Start();
    const struct {
        const wchar_t* tooltip;
        const wchar_t* firstEntry;
    } cases[] = {
        {L"辅助功能", L"通用设置 >"},       {L"构件设计", L"混凝土构件设计 >"}, {L"专业绘图工具", L"轴线轴网 >"},
        {L"通用绘图工具", L"图线 >"},       {L"工具条组合", L"预设组合 >"},     {L"设置", L"演示 >"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(hostctl::PressBarButton(BarButton(c.tooltip))) << c.tooltip;
        const std::vector<std::wstring> lines = PopupLines();
        ASSERT_FALSE(lines.empty()) << c.tooltip;
        EXPECT_EQ(lines.front(), c.firstEntry) << c.tooltip;
    }

    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"退出澄岭结构快速设计")));
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03VK5QUIT ");
}

TEST_F(MenuBar, DropDownShowsIconsFromTheLibraryAndGreysDisabledEntries)
{
    UseFixtureMenu();
    Start();
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"辅助功能")));
    const std::vector<std::wstring> expected = {
        L"记事本 image",
        L"无图标",          // no bitmap of that name
        L"calc image",
        L"CALC image",      // the icon record is found by caption in any case
        L"----",
        L"子菜单 >",
        L"  同名 grey",     // third level, captioned like a "NULLCMD" record
        L"  文字处理 image",
        L"同名",            // second level: not greyed by caption
        L"禁用 grey",       // "~": disabled when the popup is updated
        L"甲",
        L"乙",
    };
    EXPECT_EQ(PopupLines(), expected);
}

TEST_F(MenuBar, AChosenEntrySendsItsCommandAfterTwoCancels)
{
    UseFixtureMenu();
    Start();
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"辅助功能")));
    EXPECT_FALSE(hostctl::ChoosePopupEntry(L"禁用"));  // grey: cannot be chosen
    ASSERT_TRUE(hostctl::ChoosePopupEntry(L"子菜单 > 文字处理"));
    hostctl::Pump();
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03QXWORD ");
    EXPECT_TRUE(hostctl::OpenPopupMenu().empty());
}

TEST_F(MenuBar, AGroupTheFileDoesNotHaveShowsNothing)
{
    UseFixtureMenu();
    Start();
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"构件设计")));
    EXPECT_TRUE(hostctl::OpenPopupMenu().empty());
}

TEST_F(MenuBar, WithoutTheMenuFileTheButtonsShowAndDropNothing)
{
    ASSERT_TRUE(DeleteFileW(Cfg(L"QxJGHT.mnu").c_str()));
    Start();
    EXPECT_NE(hostctl::Print(L"bars").find(kTitle), std::wstring::npos);
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"辅助功能")));
    EXPECT_TRUE(hostctl::OpenPopupMenu().empty());
}

TEST_F(MenuBar, WithoutTheIconLibraryEntriesAreShownPlain)
{
    UseFixtureMenu();
    ASSERT_TRUE(DeleteFileW(Cfg(L"Pictlib.dll").c_str()));
    Start();
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"辅助功能")));
    const std::vector<hostctl::PopupEntry> entries = hostctl::OpenPopupMenu();
    ASSERT_EQ(entries.size(), 12u);
    for (const hostctl::PopupEntry& e : entries)
        EXPECT_FALSE(e.image) << e.caption;
}

TEST_F(MenuBar, HidesWithTheLastDrawingAndShowsWithTheNext)
{
    Start();
    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::CloseDrawing();
    hostctl::Pump();
    EXPECT_NE(hostctl::Print(L"bars").find(kTitle), std::wstring::npos);  // one drawing is left

    hostctl::CloseDrawing();
    hostctl::Pump();
    EXPECT_EQ(hostctl::Print(L"bars").find(kTitle), std::wstring::npos);

    hostctl::NewDrawing();
    hostctl::Pump();
    EXPECT_NE(hostctl::Print(L"bars").find(kTitle), std::wstring::npos);
}

TEST_F(MenuBar, NothingOfTheBarIsLeftAfterUnload)
{
    Start();
    ASSERT_TRUE(BarWindow());
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"设置")));
    ASSERT_TRUE(hostctl::UnloadModule(e2e::ModuleFileIn(tree_)));
    hostctl::Pump();
    EXPECT_FALSE(BarWindow());
    EXPECT_FALSE(HasBarTimer());
    EXPECT_EQ(hostctl::Print(L"bars"), L"");
    EXPECT_TRUE(hostctl::OpenPopupMenu().empty());
}

// The bar is the first build after the module loads (start-up creates it before any drawing
// gets the pull-down), and its file's first command entry, "显示菜单条" in group 0, takes 2305.
TEST_F(MenuBar, TheFirstIdAfterLoadIs2305OnTheBarsFirstEntry)
{
    Start();
    HWND bar = BarWindow();
    ASSERT_TRUE(bar);
    const size_t sent = hostctl::SentStrings().size();
    SendMessageW(bar, WM_COMMAND, MAKEWPARAM(2305, 0), 0);
    ASSERT_EQ(hostctl::SentStrings().size(), sent + 1);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03VK5 ");
}

// Beyond 65,535 an id reaches the bar cut to its low 16 bits: 67,841 arrived as 2305 and
// ran group 0's first entry. Entries past the last id are grey and cannot be chosen.
TEST_F(MenuBar, AnEntryPastTheLastIdIsGreyAndRunsNothing)
{
    // Group 0 holds "VK5" (2305) and 65,535 more entries in submenus of 1000; group 1's
    // entry comes next, where id 67,841 would be.
    std::wstring text = L"[第零组]\nID_MAIN_VK5 [显示菜单条]VK5\n";
    for (int n = 1; n <= 65535; ++n) {
        if (n % 1000 == 1)
            text += L"[->块" + std::to_wstring(n / 1000) + L"]\n";
        text += L"F [填充" + std::to_wstring(n) + L"]FILL\n";
        if (n % 1000 == 0 || n == 65535)
            text += L"[<-]\n";
    }
    text += L"[第一组]\nOVER [越界]OVER\n";
    e2e::WriteGbkFile(Cfg(L"QxJGHT.mnu"), text);
    Start();
    ASSERT_TRUE(hostctl::PressBarButton(BarButton(L"辅助功能")));
    EXPECT_EQ(PopupLines(), std::vector<std::wstring>{L"越界 grey"});

    const size_t sent = hostctl::SentStrings().size();
    EXPECT_FALSE(hostctl::ChoosePopupEntry(L"越界"));
    hostctl::Pump();
    EXPECT_EQ(hostctl::SentStrings().size(), sent);
}

// Toolbar buttons run entries by name; no host command reaches that yet, so a bar of the
// module's parts runs in this process, beside the loaded module that lends it its resources.
TEST_F(MenuBar, RunByNameIgnoresLatinCaseAndRunsTheFirstMatch)
{
    UseFixtureMenu();
    Start();
    g_strModulePath = (tree_ + L"Sys\\").c_str();
    CreateMenuDlgBar();
    ASSERT_TRUE(g_pMenuDlgBar);

    EXPECT_EQ(g_pMenuDlgBar->RunMenuItem(L"Run"), 1);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03" L"FIRSTRUN ");
    EXPECT_EQ(g_pMenuDlgBar->RunMenuItem(L"id_aid_notepad"), 1);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03QXNOTEPAD ");
    const size_t sent = hostctl::SentStrings().size();
    EXPECT_EQ(g_pMenuDlgBar->RunMenuItem(L"NOSUCH"), 0);
    EXPECT_EQ(hostctl::SentStrings().size(), sent);

    DestroyMenuDlgBar();
    EXPECT_FALSE(g_pMenuDlgBar);
}

}  // namespace
