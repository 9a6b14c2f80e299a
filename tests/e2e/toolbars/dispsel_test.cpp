// The toolbar selection dialog in a scripted host: its check marks show and hide the
// toolbars at once, "全选" switches all of them, and the marks follow the presets.
#include "support.h"

#include "toolbars/catalogue.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-dispsel";
constexpr wchar_t kDialogTitle[] = L"工具条状态设置";
constexpr wchar_t kMenuBarTitle[] = L"澄岭结构快速设计";
constexpr wchar_t kScaleBarTitle[] = L"澄岭比例设置";
// Control id of the dialog's select-all button, looked up by ClickSelectAll.
constexpr int kSelectAll = 31500;

std::wstring Title(int toolbar)
{
    return CatalogueBars()[static_cast<size_t>(toolbar)].title;
}

// Titles of the visible toolbars (the menu bar and the scale bar left out).
std::set<std::wstring> Shown()
{
    // A set, so comparisons ignore docking order and position.
    std::set<std::wstring> titles;
    for (const hostctl::BarInfo& bar : hostctl::VisibleBars()) {
        if (bar.title != kMenuBarTitle && bar.title != kScaleBarTitle)
            titles.insert(bar.title);
    }
    return titles;
}

std::set<std::wstring> Titles(std::initializer_list<int> toolbars)
{
    std::set<std::wstring> titles;
    for (int k : toolbars)
        titles.insert(Title(k));
    return titles;
}

// The dialog's text for a row: "table: <row> | <label> | <mark>".
std::wstring Row(int row)
{
    const std::wstring table = hostctl::Print(std::wstring(L"table ") + kDialogTitle);
    // The " | " after the number keeps row 1 from matching row 10 to 19, because "table: 1 | "
    // differs from "table: 11 | ".
    const std::wstring head = L"table: " + std::to_wstring(row) + L" | ";
    const size_t at = table.find(head);
    // If the row is the last line with no newline after it, find returns npos and substr runs to
    // the end of the text.
    return at == std::wstring::npos ? L"" : table.substr(at, table.find(L'\n', at) - at);
}

class SelectionDialog : public testing::Test {
protected:
    void SetUp() override
    {
        tree_ = e2e::FreshTree();
        e2e::RemoveWindowsIniFiles();
        RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
        // Written after the files are removed, so the module finds the switch on at load and
        // restores toolbars.
        WritePrivateProfileStringW(L"CurWorkSeting", L"CurToolBarShow", L"1", e2e::WindowsIni(L"QxJGHT.INI").c_str());
        hostctl::Options options;
        options.registryKey = kHostKey;
        hostctl::Start(options);
        hostctl::NewDrawing();
        hostctl::LoadModule(e2e::ModuleFileIn(tree_));
        hostctl::Pump();
        // Applies a preset so every test starts with toolbars 0 to 3 and 32 shown, as the first
        // test asserts.
        Run(L"QXSETBARTY");
    }
    void TearDown() override { hostctl::Stop(); }

    static void Run(const wchar_t* command)
    {
        // A blank ends the typed command, and the pump lets it run before the next check.
        hostctl::Type(std::wstring(command) + L" ");
        hostctl::Pump();
    }
    // Looks up the dialog as a top-level window by its title alone.
    static HWND Dialog() { return FindWindowW(nullptr, kDialogTitle); }
    static void ClickSelectAll()
    {
        SendMessageW(GetDlgItem(Dialog(), kSelectAll), BM_CLICK, 0, 0);
        hostctl::Pump();
    }

    std::wstring tree_;
};

TEST_F(SelectionDialog, OpensOverEveryToolbarBuiltWithTheShownOnesTicked)
{
    ASSERT_EQ(Shown(), Titles({0, 1, 2, 3, 32}));
    Run(L"QXSETBAR");
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Dialog()));
    EXPECT_EQ(Row(1), L"table: 1 | 辅助工具 | √");
    EXPECT_EQ(Row(8), L"table: 8 | 钢筋工具 | □");
    EXPECT_EQ(Row(31), L"table: 31 | 图层2 | √");
    // Row 32 has an empty label and mark because the table holds fewer rows than there are
    // toolbars.
    EXPECT_EQ(Row(32), L"table: 32 |   |  ");
    EXPECT_EQ(Shown(), Titles({0, 1, 2, 3, 32})) << "the first opening docks the current preset again";
}

