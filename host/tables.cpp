// The modules' table windows (the maker's table library): found by the title of a
// window that holds them, edited with the clicks, keys and list picks a user makes,
// and printed. Only the table's message interface is used, never its classes.
#include "host/internal.h"
#include "platform/maker/EasyTableMsg.h"

#include <algorithm>
#include <cwchar>
#include <sstream>

namespace zkhost {

namespace {

// Carries the search through the LPARAM of the enumeration callbacks. An id of 0 matches any
// table, and the table list holds no duplicates.
struct TableSearch {
    std::wstring title;
    int id = 0;  // 0: any
    std::vector<HWND> tables;
};

bool IsTable(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    // Compares the class name, which is cut to 63 characters.
    return std::wcscmp(name, kEasyTableClass) == 0;
}

// Child enumeration reaches every descendant, so tables nested at any depth count. The duplicate
// check matters because nested holders with the same title visit the same tables.
void CollectTablesUnder(HWND holder, TableSearch& search)
{
    ::EnumChildWindows(
        holder,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<TableSearch*>(param);
            const bool wanted = IsTable(child) && (s->id == 0 || ::GetDlgCtrlID(child) == s->id);
            if (wanted && std::find(s->tables.begin(), s->tables.end(), child) == s->tables.end()) s->tables.push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
}

bool HasTitle(HWND window, const std::wstring& title)
{
    wchar_t text[256] = {};
    ::GetWindowTextW(window, text, 256);
    // The title is read up to 255 characters and must match exactly.
    return title == text;
}

// The one table held by a window of this thread with that title (a dialog, a bar or
// its floating frame), or with that control id among them; null when none or several.
HWND FindTable(const std::vector<std::wstring>& window)
{
    // The path names a holder title and, optionally, a second part "#n" that picks the control id.
    // For example, {"Layers", "#1001"} looks for id 1001.
    if (window.empty() || window.size() > 2) return nullptr;
    TableSearch search;
    search.title = window[0];
    if (window.size() == 2) {
        if (window[1].size() < 2 || window[1][0] != L'#') return nullptr;
        search.id = static_cast<int>(std::wcstol(window[1].c_str() + 1, nullptr, 10));
    }
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND top, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<TableSearch*>(param);
            // Both the top-level windows of this thread and every one of their descendants are
            // tested for the title.
            if (HasTitle(top, s->title)) CollectTablesUnder(top, *s);
            ::EnumChildWindows(
                top,
                [](HWND child, LPARAM inner) -> BOOL {
                    auto* s = reinterpret_cast<TableSearch*>(inner);
                    if (HasTitle(child, s->title)) CollectTablesUnder(child, *s);
                    return TRUE;
                },
                param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    // Several matches count as none, so an ambiguous title needs an id.
    return search.tables.size() == 1 ? search.tables[0] : nullptr;
}

std::wstring CellText(HWND table, int row, int col)
{
    const WPARAM at = MAKEWPARAM(row, col);
    // The first call, with no buffer, asks for the length. A negative length yields empty text.
    // The second call fills a buffer with room for the terminator, which is then cut off.
    const LRESULT length = ::SendMessageW(table, ETM_GETCELLTEXT, at, 0);
    if (length < 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(table, ETM_GETCELLTEXT, at, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring HintText(HWND table)
{
    const LRESULT length = ::SendMessageW(table, ETM_GETHINT, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::SendMessageW(table, ETM_GETHINT, 0, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void Click(HWND window, POINT at)
{
    // The table becomes the hovered window. The move, press and release are sent directly to it at
    // the given client point.
    MouseMovesTo(window, true);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The edit control that takes the keys: the editor itself or a combo box's own edit.
HWND KeyTarget(HWND editor)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // For a non-combo editor, GetComboBoxInfo fails and the editor itself is returned.
    return ::GetComboBoxInfo(editor, &info) && info.hwndItem ? info.hwndItem : editor;
}

void TypeKeys(HWND edit, const std::wstring& text)
{
    // Each character goes as a WM_CHAR with a repeat count of 1. Return then follows as a key down
    // and a key up, whose lParam sets the previous-state and transition bits that a release
    // carries.
    for (wchar_t c : text) ::SendMessageW(edit, WM_CHAR, c, 1);
    ::SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(edit, WM_KEYUP, VK_RETURN, 0xC0000001);
}

// What the drop-down list tells its table when the user clicks one of its entries.
bool PickItem(HWND combo, const std::wstring& item)
{
    // Looks for an exact but case-insensitive match. On a miss, Escape is sent to the editor and
    // false is returned.
    const LRESULT index = ::SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item.c_str()));
    if (index < 0) {
        ::SendMessageW(KeyTarget(combo), WM_KEYDOWN, VK_ESCAPE, 1);
        return false;
    }
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selects the entry, then sends the table the same two notifications a mouse pick sends,
    // SELCHANGE before SELENDOK.
    const WPARAM id = static_cast<WPARAM>(::GetDlgCtrlID(combo));
    HWND table = ::GetParent(combo);
    ::SendMessageW(table, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    ::SendMessageW(table, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
    return true;
}

}  // namespace

bool EditCell(const std::wstring& target)
{
    std::vector<std::wstring> parts = Path(target);
    if (parts.size() < 2) return false;
    // The last part of the path carries the cell and what to do there. For example, "2,3 type 50"
    // splits into position "2,3", verb "type" and text "50", and the parts before it find the
    // table.
    const auto [position, action] = SplitWord(parts.back());
    parts.pop_back();
    const auto [verb, text] = SplitWord(action);
    HWND table = FindTable(parts);
    int row = 0, col = 0;
    RECT rc{};
    // The table must exist, the position must give a row and a column, and ETM_SHOWCELL must
    // succeed and fill in the cell's rectangle.
    if (!table || std::swscanf(position.c_str(), L"%d,%d", &row, &col) != 2 ||
        !::SendMessageW(table, ETM_SHOWCELL, MAKEWPARAM(row, col), reinterpret_cast<LPARAM>(&rc)))
        return false;
    // An unknown verb fails before any click is sent.
    if (verb != L"click" && verb != L"type" && verb != L"pick") return false;
    // The click lands on the middle of the cell's rectangle.
    Click(table, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    if (verb == L"click") return true;
    // The editor is asked for only after the click. A table that returns no editor makes "type"
    // and "pick" fail.
    HWND editor = reinterpret_cast<HWND>(::SendMessageW(table, ETM_GETEDITOR, 0, 0));
    if (!editor) return false;
    if (verb == L"pick") return PickItem(editor, text);
    TypeKeys(KeyTarget(editor), text);
    return true;
}

std::wstring TableLines(const std::wstring& target)
{
    HWND table = FindTable(Path(target));
    if (!table) return L"table: absent\n";
    // The low word of the size is the row count and the high word is the column count. Both are
    // walked from 1, giving lines such as "table: 1 | a | b".
    const LRESULT size = ::SendMessageW(table, ETM_GETSIZE, 0, 0);
    std::wostringstream out;
    for (int row = 1; row <= LOWORD(size); ++row) {
        out << L"table: " << row;
        for (int col = 1; col <= HIWORD(size); ++col) out << L" | " << CellText(table, row, col);
        out << L"\n";
    }
    const std::wstring hint = HintText(table);
    // A hint line is added only when the table has a non-empty hint.
    if (!hint.empty()) out << L"table: hint " << Visible(hint) << L"\n";
    return out.str();
}

}  // namespace zkhost

namespace hostctl {

// Passes the edit on to EditCell.
bool EditTableCell(const std::wstring& target) { return zkhost::EditCell(target); }

}  // namespace hostctl
