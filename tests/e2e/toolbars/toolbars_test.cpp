// The toolbars in a scripted host: the catalogue as built, what a press sends or loads,
// the presets, the layout file carried from one load to the next, the drop-down menus
// under toolbar buttons, and that nothing stays behind at unload.
#include "support.h"
#include "platform/framework/wfx.h"
#include "platform/host/arxhost.h"

#include "toolbars/catalogue.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-toolbars";
constexpr wchar_t kMenuBarTitle[] = L"澄岭结构快速设计";
constexpr wchar_t kScaleBarTitle[] = L"澄岭比例设置";

std::wstring Title(int toolbar)
{
    return CatalogueBars()[static_cast<size_t>(toolbar)].title;
}

std::vector<std::wstring> Captions(int toolbar)
{
    std::vector<std::wstring> captions;
    for (const CatalogueButton& b : ButtonsOf(toolbar))
        captions.push_back(b.caption);
    return captions;
}

// The visible toolbars by title (the menu bar and the scale bar left out).
std::map<std::wstring, hostctl::BarInfo> Bars()
{
    std::map<std::wstring, hostctl::BarInfo> bars;
    for (const hostctl::BarInfo& bar : hostctl::VisibleBars()) {
        if (bar.title != kMenuBarTitle && bar.title != kScaleBarTitle)
            bars[bar.title] = bar;
    }
    return bars;
}

