// The scale bar in a scripted host: where it sits and what it starts with, the feed by
// button and hot keys (and during an array command), the scale set in its cell or from
// another module, the input modes and their value lists, the drawing's style lists,
// the buttons beside them, showing and hiding, and that nothing stays after unload.
#include "support.h"

#include "platform/maker/EasyTableMsg.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-scalebar";
constexpr wchar_t kTitle[] = L"澄岭比例设置";
constexpr UINT kFeed = 30831, kDimManager = 30832, kTextManager = 30833, kNextDrawing = 30834, kOnline = 32001;
constexpr UINT kScaleTable = 30909, kInputTable = 30902, kDimList = 30903, kTextList = 30904;
constexpr UINT kModeLength = 30905, kModeOffset = 30906, kModePolar = 30907;

// Three dimension styles, the current one named in another case; a shape-file text style.
const char kStylesDxf[] =
    "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$DIMSTYLE\r\n  2\r\niso-25\r\n"
    "  9\r\n$TEXTSTYLE\r\n  7\r\nhz\r\n  0\r\nENDSEC\r\n"
    "  0\r\nSECTION\r\n  2\r\nTABLES\r\n"
    "  0\r\nTABLE\r\n  2\r\nSTYLE\r\n"
    "  0\r\nSTYLE\r\n  2\r\nStandard\r\n 70\r\n     0\r\n  3\r\ntxt\r\n"
    "  0\r\nSTYLE\r\n  2\r\nSYMB\r\n 70\r\n     1\r\n  3\r\nsymb.shx\r\n"
    "  0\r\nSTYLE\r\n  2\r\nHZ\r\n 70\r\n     0\r\n  3\r\nhztxt.shx\r\n"
    "  0\r\nENDTAB\r\n"
    "  0\r\nTABLE\r\n  2\r\nDIMSTYLE\r\n"
    "  0\r\nDIMSTYLE\r\n  2\r\nStandard\r\n 70\r\n     0\r\n"
    "  0\r\nDIMSTYLE\r\n  2\r\n\xE7\xBB\x93\xE6\x9E\x84" "50\r\n 70\r\n     0\r\n"  // 结构50
    "  0\r\nDIMSTYLE\r\n  2\r\nISO-25\r\n 70\r\n     0\r\n"
    "  0\r\nENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";

// The bar's own window, docked or floating; null when there is none.
HWND Bar()
{
    return e2e::BarDialog(kTitle);
}

std::wstring Text(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring Caption()
{
    return Text(GetDlgItem(Bar(), kFeed));
}

std::wstring CellText(UINT table, int row, int col)
{
    wchar_t text[128] = {};
    SendMessageW(GetDlgItem(Bar(), static_cast<int>(table)), ETM_GETCELLTEXT, MAKEWPARAM(row, col),
                 reinterpret_cast<LPARAM>(text));
    return text;
}

// A press of a control of the bar, as its click notifies the bar.
void Press(UINT id)
{
    HWND bar = Bar();
    SendMessageW(bar, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(bar, static_cast<int>(id))));
    hostctl::Pump();
}

bool EditCell(UINT table, const std::wstring& what)
{
    const bool done = hostctl::EditTableCell(std::wstring(kTitle) + L" > #" + std::to_wstring(table) + L" > " + what);
    hostctl::Pump();
    return done;
}

struct ListState {
    std::vector<std::wstring> items;
    int selected;
    bool operator==(const ListState&) const = default;
};

ListState List(UINT id)
{
    HWND list = GetDlgItem(Bar(), static_cast<int>(id));
    ListState state{{}, static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0))};
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        state.items.emplace_back(text);
    }
    return state;
}

