// The table window in a plain dialog, edited as a user edits it: clicks, keys, list picks.
#include "host/hostctl.h"
#include "platform/maker/ZaZivuv3O.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kPlaceholderId = 31021;
constexpr UINT kOtherId = 100;
constexpr UINT kNotice = 0x1601;
constexpr WPARAM kNoticeParam = 7;
constexpr wchar_t kTitle[] = L"表格测试";

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};
std::vector<Notice> g_notices;  // what the dialog received from its table

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == kNotice) g_notices.push_back({msg, w, l});
    return msg == WM_INITDIALOG;
}

// A dialog in the font the toolbox's dialogs use, holding a hidden placeholder
// (too low for all five rows, so the table scrolls) and an edit control to move to.
class DialogTemplate {
public:
    DialogTemplate()
    {
        Dword(WS_POPUP | WS_CAPTION | DS_SETFONT);
        Dword(0);
        Words({2, 100, 100, 120, 80, 0, 0});  // items, x, y, cx, cy, no menu, standard class
        Text(kTitle);
        Words({10});
        Text(L"宋体");
        Item(WS_CHILD | WS_DISABLED, {2, 4, 100, 36}, kPlaceholderId, 0x0082);  // static
        Item(WS_CHILD | WS_VISIBLE | WS_BORDER, {2, 50, 60, 12}, kOtherId, 0x0081);  // edit
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Dword(DWORD d) { Words({LOWORD(d), HIWORD(d)}); }
    void Words(std::initializer_list<WORD> words) { m_words.insert(m_words.end(), words); }
    void Text(const wchar_t* s)
    {
        for (; *s; ++s) m_words.push_back(static_cast<WORD>(*s));
        m_words.push_back(0);
    }
    void Item(DWORD style, std::initializer_list<WORD> rect, UINT id, WORD atom)
    {
        if (m_words.size() % 2) m_words.push_back(0);  // items start on a DWORD
        Dword(style);
        Dword(0);
        Words(rect);
        Words({static_cast<WORD>(id), 0xFFFF, atom, 0, 0});  // id, class, no title, no data
    }
    std::vector<WORD> m_words;
};

// Row 1 an int, row 2 a float with limits, list and hint, row 3 a text, row 4 a
// check; row 5 stays empty. The other fill puts two cells on one position, and number
// cells without limits on rows 2 and 3.
class TestTable : public CEasyTableWnd {
public:
    int count = 3;
    float length = 800.0f;
    CString name = L"梁";
    int on = 0;
    float loose = 0.0f;
    short small = 0;
    bool otherFill = false;
    int fills = 0;
    std::vector<std::pair<int, int>> changes;
    size_t noticesAtChange = 0;
    CETCell* shadowed = nullptr;

