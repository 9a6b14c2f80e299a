// Windows by what a script names them, and what the script's user does to them with
// mouse and keyboard: menu picks, clicks, button presses, drags, hot keys, and where the
// mouse is.
#include "host/internal.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <utility>

namespace zkhost {

namespace {

// "绘图(&D)" is matched by itself, by "绘图(D)" and by "绘图".
bool CaptionMatches(const std::wstring& caption, const std::wstring& wanted)
{
    std::wstring plain = WithoutAmpersand(caption);
    if (plain == WithoutAmpersand(wanted)) return true;
    size_t open = plain.rfind(L'(');
    return open != std::wstring::npos && plain.back() == L')' && Trim(plain.substr(0, open)) == wanted;
}

}  // namespace

std::wstring WithoutAmpersand(const std::wstring& s)
{
    std::wstring out;
    for (wchar_t c : s) {
        if (c != L'&') out += c;
    }
    return out;
}

// A top-level window of this thread by its title, a visible one first, or null.
HWND FindTopWindow(const std::wstring& title)
{
    struct Search {
        std::wstring title;
        HWND visible = nullptr, hidden = nullptr;
    } search{title};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t text[256] = {};
            ::GetWindowTextW(window, text, 256);
            if (s->title != text) return TRUE;
            (::IsWindowVisible(window) ? s->visible : s->hidden) = window;
            return !s->visible;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.visible ? search.visible : search.hidden;
}

// Picks a menu entry as the mouse does: the command message is posted, so the filters see it.
bool PickMenu(const std::wstring& captions)
{
    Host& h = H();
    if (!h.frame || !h.frame->m_hWnd) return false;
    HMENU menu = ::GetMenu(h.frame->m_hWnd);
    std::vector<std::wstring> parts = Path(captions);
    for (size_t i = 0; i < parts.size() && menu; ++i) {
        int count = ::GetMenuItemCount(menu), found = -1;
        for (int pos = 0; pos < count && found < 0; ++pos) {
            wchar_t text[256] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(pos), text, 256, MF_BYPOSITION);
            if (CaptionMatches(text, parts[i])) found = pos;
        }
        if (found < 0) return false;
        if (i + 1 == parts.size()) {
            UINT id = ::GetMenuItemID(menu, found);
            if (id == static_cast<UINT>(-1)) return false;  // a pull-down, not a command
            ::PostMessageW(h.frame->m_hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            return true;
        }
        menu = ::GetSubMenu(menu, found);
    }
    return false;
}

// A click as the mouse makes it, on a top-level window of this thread found by its title:
// "title > caption" presses and releases the button on the middle of the caption bar
// (WM_NCLBUTTONDOWN with HTCAPTION; the release comes as WM_LBUTTONUP, as to the window
// that captured the mouse), "title > client [x,y]" on that point of the client area (its
// middle by default), to the child window under it (WM_LBUTTONDOWN, WM_LBUTTONUP). The
// messages are posted, so they reach the window through the message loop and its filters.
bool ClickWindow(const std::wstring& target)
{
    const size_t arrow = target.rfind(L'>');
    if (arrow == std::wstring::npos) return false;
    HWND window = FindTopWindow(Trim(target.substr(0, arrow)));
    // A disabled window, such as the owner of a modal dialog, takes no click.
    if (!window || !::IsWindowEnabled(window)) return false;
    MouseMovesTo(window);
    // The button going down activates the window before the window reads the message.
    ::SetActiveWindow(window);

    auto [area, where] = SplitWord(target.substr(arrow + 1));
    if (area == L"caption") {
        if (!where.empty()) return false;
        TITLEBARINFO bar{};
        bar.cbSize = sizeof(bar);
        if (!::GetTitleBarInfo(window, &bar)) return false;
        POINT at{(bar.rcTitleBar.left + bar.rcTitleBar.right) / 2, (bar.rcTitleBar.top + bar.rcTitleBar.bottom) / 2};
        const LPARAM screen = MAKELPARAM(at.x, at.y);
        if (::SendMessageW(window, WM_NCHITTEST, 0, screen) != HTCAPTION) return false;
        ::ScreenToClient(window, &at);
        ::PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, screen);
        ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        return true;
    }
    if (area != L"client") return false;
    RECT client{};
    ::GetClientRect(window, &client);
    POINT at{client.right / 2, client.bottom / 2};
    if (!where.empty() && std::swscanf(where.c_str(), L"%ld,%ld", &at.x, &at.y) != 2) return false;
    // The deepest shown child under the point takes the click, in its own coordinates.
    for (HWND child; (child = ::ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT)) &&
                     child != window;) {
        ::MapWindowPoints(window, child, &at, 1);
        window = child;
    }
    ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    return true;
}

