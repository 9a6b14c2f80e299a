// XD_PMCD and the screen-menu module: the start-up show, the toggle, the report
// without the module, and the menu leaving with the base module.
#include "fixture.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace companions_e2e;

namespace {

// The exact text of each box the test expects while the menu module is absent; the leading newline
// is part of the comparison.
constexpr wchar_t kNotLoaded[] = L"\n检查工具栏菜单模块（QxAcadMenuTool.ARX）是否加载？";
// The show call is matched as the start of a longer line that goes on with the two quoted file
// paths, while the hide call is counted as a whole line.
constexpr wchar_t kShowCall[] = L"[QxAcadMenuTool] I_QxAcadShowMenuTool 3 ";
constexpr wchar_t kHideCall[] = L"[QxAcadMenuTool] I_QxAcadHideMenuTool 3 \"\"";

HWND ScreenMenuWindow()
{
    // A window that exists but is hidden counts as absent, so the hide step can be checked by
    // expecting nullptr.
    HWND window = FindWindowW(nullptr, L"屏幕菜单");
    return window && IsWindowVisible(window) ? window : nullptr;
}

void RunXdPmcd()
{
    hostctl::Type(L"XD_PMCD ");
    hostctl::Pump();
}

int Count(const std::wstring& text)
{
    return e2e::CountContaining(hostctl::CommandLineHistory(), text);
}

using ScreenMenu = CompanionsTest;

TEST_F(ScreenMenu, WithoutTheModuleOnlyTheQuestionIsShownThenEachRunToggles)
{
    // Renamed rather than deleted so the same file can be loaded by path later; each test gets its
    // own tree, so no other test sees the rename.
    fs::rename(Sys() + L"QxAcadMenuTool.arx", Sys() + L"QxAcadMenuTool.off");
    Start();  // start-up runs XD_PMCD once
    RunXdPmcd();
    const auto boxes = hostctl::MessageBoxes();
    // Two boxes: one from the run at start-up and one from the explicit run.
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes)
        EXPECT_EQ(box.text, kNotLoaded);
    EXPECT_EQ(Count(L"[QxAcadMenuTool]"), 0);
    EXPECT_EQ(ScreenMenuWindow(), nullptr);

    ASSERT_TRUE(hostctl::LoadModule(Sys() + L"QxAcadMenuTool.off"));
    RunXdPmcd();
    // The show call prints the Cfg folder in the form Doubled gives, so the expected line is built
    // the same way.
    const std::wstring cfg = e2e::Doubled(Sys() + L"..\\Cfg\\");
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(),
                              std::wstring(kShowCall) + L"\"" + cfg + L"QxJGScr0.mnu\" \"" + cfg + L"Pictlib.DLL\""));
    EXPECT_NE(ScreenMenuWindow(), nullptr);

    RunXdPmcd();
    // A second run after a show hides the menu, and the third run shows it again, making two show
    // calls in all.
    EXPECT_EQ(Count(kHideCall), 1);
    EXPECT_EQ(ScreenMenuWindow(), nullptr);

    RunXdPmcd();
    EXPECT_EQ(Count(kShowCall), 2);
    EXPECT_NE(ScreenMenuWindow(), nullptr);
    // Still two: once the menu module is loaded, the runs add no message box.
    EXPECT_EQ(hostctl::MessageBoxes().size(), 2u);
}

TEST_F(ScreenMenu, ShowsTheMenuFileAtStartUpAndLeavesWithTheModule)
{
    Start();
    HWND menu = ScreenMenuWindow();
    ASSERT_NE(menu, nullptr);
    // The first page of QxJGScr0.mnu, read in the toolbox's code page.
    EXPECT_EQ(SendMessageW(menu, LB_GETCOUNT, 0, 0), 9);
    wchar_t first[64] = {};
    SendMessageW(menu, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, L"澄岭结构");

    // Unloading only the base module must also take away the menu window and the menu module.
    ASSERT_TRUE(hostctl::UnloadModule(e2e::ModuleFileIn(tree_)));
    hostctl::Pump();
    EXPECT_EQ(ScreenMenuWindow(), nullptr);
    EXPECT_FALSE(e2e::Contains(hostctl::LoadedModules(), L"QxAcadMenuTool.arx"));
}

}  // namespace
