// List boxes and combo boxes of the modules' bars and dialogs: an entry picked as a
// user picks it, with the control's own notifications, and the entries printed.
#include "host/internal.h"

#include <sstream>

namespace zkhost {

namespace {

// The messages of the two kinds of list.
struct ListMessages {
    UINT count, textLength, text, current, select;
};
constexpr ListMessages kListBox{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL};
constexpr ListMessages kComboBox{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, CB_SETCURSEL};

bool IsComboBox(HWND control)
{
    wchar_t name[32] = {};
    ::GetClassNameW(control, name, 32);
    return ::lstrcmpiW(name, L"ComboBox") == 0;
}

bool IsListBox(HWND control)
{
    wchar_t name[32] = {};
    ::GetClassNameW(control, name, 32);
    return ::lstrcmpiW(name, L"ListBox") == 0;
}

const ListMessages& MessagesOf(HWND list) { return IsComboBox(list) ? kComboBox : kListBox; }

// "title", "#id": a list of the bar with that title, else of a top-level window of this
// thread (a dialog); null when there is no such list.
HWND FindList(const std::wstring& title, const std::wstring& control)
{
    HWND holder = nullptr;
    if (CControlBar* bar = FindBar(title)) holder = bar->m_hWnd;
    else holder = FindTopWindow(title);
    HWND list = holder ? FindControl(holder, control) : nullptr;
    return list && (IsComboBox(list) || IsListBox(list)) ? list : nullptr;
}

hostctl::ListState ReadList(HWND list)
{
    const ListMessages& m = MessagesOf(list);
    hostctl::ListState state;
    const LRESULT count = ::SendMessageW(list, m.count, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageW(list, m.textLength, static_cast<WPARAM>(i), 0);
        std::wstring text(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
        if (length > 0) ::SendMessageW(list, m.text, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(length > 0 ? static_cast<size_t>(length) : 0);
        state.entries.push_back(text);
    }
    const LRESULT current = ::SendMessageW(list, m.current, 0, 0);
    state.selected = current >= 0 && current < count ? static_cast<int>(current) : -1;
    return state;
}

// What a user can click: a control the mouse reaches, shown in every window it sits in
// (a test's frame may be hidden, its bars are not).
bool Clickable(HWND control)
{
    HWND frame = H().frame ? H().frame->m_hWnd : nullptr;
    for (HWND w = control; w && w != ::GetDesktopWindow(); w = ::GetAncestor(w, GA_PARENT)) {
        if (w != frame && !(::GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE)) return false;
    }
    return MouseReaches(control);
}

// "title > #id > entry": the entry may hold ">"; it is matched as it is or as
// "@print list" shows it (control characters as ^J ...).
struct PickTarget {
    std::wstring title, control, entry;
};

std::optional<PickTarget> ParsePick(const std::wstring& target)
{
    const size_t first = target.find(L'>');
    const size_t second = first == std::wstring::npos ? first : target.find(L'>', first + 1);
    if (second == std::wstring::npos) return std::nullopt;
    return PickTarget{Trim(target.substr(0, first)), Trim(target.substr(first + 1, second - first - 1)),
                      Trim(target.substr(second + 1))};
}

}  // namespace

// The click gives the control the focus first, so a list that fills itself then (a
// combo box's CBN_SETFOCUS) shows its new entries before one is chosen; then the entry
// is selected and the parent hears of it as from the mouse: CBN_SELCHANGE and
// CBN_SELENDOK from a combo box, LBN_SELCHANGE from a list box that notifies.
// A list box with several selections is not picked from.
bool PickListEntry(const std::wstring& target)
{
    const std::optional<PickTarget> pick = ParsePick(target);
    HWND list = pick ? FindList(pick->title, pick->control) : nullptr;
    if (!list || !Clickable(list)) return false;
    const LONG style = ::GetWindowLongW(list, GWL_STYLE);
    const bool combo = IsComboBox(list);
    if (!combo && (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) return false;

    MouseMovesTo(list);
    ::SetActiveWindow(::GetAncestor(list, GA_ROOT));
    ::SetFocus(list);
    if (!::IsWindow(list)) return false;
    const std::vector<std::wstring> entries = ReadList(list).entries;
    size_t index = 0;
    while (index < entries.size() && entries[index] != pick->entry && Visible(entries[index]) != pick->entry) ++index;
    if (index == entries.size()) return false;

    ::SendMessageW(list, MessagesOf(list).select, index, 0);
    HWND parent = ::GetParent(list);
    const WORD id = static_cast<WORD>(::GetDlgCtrlID(list));
    const LPARAM from = reinterpret_cast<LPARAM>(list);
    if (combo) {
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), from);
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), from);
    } else if (style & LBS_NOTIFY) {
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), from);
    }
    return true;
}

std::optional<hostctl::ListState> ListOf(const std::wstring& target)
{
    const std::vector<std::wstring> parts = Path(target);
    HWND list = parts.size() == 2 ? FindList(parts[0], parts[1]) : nullptr;
    if (!list) return std::nullopt;
    return ReadList(list);
}

std::wstring ListLines(const std::wstring& target)
{
    const std::optional<hostctl::ListState> list = ListOf(target);
    if (!list) return L"list: absent\n";
    std::wostringstream out;
    for (size_t i = 0; i < list->entries.size(); ++i) {
        out << L"list: " << Visible(list->entries[i]) << (static_cast<int>(i) == list->selected ? L" (selected)" : L"")
            << L"\n";
    }
    return out.str();
}

}  // namespace zkhost

namespace hostctl {

std::optional<ListState> ListOf(const std::wstring& target) { return zkhost::ListOf(target); }

bool PickListEntry(const std::wstring& target) { return zkhost::PickListEntry(target); }

}  // namespace hostctl