// The text of the tooltip that a tooltip control of this thread shows for the control.
std::wstring TooltipOf(HWND control)
{
    struct Search {
        HWND control;
        std::wstring text;
    } search{control, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (::lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
            wchar_t text[256] = {};
            TTTOOLINFOW tool{};
            tool.cbSize = TTTOOLINFOW_V2_SIZE;
            tool.hwnd = ::GetParent(s->control);
            tool.uId = reinterpret_cast<UINT_PTR>(s->control);
            tool.lpszText = text;
            ::SendMessageW(window, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
            s->text = text;
            return s->text.empty();
        },
        reinterpret_cast<LPARAM>(&search));
    return search.text;
}

// A bar of the frame by its title, a visible one first (two bars may share a title), or null.
CControlBar* FindBar(const std::wstring& title)
{
    Host& h = H();
    if (!h.frame) return nullptr;
    CControlBar* hidden = nullptr;
    for (CControlBar* bar : h.frame->ControlBars()) {
        if (!bar->m_hWnd || bar->Title() != title) continue;
        if (::IsWindowVisible(bar->m_hWnd)) return bar;
        if (!hidden) hidden = bar;
    }
    return hidden;
}

// The push buttons of a bar from left to right (each button's slot).
std::vector<HWND> BarButtons(const CControlBar& bar)
{
    std::vector<std::pair<LONG, HWND>> found;
    for (HWND child = ::GetWindow(bar.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[32] = {};
        ::GetClassNameW(child, name, 32);
        if (::lstrcmpiW(name, L"Button") != 0) continue;
        RECT rc{};
        ::GetWindowRect(child, &rc);
        found.emplace_back(rc.left, child);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HWND> buttons;
    for (const auto& [left, button] : found) buttons.push_back(button);
    return buttons;
}

// A child control by "#id", its text or its tooltip.
HWND FindControl(HWND parent, const std::wstring& wanted)
{
    struct Search {
        std::wstring wanted;
        HWND found = nullptr;
    } search{wanted};
    ::EnumChildWindows(
        parent,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t text[256] = {};
            ::GetWindowTextW(child, text, 256);
            bool byId = s->wanted.size() > 1 && s->wanted[0] == L'#' &&
                        std::to_wstring(::GetDlgCtrlID(child)) == s->wanted.substr(1);
            if (byId || (text[0] && CaptionMatches(text, s->wanted)) || TooltipOf(child) == s->wanted) {
                s->found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A control of a bar by "slot N" (its N-th button from the left, from 0), or as above.
HWND FindBarControl(const CControlBar& bar, const std::wstring& wanted)
{
    if (wanted.rfind(L"slot ", 0) != 0) return FindControl(bar.m_hWnd, wanted);
    wchar_t* end = nullptr;
    const long slot = std::wcstol(wanted.c_str() + 5, &end, 10);
    const std::vector<HWND> buttons = BarButtons(bar);
    if (*end || slot < 0 || static_cast<size_t>(slot) >= buttons.size()) return nullptr;
    return buttons[static_cast<size_t>(slot)];
}

bool MouseReaches(HWND control)
{
    for (HWND window = control; window && window != ::GetDesktopWindow(); window = ::GetAncestor(window, GA_PARENT)) {
        if (!::IsWindowEnabled(window)) return false;
    }
    return true;
}

// Presses a control of a bar (its parent gets the click notification, as from a real
// button), or a button of a dialog as the mouse does: a check box changes, a disabled
// button cannot be pressed, nor a bar's control in a disabled window.
bool PressButton(const std::wstring& target)
{
    std::vector<std::wstring> parts = Path(target);
    if (parts.size() != 2) return false;
    if (CControlBar* bar = FindBar(parts[0])) {
        HWND control = FindBarControl(*bar, parts[1]);
        if (!control || !MouseReaches(control)) return false;
        MouseMovesTo(control);
        ::SendMessageW(::GetParent(control), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), BN_CLICKED),
                       reinterpret_cast<LPARAM>(control));
        return true;
    }
    HWND dialog = FindTopWindow(parts[0]);
    HWND control = dialog ? FindControl(dialog, parts[1]) : nullptr;
    if (!control || !::IsWindowEnabled(control) || !::IsWindowVisible(control)) return false;
    MouseMovesTo(control);
    ::SendMessageW(control, BM_CLICK, 0, 0);
    return true;
}

// Puts a bar's top-left corner at "x,y" on the screen as dragging its caption does: a
// floating bar's tool window moves, a docked bar is floated there.
bool DragBar(const std::wstring& target)
{
    std::vector<std::wstring> parts = Path(target);
    if (parts.size() != 2) return false;
    CControlBar* bar = FindBar(parts[0]);
    int x = 0, y = 0;
    if (!bar || std::swscanf(parts[1].c_str(), L"%d,%d", &x, &y) != 2) return false;
    HWND floatWnd = bar->IsFloating() ? bar->FloatingWindow() : nullptr;
    MouseMovesTo(floatWnd ? floatWnd : bar->m_hWnd);
    if (floatWnd)
        ::SetWindowPos(floatWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        H().frame->FloatControlBar(bar, POINT{x, y}, CBRS_ALIGN_TOP);
    return true;
}

void MouseMovesTo(HWND window, bool hovers)
{
    Host* h = Current();  // tables are edited in hosts' tests with no host running too
    if (!h) return;
    HWND& hovered = h->hovered;
    if (hovered && hovered != window && ::IsWindow(hovered)) ::SendMessageW(hovered, WM_MOUSELEAVE, 0, 0);
    hovered = hovers ? window : nullptr;
}

// Presses a registered hot key: its message is posted to the window that registered it.
bool PressHotKey(int id)
{
    for (const auto& key : H().registeredHotKeys) {
        if (key.id != id) continue;
        ::PostMessageW(key.hwnd, WM_HOTKEY, static_cast<WPARAM>(id), MAKELPARAM(key.modifiers, key.vk));
        return true;
    }
    return false;
}

}  // namespace zkhost