// The user picks item `index` of a list, or clicks into it (focus).
void Notify(UINT id, WORD code, int index = -1)
{
    HWND list = GetDlgItem(Bar(), static_cast<int>(id));
    if (index >= 0)
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(Bar(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(list));
    hostctl::Pump();
}

bool BarShown()
{
    for (const hostctl::BarInfo& bar : hostctl::VisibleBars()) {
        if (bar.title == kTitle)
            return true;
    }
    return false;
}

class ScaleBar : public testing::Test {
protected:
    void SetUp() override { tree_ = e2e::FreshTree(); }
    void TearDown() override
    {
        if (hostctl::IsRunning())
            hostctl::Stop();
    }

    void Start(int drawings = 1, const wchar_t* scrMenuType = nullptr) const
    {
        e2e::RemoveWindowsIniFiles();
        if (scrMenuType)
            WritePrivateProfileStringW(L"CurWorkSeting", L"CurScrMenuType", scrMenuType, e2e::WindowsIni(L"QxJGHT.INI").c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
        hostctl::Options options;
        options.registryKey = kHostKey;
        hostctl::Start(options);
        for (int i = 0; i < drawings; ++i)
            hostctl::NewDrawing();
        hostctl::LoadModule(e2e::ModuleFileIn(tree_));
        hostctl::Pump();
    }

    // Another module sets the scale through the export.
    static void SetCurBiLi(int n)
    {
        using Fn = void (*)(int);
        auto fn = reinterpret_cast<Fn>(GetProcAddress(GetModuleHandleW(L"Zembrika.arx"), "SetCurBiLi"));
        ASSERT_NE(fn, nullptr);
        fn(n);
        hostctl::Pump();
    }

    std::wstring StylesDrawing() const
    {
        const std::wstring path = tree_ + L"styles.dxf";
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, kStylesDxf, sizeof(kStylesDxf) - 1, &written, nullptr);
        CloseHandle(file);
        return path;
    }

    std::wstring tree_;
};

TEST_F(ScaleBar, StartsDockedAtTheBottomAtOneToFiftyWithBothHotKeys)
{
    Start();
    const std::vector<hostctl::BarInfo> bars = hostctl::VisibleBars();
    const auto bar = std::find_if(bars.begin(), bars.end(), [](const auto& b) { return b.title == kTitle; });
    ASSERT_NE(bar, bars.end());
    EXPECT_EQ(bar->side, L"bottom");
    EXPECT_EQ(bar->tooltips.front(), L"澄岭结构工具箱乐园");
    EXPECT_EQ(CellText(kScaleTable, 1, 2), L"50");
    EXPECT_EQ(CellText(kInputTable, 1, 2), L"800.00");
    EXPECT_EQ(CellText(kInputTable, 1, 3), L"600.00");
    EXPECT_EQ(Caption(), L"@1600.00,1200.00 ");
    const std::vector<std::wstring> hotKeys = hostctl::HotKeys();
    EXPECT_TRUE(e2e::Contains(hotKeys, L"register 5393 6 90"));   // Ctrl+Shift+Z
    EXPECT_TRUE(e2e::Contains(hotKeys, L"register 5394 6 122"));  // Ctrl+Shift+F11
}

TEST_F(ScaleBar, ScreenMenuTypeOneStartsTheBarHidden)
{
    struct Case {
        const wchar_t* value;
        bool shown;
    };
    for (const Case& c : {Case{L"1", false}, Case{L"0", true}, Case{L"2", true}, Case{nullptr, true}}) {
        Start(1, c.value);
        EXPECT_EQ(BarShown(), c.shown) << (c.value ? c.value : L"(none)");
        hostctl::Stop();
    }
}

TEST_F(ScaleBar, WithTheOtherScreenMenuLtbblLeavesTheBarAsItIsAndShowblbarShowsIt)
{
    Start(1, L"1");
    hostctl::Type(L"LTBBL\n");
    hostctl::Pump();
    EXPECT_FALSE(BarShown());
    hostctl::Type(L"SHOWBLBAR\n");
    hostctl::Pump();
    EXPECT_TRUE(BarShown());
}

TEST_F(ScaleBar, ButtonAndBothHotKeysFeedAndAnArrayCommandGetsNoTrailingBlank)
{
    Start();
    Press(kFeed);
    PostMessageW(Bar(), WM_HOTKEY, 5393, 0);
    PostMessageW(Bar(), WM_HOTKEY, 5394, 0);
    hostctl::Pump();
    EXPECT_EQ(hostctl::TypedInputs(), std::vector<std::wstring>(3, L"@1600.00,1200.00 "));

    hostctl::Type(L"ARRAY\n");
    hostctl::Pump();
    ASSERT_EQ(hostctl::ActiveCommand(), L"ARRAY");
    Press(kFeed);
    EXPECT_EQ(hostctl::TypedInputs().back(), L"@1600.00,1200.00");
    // Length mode without its blank is fed as it is.
    Press(kModeLength);
    ASSERT_TRUE(EditCell(kInputTable, L"1,3 click"));
    Press(kFeed);
    EXPECT_EQ(hostctl::TypedInputs().back(), L"1600.00");
}

// A cell's hint shows while the mouse is over the cell, and goes when the mouse moves on
// to the feed button, as a script's mouse moves too.
TEST_F(ScaleBar, ACellsHintGoesWhenTheMouseMovesOnToTheFeedButton)
{
    Start();
    const std::wstring table = std::wstring(L"table ") + kTitle + L" > #" + std::to_wstring(kInputTable);
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 1200"));
    EXPECT_NE(hostctl::Print(table).find(L"hint 【提示】"), std::wstring::npos) << hostctl::Print(table);
    ASSERT_TRUE(hostctl::PressBarButton(std::wstring(kTitle) + L" > #" + std::to_wstring(kFeed)));
    hostctl::Pump();
    EXPECT_EQ(hostctl::Print(table).find(L"hint"), std::wstring::npos) << hostctl::Print(table);
    EXPECT_EQ(hostctl::TypedInputs().back(), L"@2400.00,1200.00 ");
}

TEST_F(ScaleBar, AScalePickedInTheCellReachesPlotkitOnceAndOneSetFromOutsideDoesNot)
{
    Start();
    ASSERT_TRUE(EditCell(kScaleTable, L"1,2 pick 125"));
    EXPECT_EQ(Caption(), L"@640.00,480.00 ");
    EXPECT_EQ(e2e::CountContaining(hostctl::CommandLineHistory(), L"SetDrawBiLi"), 1);
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[Plotkit] SetDrawBiLi 125"));

    SetCurBiLi(20);
    EXPECT_EQ(CellText(kScaleTable, 1, 2), L"20");
    EXPECT_EQ(Caption(), L"@4000.00,3000.00 ");
    EXPECT_EQ(e2e::CountContaining(hostctl::CommandLineHistory(), L"SetDrawBiLi"), 1);

    // Outside 1 to 100000 the cell keeps its value.
    for (const wchar_t* typed : {L"0", L"200000"}) {
        EditCell(kScaleTable, std::wstring(L"1,2 type ") + typed);
        EXPECT_EQ(CellText(kScaleTable, 1, 2), L"20") << typed;
    }
    EXPECT_EQ(e2e::CountContaining(hostctl::CommandLineHistory(), L"SetDrawBiLi"), 1);
}

TEST_F(ScaleBar, ScaleZeroFromOutsideShowsWhyAndFeedsNothing)
{
    Start();
    SetCurBiLi(0);
    EXPECT_EQ(CellText(kScaleTable, 1, 2), L"0");  // kept as given
    EXPECT_EQ(Caption(), L"比例1:0无效");
    Press(kFeed);
    PostMessageW(Bar(), WM_HOTKEY, 5393, 0);
    hostctl::Pump();
    EXPECT_TRUE(hostctl::TypedInputs().empty());

    SetCurBiLi(100);
    EXPECT_EQ(Caption(), L"@800.00,600.00 ");
}

// No "inf" reaches the command line: a product beyond single precision feeds nothing
// and the button says why; a value beyond single precision is refused by its cell.
TEST_F(ScaleBar, HugeValuesFeedNothingAndValuesBeyondAFloatAreRefused)
{
    Start();
    constexpr wchar_t kTooLarge[] = L"换算值超出范围";
    auto feedAll = [] {
        Press(kFeed);
        PostMessageW(Bar(), WM_HOTKEY, 5393, 0);
        hostctl::Pump();
    };
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 2e38"));  // 1:50 doubles it
    EXPECT_EQ(Caption(), kTooLarge);
    feedAll();
    EXPECT_TRUE(hostctl::TypedInputs().empty());

    EditCell(kInputTable, L"1,2 type 1e39");
    EXPECT_EQ(CellText(kInputTable, 1, 2), L"199999993605713849301312521538346418176.00");
    EXPECT_NE(hostctl::Print(L"table 澄岭比例设置 > #30902").find(L"hint 请输入 -3.40282e+38 到 3.40282e+38 之间的数值"),
              std::wstring::npos);
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 800"));
    EXPECT_EQ(Caption(), L"@1600.00,1200.00 ");

    // At 1:1 a length is multiplied by 100.
    SetCurBiLi(1);
    Press(kModeLength);
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 1e37"));
    EXPECT_EQ(Caption(), kTooLarge);
    feedAll();
    EXPECT_TRUE(hostctl::TypedInputs().empty());
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 3e36"));
    feedAll();
    EXPECT_EQ(hostctl::TypedInputs(), std::vector<std::wstring>(2, L"300000000549775575777803994281145270272.00 "));
}

// The limits themselves are accepted, values just beyond them refused.
TEST_F(ScaleBar, ScaleAndAngleLimitsAreInclusive)
{
    Start();
    Press(kModePolar);
    struct Case {
        UINT table;
        int col;
        const wchar_t* typed;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {kScaleTable, 2, L"100000", L"100000"}, {kScaleTable, 2, L"100001", L"100000"},
        {kScaleTable, 2, L"1", L"1"},           {kScaleTable, 2, L"0", L"1"},
        {kInputTable, 3, L"360", L"360.00"},    {kInputTable, 3, L"360.01", L"360.00"},
        {kInputTable, 3, L"-360", L"-360.00"},  {kInputTable, 3, L"-360.01", L"-360.00"},
    };
    for (const Case& c : cases) {
        EditCell(c.table, L"1," + std::to_wstring(c.col) + L" type " + c.typed);
        EXPECT_EQ(CellText(c.table, 1, c.col), c.shown) << c.typed;
    }
    EXPECT_EQ(Caption(), L"@80000.00<-360.00 ");  // 1:1, the last angle accepted
}

TEST_F(ScaleBar, ModesShowTheirCellsAndTheAngleStaysWithinItsLimits)
{
    Start();
    Press(kModePolar);
    EXPECT_EQ(CellText(kInputTable, 1, 3), L"30.00");
    EXPECT_EQ(Caption(), L"@1600.00<30.00 ");
    EditCell(kInputTable, L"1,3 type 400");
    EXPECT_EQ(Caption(), L"@1600.00<30.00 ");
    ASSERT_TRUE(EditCell(kInputTable, L"1,3 type -360"));
    EXPECT_EQ(Caption(), L"@1600.00<-360.00 ");

    Press(kModeLength);
    EXPECT_EQ(CellText(kInputTable, 1, 2), L"800.00");  // the length cell, not the spare text
    EXPECT_EQ(CellText(kInputTable, 1, 3), L"+回车");
    EXPECT_EQ(Caption(), L"1600.00 ");
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 12.5"));
    EXPECT_EQ(Caption(), L"25.00 ");  // the value is kept across modes
    Press(kModeOffset);
    EXPECT_EQ(Caption(), L"@25.00,1200.00 ");
}

TEST_F(ScaleBar, CommonValuesAreChosenWhenTheTableIsFilledAndKeptUntilTheNextModeSwitch)
{
    Start();
    struct Case {
        const wchar_t* value;
        const wchar_t* offered;
        const wchar_t* notOffered;
    };
    for (const Case& c : {Case{L"2", L"5.0", L"200"}, Case{L"100", L"200", L"2000"}, Case{L"1000", L"2000", L"10000"},
                          Case{L"1000.5", L"10000", L"0.1"}}) {
        for (const wchar_t* item : {c.offered, c.notOffered}) {
            ASSERT_TRUE(EditCell(kInputTable, std::wstring(L"1,2 type ") + c.value));
            Press(kModeOffset);  // fills the table again
            EXPECT_EQ(EditCell(kInputTable, std::wstring(L"1,2 pick ") + item), item == c.offered)
                << c.value << " " << item;
        }
    }
    // A new value keeps the list of the old one until the table is filled again.
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 800"));
    Press(kModeOffset);
    ASSERT_TRUE(EditCell(kInputTable, L"1,2 type 5"));
    EXPECT_TRUE(EditCell(kInputTable, L"1,2 pick 2000"));
}

TEST_F(ScaleBar, WithoutADrawingViewTheFeedDoesNothingButModesStillSwitch)
{
    Start();
    ASSERT_TRUE(hostctl::CloseDrawing());
    hostctl::Pump();
    Press(kFeed);
    PostMessageW(Bar(), WM_HOTKEY, 5393, 0);
    hostctl::Pump();
    EXPECT_TRUE(hostctl::TypedInputs().empty());
    Press(kModePolar);
    EXPECT_EQ(Caption(), L"@1600.00<30.00 ");
}

TEST_F(ScaleBar, StyleListsShowTheDrawingsStylesAndAPickMakesOneCurrent)
{
    Start(0);
    ASSERT_TRUE(hostctl::OpenDrawing(StylesDrawing()));
    hostctl::Pump();
    // The current style matched without regard to case; the shape-file style left out.
    EXPECT_EQ(List(kDimList), (ListState{{L"Standard", L"结构50", L"ISO-25"}, 2}));
    EXPECT_EQ(List(kTextList), (ListState{{L"Standard", L"HZ"}, 1}));
    EXPECT_EQ(hostctl::OpenDatabaseObjects(), 0);

    // A pick during another command cancels it first.
    hostctl::Type(L"LINE\n0,0\n");
    hostctl::Pump();
    ASSERT_EQ(hostctl::ActiveCommand(), L"LINE");
    Notify(kDimList, CBN_SELCHANGE, 1);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03-dimstyle\nr\n结构50\n");
    EXPECT_EQ(hostctl::GetVariable(L"DIMSTYLE"), L"结构50");
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
    Notify(kTextList, CBN_SELCHANGE, 0);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03textstyle\nStandard\n");
    EXPECT_EQ(hostctl::GetVariable(L"TEXTSTYLE"), L"Standard");

    // A new drawing brings its own styles; back in the first, a click into a list
    // shows that drawing's styles again.
    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::Pump();
    EXPECT_EQ(List(kDimList), (ListState{{L"ISO-25", L"Standard"}, 0}));
    ASSERT_TRUE(hostctl::SwitchDrawing(0));
    Notify(kDimList, CBN_SETFOCUS);
    EXPECT_EQ(List(kDimList), (ListState{{L"Standard", L"结构50", L"ISO-25"}, 1}));
    EXPECT_EQ(hostctl::OpenDatabaseObjects(), 0);
}

// Picked as a user picks (hostctl::PickListEntry): the click's focus fills the list
// from the drawing current now, so a style of that drawing can be picked although the
// list still showed another drawing's.
TEST_F(ScaleBar, APickedStyleComesFromTheDrawingCurrentAtTheClick)
{
    Start(0);
    ASSERT_TRUE(hostctl::OpenDrawing(StylesDrawing()));
    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::Pump();
    ASSERT_TRUE(hostctl::SwitchDrawing(0));
    EXPECT_EQ(List(kDimList).items, (std::vector<std::wstring>{L"ISO-25", L"Standard"}));

    const std::wstring dimList = std::wstring(kTitle) + L" > #" + std::to_wstring(kDimList);
    ASSERT_TRUE(hostctl::PickListEntry(dimList + L" > 结构50"));
    hostctl::Pump();
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03-dimstyle\nr\n结构50\n");
    EXPECT_EQ(hostctl::GetVariable(L"DIMSTYLE"), L"结构50");
    EXPECT_EQ(hostctl::ListOf(dimList)->selected, 1);

    const size_t sent = hostctl::SentStrings().size();
    EXPECT_FALSE(hostctl::PickListEntry(dimList + L" > 没有的样式"));
    hostctl::Type(L"HIDEBLBAR\n");
    hostctl::Pump();
    EXPECT_FALSE(hostctl::PickListEntry(dimList + L" > Standard"));  // no click reaches a hidden bar
    EXPECT_EQ(hostctl::SentStrings().size(), sent);
}

TEST_F(ScaleBar, ManagerButtonsTypeTheirCommandsAndTheSwitchActivatesTheNextDrawing)
{
    Start(2);
    Press(kDimManager);
    Press(kTextManager);
    EXPECT_EQ(hostctl::TypedInputs(), (std::vector<std::wstring>{L"_DDIM ", L"STYLE "}));
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[对话框] 标注样式管理器"));
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[对话框] 文字样式管理器"));

    const std::wstring before = hostctl::GetVariable(L"DWGNAME");
    Press(kNextDrawing);
    // The keys arrive as the user's would, through the system's input queue.
    for (int i = 0; i < 50 && hostctl::GetVariable(L"DWGNAME") == before; ++i) {
        Sleep(20);
        hostctl::Pump();
    }
    EXPECT_NE(hostctl::GetVariable(L"DWGNAME"), before);
}

TEST_F(ScaleBar, TheOnlineButtonOpensTheSamePageAsQxurl)
{
    Start();
    Press(kOnline);
    hostctl::Type(L"QXURL ");
    hostctl::Pump();
    const std::vector<std::wstring> opens = hostctl::ShellOpens();
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_TRUE(opens[0].starts_with(L"https://")) << opens[0];
    EXPECT_EQ(opens[0], opens[1]);
}

TEST_F(ScaleBar, ShowAndHideLayTheFrameOutOnlyWhenTheBarChanges)
{
    Start();
    RECT docked{};
    GetWindowRect(Bar(), &docked);
    // Out of place without the frame knowing: a layout would put it back.
    SetWindowPos(Bar(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    hostctl::Type(L"SHOWBLBAR\n");
    hostctl::Pump();
    RECT now{};
    GetWindowRect(Bar(), &now);
    EXPECT_NE(now.top, docked.top);

    hostctl::Type(L"HIDEBLBAR\n");
    hostctl::Pump();
    EXPECT_FALSE(BarShown());
    hostctl::Type(L"SHOWBLBAR\n");
    hostctl::Pump();
    ASSERT_TRUE(BarShown());
    GetWindowRect(Bar(), &now);
    EXPECT_EQ(now.top, docked.top);

    // Show flag 33 is the scale bar's.
    hostctl::Type(L"HIDEBLBAR\nLTBBL\n");
    hostctl::Pump();
    EXPECT_TRUE(BarShown());
}

TEST_F(ScaleBar, UnloadLeavesNoWindowHotKeyOrTimer)
{
    Start();
    ASSERT_TRUE(hostctl::UnloadModule(e2e::ModuleFileIn(tree_)));
    hostctl::Pump();
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_TRUE(e2e::Contains(hostctl::HotKeys(), L"unregister 5393"));
    EXPECT_TRUE(e2e::Contains(hostctl::HotKeys(), L"unregister 5394"));
    EXPECT_TRUE(hostctl::Leftovers().empty());
}

}  // namespace