// Titles of the toolbars docked at the top, left to right.
std::vector<std::wstring> TopRow()
{
    std::vector<hostctl::BarInfo> docked;
    for (const auto& [title, bar] : Bars()) {
        if (bar.side == L"top")
            docked.push_back(bar);
    }
    std::sort(docked.begin(), docked.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<std::wstring> titles;
    for (const auto& bar : docked)
        titles.push_back(bar.title);
    return titles;
}

class Toolbars : public testing::Test {
protected:
    void SetUp() override { tree_ = e2e::FreshTree(); }
    void TearDown() override
    {
        if (hostctl::IsRunning())
            hostctl::Stop();
    }

    // A host with one drawing; with the switch on, the toolbars are restored at load.
    void Start(bool toolbarsOn) const
    {
        e2e::RemoveWindowsIniFiles();
        RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
        if (toolbarsOn)
            WritePrivateProfileStringW(L"CurWorkSeting", L"CurToolBarShow", L"1", e2e::WindowsIni(L"QxJGHT.INI").c_str());
        hostctl::Options options;
        options.registryKey = kHostKey;
        hostctl::Start(options);
        hostctl::NewDrawing();
        Load();
    }
    void Load() const
    {
        hostctl::LoadModule(e2e::ModuleFileIn(tree_));
        hostctl::Pump();
    }
    void Unload() const
    {
        hostctl::UnloadModule(e2e::ModuleFileIn(tree_));
        hostctl::Pump();
    }
    std::wstring LayoutFile() const { return tree_ + L"Sys\\VK50.BAR"; }
    void WriteLayout(const std::string& text) const
    {
        HANDLE file = CreateFileW(LayoutFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
    }
    static std::wstring Switch() { return e2e::ReadIni(e2e::WindowsIni(L"QxJGHT.INI"), L"CurWorkSeting", L"CurToolBarShow"); }

    std::wstring tree_;
};

std::string Lines(int count, const std::string& line)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

// Every toolbar flagged on at its own place, under a layout number no preset has: the
// restore only shows them, all floating where the file says, nothing docked.
TEST_F(Toolbars, EveryToolbarIsBuiltFromTheCatalogueOnceAndAHandEditedLayoutOnlyShowsThem)
{
    std::string text;
    for (int k = 0; k < kBarCount; ++k)
        text += "1," + std::to_string(100 + 10 * k) + "," + std::to_string(50 + 5 * k) + "\r\n";
    WriteLayout(text + "7\r\n");
    Start(true);

    auto check = [](const char* when) {
        const auto bars = Bars();
        ASSERT_EQ(bars.size(), static_cast<size_t>(kBarCount - 1)) << when;  // 7 and 20 share a title
        for (int k = 0; k < kBarCount; ++k) {
            if (k == 7)
                continue;  // shares its title with 20, which is the one listed
            const auto found = bars.find(Title(k));
            ASSERT_NE(found, bars.end()) << when << " " << k;
            EXPECT_EQ(found->second.tooltips, Captions(k)) << when << " " << k;
        }
    };
    check("at load");
    // The window of a toolbar with n buttons is made from layout 30760 + n, its child id.
    for (int k = 0; k < kBarCount; ++k) {
        if (k == 7)
            continue;  // shares its title with 20
        HWND bar = e2e::BarDialog(Title(k));
        ASSERT_TRUE(bar) << k;
        EXPECT_EQ(GetDlgCtrlID(bar), 30760 + static_cast<int>(ButtonsOf(k).size())) << k;
    }
    for (int k : {0, 5, 32}) {
        const hostctl::BarInfo bar = Bars().at(Title(k));
        EXPECT_EQ(bar.side, L"float");
        EXPECT_EQ(bar.x, 100 + 10 * k);
        EXPECT_EQ(bar.y, 50 + 5 * k);
    }
    EXPECT_TRUE(TopRow().empty());

    // Commands that build toolbars, again and again: each toolbar is filled once.
    for (int round = 0; round < 2; ++round) {
        for (const wchar_t* command : {L"LTBGJ", L"LTBBAN", L"LTBCOM", L"QXBARPOS", L"LTBBL"})
            hostctl::Type(std::wstring(command) + L"\n");
        hostctl::Pump();
    }
    check("after the commands");
}

// The framework's idle pass greys the push buttons nobody serves; every button of the menu
// bar, the toolbars and the scale bar has an update handler that keeps it enabled.
TEST_F(Toolbars, TheIdlePassLeavesEveryButtonOfTheModulesBarsEnabled)
{
    Start(true);
    hostctl::Type(L"QXSETBARTY\n");  // a preset: a row of toolbars shown; the menu bar floats
    hostctl::Pump();
    std::map<std::wstring, int> buttons;  // by bar title
    for (CControlBar* bar : acedGetAcadFrame()->ControlBars()) {
        if (!(bar->GetStyle() & WS_VISIBLE))
            continue;
        for (HWND child = GetWindow(bar->m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            if (!(SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
                continue;
            ++buttons[bar->Title()];
            EXPECT_TRUE(IsWindowEnabled(child)) << bar->Title() << " #" << GetDlgCtrlID(child);
        }
    }
    EXPECT_EQ(buttons[kMenuBarTitle], 7);
    EXPECT_EQ(buttons[kScaleBarTitle], 8);
    EXPECT_GT(buttons.size(), 3u) << "toolbars shown too";
}

TEST_F(Toolbars, ACommandButtonLoadsItsServingModuleFirstAndSendsItsCommandWithTheBlank)
{
    Start(false);
    hostctl::Type(L"LTBZX\nLTBSPEC\n");
    hostctl::Pump();
    const std::wstring plotkit2 = tree_ + L"Sys\\plotkit2.arx";
    ASSERT_TRUE(hostctl::UnloadModule(plotkit2));
    hostctl::Pump();
    const size_t modules = hostctl::LoadedModules().size();

    // 专业绘图工具 names no serving module: nothing is loaded.
    ASSERT_TRUE(hostctl::PressBarButton(L"专业绘图工具 > slot 1"));
    EXPECT_EQ(hostctl::LoadedModules().size(), modules);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03QXPFZ ");

    // 轴线网工具 is served by plotkit2.arx, which is loaded before its command runs.
    const size_t before = hostctl::CommandLineHistory().size();
    ASSERT_TRUE(hostctl::PressBarButton(L"轴线网工具 > 画轴线"));
    hostctl::Pump();
    EXPECT_EQ(hostctl::LoadedModules().size(), modules + 1);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03LDAXE ");
    const std::vector<std::wstring> history = hostctl::CommandLineHistory();
    const std::vector<std::wstring> after(history.begin() + static_cast<std::ptrdiff_t>(before), history.end());
    auto line = [&](const wchar_t* text) {
        return std::find_if(after.begin(), after.end(),
                            [&](const std::wstring& l) { return l.find(text) != std::wstring::npos; });
    };
    const auto loaded = line(L"[Plotkit2] loaded");
    const auto ran = line(L"[Plotkit2] LDAXE");
    EXPECT_NE(loaded, after.end());
    EXPECT_NE(ran, after.end());
    EXPECT_LT(loaded - after.begin(), ran - after.begin());
}

TEST_F(Toolbars, AMenuItemButtonRunsItsEntryByNameAndAnUnknownNameDoesNothing)
{
    e2e::WriteGbkFile(tree_ + L"Cfg\\QxJGHT.mnu", L"[第零组]\nid_draw_geo [几何]LDGEO\n");
    Start(false);
    hostctl::Type(L"LTBJH\nLTBBAN\n");
    hostctl::Pump();

    ASSERT_TRUE(hostctl::PressBarButton(L"几何工具 > 几何图形绘制"));
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03LDGEO ");

    const size_t sent = hostctl::SentStrings().size();
    ASSERT_TRUE(hostctl::PressBarButton(L"楼板智能化设计 > 新建楼板设计"));
    EXPECT_EQ(hostctl::SentStrings().size(), sent);
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

// Each preset shows its group: toolbar 0 floats, the rest dock in order along the top.
TEST_F(Toolbars, EachPresetShowsItsGroupAndDocksItsChainAlongTheTop)
{
    Start(false);
    const struct {
        const wchar_t* command;
        std::vector<int> docked;
    } cases[] = {
        {L"QXSETBARTY", {1, 2, 3, 32}},      {L"QXSETBARGJ", {17, 18, 19, 32}},
        {L"QXSETBARPF", {21, 22, 23, 24, 32}}, {L"QXSETBARHT", {25, 26, 27, 28, 32}},
        {L"QXSETBARFH", {29, 30, 31, 4, 32}},
    };
    for (const auto& c : cases) {
        hostctl::Type(std::wstring(c.command) + L"\n");
        hostctl::Pump();
        std::vector<std::wstring> expected;
        for (int k : c.docked)
            expected.push_back(Title(k));
        EXPECT_EQ(TopRow(), expected) << c.command;
        const auto bars = Bars();
        EXPECT_EQ(bars.size(), c.docked.size() + 1) << c.command;
        ASSERT_TRUE(bars.count(Title(0))) << c.command;
        EXPECT_EQ(bars.at(Title(0)).side, L"float") << c.command;
        EXPECT_EQ(Switch(), L"1") << c.command;
    }
}

TEST_F(Toolbars, TheSlabToolbarOfTheMembersPresetComesBackFloatingAfterAReload)
{
    Start(false);
    hostctl::Type(L"QXSETBARGJ\n");
    hostctl::Pump();
    EXPECT_FALSE(Bars().count(Title(20)));
    Unload();
    Load();
    const auto bars = Bars();
    ASSERT_TRUE(bars.count(Title(20)));
    EXPECT_EQ(bars.at(Title(20)).side, L"float");
    EXPECT_EQ(bars.at(Title(20)).tooltips, Captions(20));
    EXPECT_EQ(TopRow(), (std::vector<std::wstring>{Title(17), Title(18), Title(19), Title(32)}));
}

TEST_F(Toolbars, HidingEverythingIsSavedAndTheNextLoadBuildsNoToolbar)
{
    Start(false);
    hostctl::Type(L"QXSETBARTY\nQXSETBAR8\n");
    hostctl::Pump();
    EXPECT_TRUE(Bars().empty());
    Unload();
    const std::string expected = Lines(kBarCount, "0,153,153") + "99\r\n";
    EXPECT_EQ(e2e::ReadFileText(LayoutFile()), std::wstring(expected.begin(), expected.end()));
    EXPECT_EQ(Switch(), L"0");
    Load();
    EXPECT_TRUE(Bars().empty());
    EXPECT_FALSE(e2e::BarDialog(Title(0)));
    EXPECT_FALSE(e2e::BarDialog(Title(32)));
}

// A layout file that cannot be opened for writing is left alone: the saved layout stays,
// and so does its read-only attribute.
TEST_F(Toolbars, AReadOnlyLayoutFileIsLeftAlone)
{
    const std::string saved = Lines(kBarCount, "0,153,153") + "99\r\n";
    WriteLayout(saved);
    ASSERT_TRUE(SetFileAttributesW(LayoutFile().c_str(), FILE_ATTRIBUTE_READONLY));
    Start(false);
    hostctl::Type(L"QXSETBARTY\n");
    hostctl::Pump();
    Unload();
    const DWORD attributes = GetFileAttributesW(LayoutFile().c_str());
    SetFileAttributesW(LayoutFile().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(e2e::ReadFileText(LayoutFile()), std::wstring(saved.begin(), saved.end()));
}

TEST_F(Toolbars, PositionsOffTheScreenArePulledBackInside)
{
    WriteLayout("1,0,-5\r\n1,5000,5000\r\n" + Lines(31, "0,153,153") + "7\r\n");
    Start(true);
    const auto bars = Bars();
    ASSERT_TRUE(bars.count(Title(0)) && bars.count(Title(1)));
    EXPECT_EQ(bars.at(Title(0)).x, 1);
    EXPECT_EQ(bars.at(Title(0)).y, 1);
    EXPECT_EQ(bars.at(Title(1)).x, GetSystemMetrics(SM_CXSCREEN) - 100);
    EXPECT_EQ(bars.at(Title(1)).y, GetSystemMetrics(SM_CYSCREEN) - 100);
}

TEST_F(Toolbars, ADraggedToolbarComesBackWhereItWasDropped)
{
    Start(false);
    hostctl::Type(L"QXSETBARTY\n");
    hostctl::Pump();
    ASSERT_TRUE(hostctl::DragBarTo(Title(0) + L" > 420,260"));
    Unload();
    EXPECT_EQ(e2e::ReadFileText(LayoutFile()).substr(0, 11), L"1,420,260\r\n");
    Load();
    const auto bars = Bars();
    ASSERT_TRUE(bars.count(Title(0)));
    EXPECT_EQ(bars.at(Title(0)).side, L"float");
    EXPECT_EQ(bars.at(Title(0)).x, 420);
    EXPECT_EQ(bars.at(Title(0)).y, 260);
}

// Ten lines: toolbars 10 to 32 and the layout line are missing. The layout reads as 99,
// so the restore hides everything; the missing toolbars keep the default place rather
// than the last line read.
TEST_F(Toolbars, AShortLayoutFileGivesDefaultsForWhatIsMissing)
{
    WriteLayout(Lines(10, "1,300,200"));
    Start(true);
    EXPECT_TRUE(Bars().empty());
    EXPECT_EQ(Switch(), L"0");

    hostctl::Type(L"LTBGJ\nLTBWZ\n");
    hostctl::Pump();
    const auto bars = Bars();
    ASSERT_TRUE(bars.count(Title(9)) && bars.count(Title(10)));
    EXPECT_EQ(bars.at(Title(9)).x, 300);   // line 10
    EXPECT_EQ(bars.at(Title(10)).x, 153);  // no line 11
    EXPECT_EQ(bars.at(Title(10)).y, 153);
}

// A toolbar menu command drops its submenu with its corner at the lower-left of the
// button that sends it; a button the toolbar does not have gives the screen's corner.
TEST_F(Toolbars, AToolbarMenuCommandDropsItsSubmenuUnderItsButton)
{
    Start(false);
    hostctl::Type(L"QXSETBARTY\n");
    hostctl::Pump();
    const struct {
        const wchar_t* press;  // a button, or a command typed when empty
        const wchar_t* command;
        int toolbar;
        int slot;  // -1: the toolbar has no such button
    } cases[] = {
        {L"辅助工具 > 辅助功能", L"", 0, 1},
        {L"通用绘图工具 > slot 3", L"", 3, 3},
        {L"", L"QXLBTOOL", 2, -1},
    };
    for (const auto& c : cases) {
        if (*c.press)
            ASSERT_TRUE(hostctl::PressBarButton(c.press)) << c.press;
        else
            hostctl::Type(std::wstring(c.command) + L"\n");
        hostctl::Pump();
        ASSERT_FALSE(hostctl::OpenPopupMenu().empty()) << c.press << c.command;
        POINT expected{0, 0};
        if (c.slot >= 0) {
            HWND bar = e2e::BarDialog(Title(c.toolbar));
            ASSERT_TRUE(bar);
            RECT rc{};
            GetWindowRect(GetDlgItem(bar, 30831 + c.slot), &rc);
            expected = {rc.left, rc.bottom};
        }
        const POINT at = hostctl::OpenPopupPoint();
        EXPECT_EQ(at.x, expected.x) << c.press << c.command;
        EXPECT_EQ(at.y, expected.y) << c.press << c.command;
    }
}

// While a modal dialog runs, the floating bars are disabled with the frame, also one floated
// meanwhile: a press on their buttons is refused and sends nothing. After the dialog they
// take presses again.
TEST_F(Toolbars, FloatingBarsTakeNoPressWhileAModalDialogRuns)
{
    Start(false);
    hostctl::Type(L"QXSETBARTY\n");
    hostctl::Pump();
    const std::wstring floating = Title(0) + L" > 通用设置";  // toolbar 0 floats, 1 is docked
    const std::wstring docked = Title(1) + L" > slot 0";
    auto menuBarEnabled = [] {
        for (const hostctl::BarInfo& bar : hostctl::VisibleBars()) {
            if (bar.title == kMenuBarTitle) {
                EXPECT_EQ(bar.side, L"float");
                return IsWindowEnabled(GetAncestor(e2e::BarDialog(kMenuBarTitle), GA_ROOT)) != FALSE;
            }
        }
        ADD_FAILURE() << "no menu bar";
        return false;
    };
    for (const wchar_t* command : {L"QXTIPDAY", L"A_VEXO"}) {
        SCOPED_TRACE(command);
        const size_t sent = hostctl::SentStrings().size();
        bool pressedFloating = true, pressedFloated = true, menuBar = true;
        hostctl::AnswerNextDialog([&](HWND) {
            pressedFloating = hostctl::PressBarButton(floating);
            menuBar = menuBarEnabled();
            ASSERT_TRUE(hostctl::DragBarTo(Title(1) + L" > 300,300"));
            pressedFloated = hostctl::PressBarButton(docked);
            hostctl::Pump();
        });
        hostctl::Type(std::wstring(command) + L"\n");
        hostctl::Pump();
        EXPECT_FALSE(pressedFloating);
        EXPECT_FALSE(pressedFloated);
        EXPECT_FALSE(menuBar);
        EXPECT_EQ(hostctl::SentStrings().size(), sent);

        EXPECT_TRUE(menuBarEnabled());
        ASSERT_TRUE(hostctl::PressBarButton(floating));
        EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03QXSHEZHI ");
        ASSERT_TRUE(hostctl::PressBarButton(docked));
        EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03QXHNTOOL ");
        hostctl::Type(L"QXSETBARTY\n");  // toolbar 1 docked again
        hostctl::Pump();
    }

    const std::wstring script = tree_ + L"press.scr";
    e2e::WriteGbkFile(script, L"QXTIPDAY\n@button " + floating + L"\n");
    std::wstring transcript;
    EXPECT_NE(hostctl::RunScript(script, transcript), 0);
    EXPECT_NE(transcript.find(L"press.scr:2: 没有可按的按钮 " + floating), std::wstring::npos) << transcript;
}

TEST_F(Toolbars, HiddenWithTheLastDrawingShownWithTheNextAndNothingLeftAtUnload)
{
    Start(false);
    hostctl::Type(L"QXSETBARPF\n");
    hostctl::Pump();
    const std::vector<std::wstring> row = TopRow();
    ASSERT_EQ(row.size(), 5u);

    hostctl::CloseDrawing();
    hostctl::Pump();
    EXPECT_TRUE(Bars().empty());
    hostctl::NewDrawing();
    hostctl::Pump();
    EXPECT_EQ(TopRow(), row);

    Unload();
    EXPECT_TRUE(Bars().empty());
    EXPECT_FALSE(e2e::BarDialog(Title(21)));
    EXPECT_EQ(e2e::CountContaining(hostctl::Leftovers(), L"Zembrika.arx"), 0);
}

}  // namespace