TEST_F(SelectionDialog, ATickShowsItsToolbarAtOnceAndAnUntickHidesIt)
{
    Run(L"QXSETBAR");
    // Clicks the mark cell of row 8; the assertions below show that this row governs toolbar 9.
    ASSERT_TRUE(hostctl::EditTableCell(std::wstring(kDialogTitle) + L" > 8,2 click"));
    EXPECT_EQ(Row(8), L"table: 8 | 钢筋工具 | √");
    EXPECT_TRUE(Shown().count(Title(9)));
    ASSERT_TRUE(hostctl::EditTableCell(std::wstring(kDialogTitle) + L" > 8,2 click"));
    EXPECT_FALSE(Shown().count(Title(9)));
    ASSERT_TRUE(hostctl::EditTableCell(std::wstring(kDialogTitle) + L" > 1,2 click"));
    EXPECT_FALSE(Shown().count(Title(0)));
}

TEST_F(SelectionDialog, SelectAllSwitchesEveryToolbarIncludingThoseWithoutARow)
{
    Run(L"QXSETBAR");
    ClickSelectAll();
    std::set<std::wstring> all;
    for (int k = 0; k < kBarCount; ++k)
        all.insert(Title(k));
    // Select-all is checked against every catalogue toolbar, including those without a row.
    EXPECT_EQ(Shown(), all) << "toolbars 7 and 20 have no row and still come";
    EXPECT_EQ(Row(8), L"table: 8 | 钢筋工具 | √");
    ClickSelectAll();
    // A second click clears every toolbar, so select-all toggles.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Row(1), L"table: 1 | 辅助工具 | □");
}

TEST_F(SelectionDialog, ThePresetsMoveTheCheckMarksWhileItIsOpen)
{
    Run(L"QXSETBAR");
    Run(L"QXSETBARGJ");
    EXPECT_EQ(Row(17), L"table: 17 | 砼结构2 | √");
    EXPECT_EQ(Row(2), L"table: 2 | 构件设计 | □");
    Run(L"QXSETBAR8");
    EXPECT_EQ(Row(1), L"table: 1 | 辅助工具 | □");
    EXPECT_TRUE(Shown().empty());

    // Closed and opened again: the marks are the show flags of now.
    SendMessageW(Dialog(), WM_CLOSE, 0, 0);
    hostctl::Pump();
    EXPECT_FALSE(IsWindowVisible(Dialog()));
    Run(L"QXSETBARPF");
    Run(L"QXSETBAR");
    EXPECT_TRUE(IsWindowVisible(Dialog()));
    EXPECT_EQ(Row(21), L"table: 21 | 平法柱2 | √");
}

TEST_F(SelectionDialog, AFirstOpeningAfterEverythingWasHiddenHidesEverythingAgain)
{
    Run(L"QXSETBAR8");
    Run(L"QXSETBAR");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Row(1), L"table: 1 | 辅助工具 | □");
    // Hiding everything also writes the show switch as "0" to the settings file.
    EXPECT_EQ(e2e::ReadIni(e2e::WindowsIni(L"QxJGHT.INI"), L"CurWorkSeting", L"CurToolBarShow"), L"0");
}

TEST_F(SelectionDialog, TheDialogGoesWithTheModule)
{
    Run(L"QXSETBAR");
    hostctl::UnloadModule(e2e::ModuleFileIn(tree_));
    hostctl::Pump();
    EXPECT_EQ(Dialog(), nullptr);
    // Unloading must remove every window and resource the module created; any leftover line naming
    // the module fails the test.
    for (const std::wstring& line : hostctl::Leftovers())
        EXPECT_FALSE(line.starts_with(L"Zembrika.arx")) << line;
}

}  // namespace