    BOOL FillTable() override
    {
        ++fills;
        ClearEasyTable();
        const int edges[] = {0, 60, 140, -1};
        IniEasyTable(5, 0, edges);
        AddReact(kEasyReactNotifyParent, kNotice, kNoticeParam, 0);
        AddReact(kEasyReactNone, 0, 0, 0);
        if (otherFill) {
            AddCString(1, 2, &name);
            shadowed = AddInt(1, 2, &count);
            AddFloat(2, 2, &loose);
            AddShort(3, 2, &small);
            return TRUE;
        }
        AddText(1, 1, L"数量");
        AddInt(1, 2, &count);
        AddText(2, 1, L"长度");
        CETCell* cell = AddFloat(2, 2, &length, L"%.2f");
        cell->SetLimit(1.0, 1000.0);
        cell->SetSelectList(L"0.5 , 100,250,2000");
        cell->SetTiShi(L"L常用值:");
        cell->SetTiShiPos(10, -40);
        AddText(3, 1, L"名称");
        AddCString(3, 2, &name);
        AddText(4, 1, L"显示");
        AddCheck(4, 2, &on, L"□", L"√");
        return TRUE;
    }
    void AfterDataChange(int row, int col) override
    {
        changes.emplace_back(row, col);
        noticesAtChange = g_notices.size();
    }
};

struct WindowDestroyer {
    void operator()(HWND h) const { ::DestroyWindow(h); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

std::wstring TextFrom(HWND window, UINT message, WPARAM wParam)
{
    const LRESULT length = ::SendMessageW(window, message, wParam, 0);
    if (length < 0) return L"(none)";
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

HWND KeyTarget(HWND editor)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return ::GetComboBoxInfo(editor, &info) && info.hwndItem ? info.hwndItem : editor;
}

// The table's hint: the tooltip window whose tool is the table.
HWND HintWindow(HWND table)
{
    struct Search {
        HWND table, found;
    } search{table, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            wchar_t name[64] = {};
            ::GetClassNameW(h, name, 64);
            wchar_t text[256] = {};
            TTTOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            tool.lpszText = text;
            if (::lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 && ::SendMessageW(h, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)) &&
                tool.hwnd == s->table)
                s->found = h;
            return !s->found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class EasyTable : public testing::Test {
protected:
    void SetUp() override
    {
        g_notices.clear();
        dialog_.reset(::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), template_.Get(), nullptr, DialogProc, 0));
        ASSERT_TRUE(dialog_);
        ::GetWindowRect(::GetDlgItem(dialog_.get(), kPlaceholderId), &placeholder_);
        ASSERT_TRUE(CreateEasyTable(CWnd::FromHandle(dialog_.get()), &table_, kPlaceholderId, 5));
        table = table_.GetSafeHwnd();
    }
    void TearDown() override { Pump(); }

    RECT Cell(int row, int col)
    {
        RECT rc{};
        EXPECT_TRUE(::SendMessageW(table, ETM_SHOWCELL, MAKEWPARAM(row, col), reinterpret_cast<LPARAM>(&rc)));
        return rc;
    }
    void Click(int row, int col)
    {
        const RECT rc = Cell(row, col);
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::SendMessageW(table, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(table, WM_LBUTTONUP, 0, at);
    }
    HWND Editor() { return reinterpret_cast<HWND>(::SendMessageW(table, ETM_GETEDITOR, 0, 0)); }
    // Clicks the cell, types over its text and ends with the key.
    void Type(int row, int col, const std::wstring& text, WPARAM key = VK_RETURN)
    {
        Click(row, col);
        HWND editor = Editor();
        ASSERT_TRUE(editor);
        for (wchar_t c : text) ::SendMessageW(KeyTarget(editor), WM_CHAR, c, 1);
        if (key) ::SendMessageW(KeyTarget(editor), WM_KEYDOWN, key, 1);
        Pump();
    }
    std::wstring Text(int row, int col) { return TextFrom(table, ETM_GETCELLTEXT, MAKEWPARAM(row, col)); }
    std::wstring Hint() { return TextFrom(table, ETM_GETHINT, 0); }
    // The change was reported: AfterDataChange first, then the notice to the dialog.
    void ExpectReported(int row, int col, size_t changesBefore, size_t noticesBefore)
    {
        ASSERT_EQ(table_.changes.size(), changesBefore + 1);
        EXPECT_EQ(table_.changes.back(), std::make_pair(row, col));
        EXPECT_EQ(table_.noticesAtChange, noticesBefore);
        ASSERT_EQ(g_notices.size(), noticesBefore + 1);
        EXPECT_EQ(g_notices.back(), (Notice{kNotice, kNoticeParam, MAKELPARAM(row, col)}));
    }

    DialogTemplate template_;
    UniqueWindow dialog_;
    TestTable table_;
    HWND table = nullptr;
    RECT placeholder_{};
};

TEST_F(EasyTable, TakesThePlaceholdersPlaceSizeAndIdAndFills)
{
    EXPECT_EQ(::GetDlgItem(dialog_.get(), kPlaceholderId), table);
    RECT rc;
    ::GetWindowRect(table, &rc);
    EXPECT_TRUE(::EqualRect(&rc, &placeholder_));
    EXPECT_TRUE(::GetWindowLongW(table, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(::SendMessageW(table, WM_GETFONT, 0, 0), ::SendMessageW(dialog_.get(), WM_GETFONT, 0, 0));
    EXPECT_EQ(table_.fills, 1);
    EXPECT_EQ(::SendMessageW(table, ETM_GETSIZE, 0, 0), MAKELRESULT(5, 2));
    EXPECT_EQ(Text(2, 2), L"800.00");
    EXPECT_EQ(Text(4, 2), L"□");
    EXPECT_EQ(Text(5, 1), L"(none)");
    EXPECT_FALSE(CreateEasyTable(CWnd::FromHandle(dialog_.get()), &table_, kPlaceholderId, 5));  // gone now
}

TEST_F(EasyTable, RowsBelowTheViewScrollIn)
{
    EXPECT_TRUE(::GetWindowLongW(table, GWL_STYLE) & WS_VSCROLL);
    RECT client;
    ::GetClientRect(table, &client);
    const RECT first = Cell(1, 2);
    const RECT last = Cell(5, 2);
    EXPECT_GE(last.top, 0);
    EXPECT_LE(last.bottom, client.bottom);
    EXPECT_LT(Cell(1, 2).top, 0 + first.top + 1);  // showing row 1 again scrolls back
    EXPECT_EQ(Cell(1, 2).top, 0);
}

struct TypeCase {
    int row;
    const wchar_t* typed;
    const wchar_t* shown;  // afterwards
    bool reported;
    const wchar_t* hint;  // afterwards
};

// In order: each starts from what the one before left.
constexpr TypeCase kTypeCases[] = {
    {1, L"42", L"42", true, L""},
    {1, L"42", L"42", false, L""},  // the same value is no change
    {1, L"3.5", L"42", false, L"请输入整数"},
    {1, L"abc", L"42", false, L"请输入数值"},
    {2, L" 12.5", L"12.50", true, L""},
    {2, L"2000", L"12.50", false, L"请输入 1 到 1000 之间的数值"},
    {2, L"0.5", L"12.50", false, L"请输入 1 到 1000 之间的数值"},
    // The limits themselves are values of the cell; just beyond them are not.
    {2, L"1000", L"1000.00", true, L""},
    {2, L"1000.01", L"1000.00", false, L"请输入 1 到 1000 之间的数值"},
    {2, L"1", L"1.00", true, L""},
    {2, L"0.99", L"1.00", false, L"请输入 1 到 1000 之间的数值"},
    {2, L" 12.5", L"12.50", true, L""},
    {2, L"abc", L"12.50", false, L"请输入 1 到 1000 之间的数值"},
    {3, L"柱子", L"柱子", true, L""},
    {3, L"\b", L"", true, L""},  // Backspace over the selected text: empty is a value too
};

TEST_F(EasyTable, TypedValuesAreWrittenAndReportedOrRefused)
{
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        const size_t changes = table_.changes.size(), notices = g_notices.size();
        Type(c.row, 2, c.typed);
        EXPECT_FALSE(Editor());
        EXPECT_EQ(Text(c.row, 2), c.shown);
        EXPECT_EQ(Hint(), c.hint);
        if (c.reported) {
            ExpectReported(c.row, 2, changes, notices);
        } else {
            EXPECT_EQ(table_.changes.size(), changes);
            EXPECT_EQ(g_notices.size(), notices);
        }
    }
    EXPECT_EQ(table_.count, 42);
    EXPECT_FLOAT_EQ(table_.length, 12.5f);
    EXPECT_EQ(table_.name, L"");
}

// A cell without limits takes what its variable can hold, its type's bounds included;
// beyond them the value is refused as beyond limits, never narrowed to infinity.
TEST_F(EasyTable, NumbersBeyondWhatTheVariableHoldsAreRefused)
{
    table_.otherFill = true;
    table_.UpdateTable();
    const wchar_t kFloatRange[] = L"请输入 -3.40282e+38 到 3.40282e+38 之间的数值";
    const wchar_t kShortRange[] = L"请输入 -32768 到 32767 之间的数值";
    struct Case {
        int row;
        const wchar_t* typed;
        const wchar_t* hint;  // empty: accepted
    };
    const Case cases[] = {
        {2, L"2e38", L""},
        {2, L"1e39", kFloatRange},
        {2, L"-1e39", kFloatRange},
        {2, L"1e-50", L""},  // tiny values become 0, which is finite
        {2, L"3.40282e+38", L""},  // the bound the hint names
        {2, L"-3.40282e+38", L""},
        {2, L"3.4028236e38", kFloatRange},
        {3, L"-32768", L""},
        {3, L"32767", L""},
        {3, L"32768", kShortRange},
        {3, L"-1e10", kShortRange},
        {3, L"1.5", L"请输入整数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        const float loose = table_.loose;
        const short small = table_.small;
        Type(c.row, 2, c.typed);
        EXPECT_EQ(Hint(), c.hint);
        if (*c.hint) {
            EXPECT_EQ(table_.loose, loose);
            EXPECT_EQ(table_.small, small);
        }
        EXPECT_TRUE(std::isfinite(table_.loose));
    }
    EXPECT_EQ(table_.small, 32767);
    EXPECT_EQ(Text(2, 2), L"-3.40282e+38");
}

TEST_F(EasyTable, ARefusedValueShowsTheRangeBesideTheCellUntilTheNextClick)
{
    Type(2, 2, L"0");
    EXPECT_FLOAT_EQ(table_.length, 800.0f);
    HWND tip = HintWindow(table);
    ASSERT_TRUE(tip);
    EXPECT_TRUE(::IsWindowVisible(tip));
    RECT cell = Cell(2, 2), shown;
    ::MapWindowPoints(table, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    ::GetWindowRect(tip, &shown);
    EXPECT_NEAR(shown.left, cell.left + 10, 2);  // where the cell's hint goes
    EXPECT_NEAR(shown.top, cell.top - 40, 2);

    Click(1, 1);
    EXPECT_EQ(Hint(), L"");
    EXPECT_FALSE(::IsWindowVisible(tip));
}

TEST_F(EasyTable, EscapeCancelsAndLeavingTheCellKeepsTheText)
{
    Type(1, 2, L"99", VK_ESCAPE);
    EXPECT_EQ(table_.count, 3);
    EXPECT_TRUE(table_.changes.empty());

    Type(1, 2, L"77", 0);
    ::SetFocus(::GetDlgItem(dialog_.get(), kOtherId));
    Pump();
    EXPECT_FALSE(Editor());
    EXPECT_EQ(table_.count, 77);
    ExpectReported(1, 2, 0, 0);
}

TEST_F(EasyTable, PickingFromTheDropDownListCommits)
{
    Click(2, 2);
    HWND combo = Editor();
    ASSERT_TRUE(combo);
    ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(TextFrom(combo, CB_GETLBTEXTLEN, 0).size(), 3u);  // "0.5", without its blanks
    EXPECT_EQ(Hint(), L"L常用值:");  // the edited cell's hint

    // Drop the list and click its third entry, as the mouse does.
    ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    RECT item;
    ::SendMessageW(info.hwndList, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_FALSE(Editor());
    EXPECT_FLOAT_EQ(table_.length, 250.0f);
    EXPECT_EQ(Text(2, 2), L"250.00");
    ExpectReported(2, 2, 0, 0);

    EXPECT_TRUE(hostctl::EditTableCell(L"表格测试 > 2,2 pick 2000"));  // beyond the limit
    EXPECT_FLOAT_EQ(table_.length, 250.0f);
    EXPECT_EQ(Hint(), L"请输入 1 到 1000 之间的数值");
}

TEST_F(EasyTable, ACheckToggledByClickAndSpace)
{
    Click(4, 2);
    EXPECT_EQ(table_.on, 1);
    EXPECT_EQ(Text(4, 2), L"√");
    EXPECT_FALSE(Editor());
    ExpectReported(4, 2, 0, 0);
    Click(4, 2);
    EXPECT_EQ(table_.on, 0);
    EXPECT_EQ(Text(4, 2), L"□");

    ::SendMessageW(table, WM_KEYDOWN, VK_SPACE, 1);  // the clicked cell stays current
    EXPECT_EQ(table_.on, 1);
    ::SendMessageW(table, WM_KEYDOWN, VK_UP, 1);
    ::SendMessageW(table, WM_KEYDOWN, VK_RETURN, 1);  // Enter edits the text cell above
    EXPECT_TRUE(Editor());
    ::SendMessageW(table, WM_KEYDOWN, VK_SPACE, 1);  // no check there
    EXPECT_EQ(table_.on, 1);
    EXPECT_EQ(table_.changes.size(), 3u);
}

TEST_F(EasyTable, UpdateTableRefillsAndClearEmpties)
{
    Type(1, 2, L"5", 0);  // left open
    table_.otherFill = true;
    table_.UpdateTable();
    EXPECT_EQ(table_.fills, 2);
    EXPECT_FALSE(Editor());
    EXPECT_EQ(table_.count, 3);  // the open edit was dropped, not taken
    EXPECT_EQ(Text(1, 2), L"梁");  // the first cell on a position stays
    ASSERT_NE(table_.shadowed, nullptr);
    EXPECT_EQ(table_.GetCell(1, 2)->GetText(), L"梁");

    table_.ClearEasyTable();
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(Text(row, 2), L"(none)");
    table_.AddCheck(4, 2, &table_.on, L"□", L"√");
    Click(4, 2);
    EXPECT_EQ(table_.on, 1);
    EXPECT_TRUE(g_notices.empty());  // the reactions went with the cells
}

TEST_F(EasyTable, HoverShowsTheCellsHintUnlessSwitchedOff)
{
    const RECT rc = Cell(2, 2);
    ::SendMessageW(table, WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    EXPECT_EQ(Hint(), L"L常用值:");
    EXPECT_TRUE(::IsWindowVisible(HintWindow(table)));
    ::SendMessageW(table, WM_MOUSEMOVE, 0, MAKELPARAM(2, rc.top + 2));  // the label beside it
    EXPECT_EQ(Hint(), L"");

    table_.SetShowTiShi(FALSE);
    ::SendMessageW(table, WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 2, rc.top + 2));
    EXPECT_EQ(Hint(), L"");
    Type(2, 2, L"0");
    EXPECT_EQ(Hint(), L"请输入 1 到 1000 之间的数值");  // a refusal is always shown
}

// Counts the pixels of a cell that are not the background colour.
TEST_F(EasyTable, DrawsGridLinesLabelsAndTexts)
{
    table_.on = 1;
    RECT client;
    ::GetClientRect(table, &client);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessageW(table, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    auto inked = [&](const RECT& rc, COLORREF background) {
        int n = 0;
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = rc.left + 1; x < rc.right - 1; ++x) n += ::GetPixel(dc, x, y) != background;
        return n;
    };
    const RECT label = Cell(1, 1), check = Cell(4, 2), empty = Cell(3, 2);
    const int middle = (label.top + label.bottom) / 2;
    EXPECT_EQ(::GetPixel(dc, 59, middle), ::GetSysColor(COLOR_BTNSHADOW));       // column edge
    EXPECT_EQ(::GetPixel(dc, 100, label.bottom - 1), ::GetSysColor(COLOR_BTNSHADOW));  // row edge
    EXPECT_EQ(::GetPixel(dc, label.left + 1, label.top + 1), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(inked(label, ::GetSysColor(COLOR_BTNFACE)), 20);   // "数量"
    EXPECT_GT(inked(check, ::GetSysColor(COLOR_WINDOW)), 5);     // "√"
    table_.name.Empty();
    ::SendMessageW(table, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    EXPECT_EQ(inked(empty, ::GetSysColor(COLOR_WINDOW)), 0);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}

// A host script edits the table's cells as a user does and prints them.
TEST_F(EasyTable, HostScriptEditsAndPrintsCells)
{
    hostctl::Options options;
    options.registryKey = L"Software\\ZembrikaHost-e2e-maker-table";
    ASSERT_TRUE(hostctl::Start(options));
    wchar_t folder[MAX_PATH];
    const std::wstring script = std::wstring(folder, ::GetTempPathW(MAX_PATH, folder)) + L"zk-table.scr";
    {
        std::ofstream out(script.c_str(), std::ios::binary);
        out << "\xEF\xBB\xBF"
               "@cell 表格测试 > 1,2 type 42\n"
               "@cell 表格测试 > #31021 > 2,2 pick 250\n"
               "@cell 表格测试 > 4,2 click\n"
               "@cell 表格测试 > 2,2 type 5000\n"
               "@print table 表格测试\n"
               "@cell 表格测试 > 2,2 pick 7\n";
    }
    std::wstring transcript;
    EXPECT_NE(hostctl::RunScript(script, transcript), 0);  // the last line has no such entry
    EXPECT_EQ(transcript,
              L"table: 1 | 数量 | 42\n"
              L"table: 2 | 长度 | 250.00\n"
              L"table: 3 | 名称 | 梁\n"
              L"table: 4 | 显示 | √\n"
              L"table: 5 |  | \n"
              L"table: hint 请输入 1 到 1000 之间的数值\n" +
                  script + L":6: 无法编辑表格单元 表格测试 > 2,2 pick 7\n");
    EXPECT_FALSE(Editor());  // the failed pick closed the list again
    EXPECT_EQ(hostctl::Print(L"table 没有的窗口"), L"table: absent\n");
    hostctl::Stop();
    ::DeleteFileW(script.c_str());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, options.registryKey.c_str());
}

}  // namespace
