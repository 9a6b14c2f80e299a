/*
 * Paints a push button itself after taking over an existing control. Its tooltip and its resource
 * icons are shared through two process-wide maps. The tooltip map is keyed by top-level window and
 * counts the buttons using each tooltip. The icon map is keyed by module and resource id and
 * counts the buttons showing each icon. The last user of an entry destroys the window or icon and
 * erases the entry. WindowProc paints the button and tracks the hot state and the check. It relays
 * mouse messages to the tooltip and repaints after any system handling that changes the button's
 * look.
 */
#include "platform/maker/PxnControl.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

namespace COMMCONTROL {

namespace {

// The buttons under one top-level window (a frame with all its bars, a dialog) share one
// tooltip window: a window per button, or per bar, is most of what building a bar costs.
// It is owned by that top-level window and goes with the last button that uses it.
struct SharedTooltip {
    HWND window = nullptr;
    int users = 0;
};

std::map<HWND, SharedTooltip>& SharedTooltips()
{
    static std::map<HWND, SharedTooltip> tips;
    return tips;
}

HWND TooltipOwner(HWND parent) { return ::GetAncestor(parent, GA_ROOTOWNER); }

HWND JoinTooltip(HWND owner)
{
    // The first join for an owner creates the map entry through operator[].
    SharedTooltip& tip = SharedTooltips()[owner];
    // A tooltip window that no longer exists is created again, and its count restarts at zero for
    // the new window.
    if (!tip.window || !::IsWindow(tip.window)) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&init);
        tip.window = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                                       nullptr, nullptr, nullptr);
        tip.users = 0;
    }
    // When creation fails, the entry is erased so that a later join tries again.
    if (!tip.window) {
        SharedTooltips().erase(owner);
        return nullptr;
    }
    ++tip.users;
    return tip.window;
}

void LeaveTooltip(HWND owner, HWND tooltip)
{
    auto found = SharedTooltips().find(owner);
    // A tooltip that is not the entry's current window no longer belongs to any count, so it is
    // destroyed on its own.
    if (found == SharedTooltips().end() || found->second.window != tooltip) {
        if (::IsWindow(tooltip)) ::DestroyWindow(tooltip);
        return;
    }
    // Only the last user destroys the window and drops the entry.
    if (--found->second.users > 0) return;
    if (::IsWindow(tooltip)) ::DestroyWindow(tooltip);
    SharedTooltips().erase(found);
}

// Mouse messages the tooltip must see to show and hide the tip. The button hands them over
// itself: a tool added with TTF_SUBCLASS would subclass the button through comctl32, whose
// records are lost when the framework restores the button's own procedure.
bool IsMouseMessage(UINT msg)
{
    // The range covers the left, right and middle button messages.
    return msg == WM_MOUSEMOVE || (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK);
}

// Icons of the resource chain are loaded once per picture and shared by the buttons that
// show it (toolbars repeat pictures); the last button that shows one destroys it.
struct SharedIcon {
    HICON icon = nullptr;
    int users = 0;
};

std::map<std::pair<HINSTANCE, int>, SharedIcon>& SharedIcons()
{
    static std::map<std::pair<HINSTANCE, int>, SharedIcon> icons;
    return icons;
}

HICON AcquireIcon(int id)
{
    if (id == 0) return nullptr;
    const LPCWSTR name = MAKEINTRESOURCEW(id);
    HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_ICON);
    // The key includes the module, so the same id in two modules names two different icons.
    SharedIcon& shared = SharedIcons()[{module, id}];
    if (!shared.icon) shared.icon = static_cast<HICON>(::LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    if (!shared.icon) {
        // Erases the entry that operator[] created, so that a failed load leaves nothing behind.
        SharedIcons().erase({module, id});
        return nullptr;
    }
    ++shared.users;
    return shared.icon;
}

void ReleaseIcon(HICON icon)
{
    if (!icon) return;
    auto& icons = SharedIcons();
    // Callers hold only the handle, so the search runs by value. A handle the map does not know is
    // left alone.
    auto found = std::find_if(icons.begin(), icons.end(), [icon](const auto& entry) { return entry.second.icon == icon; });
    if (found == icons.end() || --found->second.users > 0) return;
    ::DestroyIcon(icon);
    icons.erase(found);
}

// A channel of 250 shifted by 10 gives 255, and a channel of 5 shifted by -20 gives 0.
BYTE Shift(BYTE channel, short offset) { return static_cast<BYTE>(std::clamp(channel + offset, 0, 255)); }

// Messages after which the system's button procedure has changed what the button
// shows (pressed, focused, enabled); it would draw nothing itself, so we repaint.
bool ChangesLook(UINT msg)
{
    switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_KEYDOWN: case WM_KEYUP:
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_ENABLE: case WM_CAPTURECHANGED: case BM_SETSTATE:
    case WM_SETTEXT:
        return true;
    default:
        return false;
    }
}

}  // namespace

CButtonST::CButtonST()
{
    // Both hot and normal colours start from the system's, so the button looks plain until
    // SetColor or OffsetColor changes them.
    m_colors[BTNST_COLOR_BK_IN] = m_colors[BTNST_COLOR_BK_OUT] = ::GetSysColor(COLOR_BTNFACE);
    m_colors[BTNST_COLOR_FG_IN] = m_colors[BTNST_COLOR_FG_OUT] = ::GetSysColor(COLOR_BTNTEXT);
}

CButtonST::~CButtonST()
{
    // The tooltip is left while m_hWnd may still name the button. After WM_DESTROY has run, this
    // call finds nothing to do.
    DestroyTooltip();
    FreeIcons();
}

BOOL CButtonST::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = parent ? ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id)) : nullptr;
    if (!control || !SubclassWindow(control)) return FALSE;
    // Owner-drawn: the system's procedure keeps handling clicks and keys but draws nothing.
    const LONG_PTR style = ::GetWindowLongPtrW(control, GWL_STYLE);
    ::SetWindowLongPtrW(control, GWL_STYLE, (style & ~LONG_PTR{BS_TYPEMASK}) | BS_OWNERDRAW);
    Repaint(TRUE);
    return TRUE;
}

DWORD CButtonST::SetIcon(int idIconIn, int idIconOut)
{
    HICON in = AcquireIcon(idIconIn);
    HICON out = AcquireIcon(idIconOut);
    // An id of 0 yields null without counting as a failure. On failure, the previous icons stay in
    // place.
    if ((idIconIn && !in) || (idIconOut && !out)) {
        ReleaseIcon(in);
        ReleaseIcon(out);
        return BTNST_INVALIDRESOURCE;
    }
    // The new icons are acquired before the old ones are freed. Setting the same id again raises
    // its count from 1 to 2 before FreeIcons lowers it back to 1, so the icon survives.
    FreeIcons();
    m_hIconIn = in;
    m_hIconOut = out;
    m_bOwnIcons = true;
    Repaint(TRUE);
    return BTNST_OK;
}

DWORD CButtonST::SetIcon(HICON iconIn, HICON iconOut)
{
    FreeIcons();
    m_hIconIn = iconIn;
    m_hIconOut = iconOut;
    // FreeIcons never releases icons the caller keeps owning.
    m_bOwnIcons = false;
    Repaint(TRUE);
    return BTNST_OK;
}

void CButtonST::FreeIcons()
{
    if (m_bOwnIcons) {
        ReleaseIcon(m_hIconIn);
        ReleaseIcon(m_hIconOut);
    }
    m_hIconIn = m_hIconOut = nullptr;
    m_bOwnIcons = false;
}

void CButtonST::SetTooltipText(const wchar_t* text, BOOL activate)
{
    // Does nothing before SubclassDlgItem has attached a window.
    if (!m_hWnd) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = ::GetParent(m_hWnd);
    // With TTF_IDISHWND the tool is the button's whole window, identified by its handle under the
    // parent.
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    tool.lpszText = const_cast<wchar_t*>(text ? text : L"");
    // The first call joins the top-level window's shared tooltip. It records the parent, so that
    // later updates and the deletion name the tool by the same pair.
    if (!m_hTooltip) {
        m_hTooltipOwner = TooltipOwner(tool.hwnd);
        m_hTooltipParent = tool.hwnd;
        m_hTooltip = JoinTooltip(m_hTooltipOwner);
        if (!m_hTooltip) return;
        ::SendMessageW(m_hTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        tool.hwnd = m_hTooltipParent;
        ::SendMessageW(m_hTooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ::SendMessageW(m_hTooltip, TTM_ACTIVATE, activate, 0);
}

void CButtonST::DestroyTooltip()
{
    if (!m_hTooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = m_hTooltipParent;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    // The tool is deleted only while both windows exist. The shared count is lowered in every
    // case.
    if (m_hWnd && ::IsWindow(m_hTooltip)) ::SendMessageW(m_hTooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    LeaveTooltip(m_hTooltipOwner, m_hTooltip);
    // Clearing the fields makes a second call a no-op.
    m_hTooltip = m_hTooltipParent = m_hTooltipOwner = nullptr;
}

void CButtonST::RelayToTooltip(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!m_hTooltip || !IsMouseMessage(msg)) return;
    MSG relayed{m_hWnd, msg, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
    const DWORD pos = ::GetMessagePos();
    // The message position packs signed screen coordinates. The short casts keep negative values,
    // so 0xFFF6 becomes -10 on a monitor left of the primary one.
    relayed.pt = POINT{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    ::SendMessageW(m_hTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

DWORD CButtonST::OffsetColor(BYTE index, short offset, BOOL repaint)
{
    if (index >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
    const COLORREF c = m_colors[index];
    m_colors[index] = RGB(Shift(GetRValue(c), offset), Shift(GetGValue(c), offset), Shift(GetBValue(c), offset));
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF color, BOOL repaint)
{
    if (index >= BTNST_MAX_COLORS) return BTNST_INVALIDINDEX;
    m_colors[index] = color;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE index, COLORREF* color) const
{
    if (index >= BTNST_MAX_COLORS || !color) return BTNST_INVALIDINDEX;
    *color = m_colors[index];
    return BTNST_OK;
}

DWORD CButtonST::SetBtnCursor(int idCursor, BOOL repaint)
{
    HCURSOR cursor = nullptr;
    if (idCursor != 0) {
        const LPCWSTR name = MAKEINTRESOURCEW(idCursor);
        // Cursors loaded this way are shared by the system and need no release.
        cursor = ::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);  // shared: never freed
        if (!cursor) return BTNST_INVALIDRESOURCE;
    }
    m_hCursor = cursor;
    Repaint(repaint);
    return BTNST_OK;
}

void CButtonST::SetFlat(BOOL state, BOOL repaint)
{
    m_bFlat = state != FALSE;
    Repaint(repaint);
}

void CButtonST::SetCheck(int check, BOOL repaint)
{
    m_nCheck = check;
    Repaint(repaint);
}

// Callers pass FALSE to batch several changes into one repaint.
void CButtonST::Repaint(BOOL repaint)
{
    // A hidden button (its bar being built hidden) is painted whole when it is shown.
    if (repaint && m_hWnd && ::IsWindowVisible(m_hWnd)) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CButtonST::Paint(HDC dc)
{
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    // A check counts as pressed, so a checked button stays sunk in.
    const bool pressed = (::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0 || m_nCheck != 0;
    const bool enabled = ::IsWindowEnabled(m_hWnd) != FALSE;

    const COLORREF back = m_colors[m_bHot ? BTNST_COLOR_BK_IN : BTNST_COLOR_BK_OUT];
    const COLORREF fore = m_colors[m_bHot ? BTNST_COLOR_FG_IN : BTNST_COLOR_FG_OUT];
    HBRUSH brush = ::CreateSolidBrush(back);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);

    // Pressed buttons get a sunken edge, hot or non-flat buttons a raised one, and a flat button
    // away from the mouse no edge.
    if (pressed)
        ::DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
    else if (m_bHot || !m_bFlat)
        ::DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);

    const int shift = pressed ? 1 : 0;
    // The normal-state icon is used only while the mouse is elsewhere and one was set. Otherwise
    // the hot-state icon shows in both states.
    HICON icon = (!m_bHot && m_hIconOut) ? m_hIconOut : m_hIconIn;
    if (icon) {
        ICONINFO info{};
        // The icon's size comes from its colour bitmap. It stays 16 by 16 for a monochrome icon or
        // when the query fails. The bitmaps GetIconInfo creates are deleted here.
        int cx = 16, cy = 16;
        if (::GetIconInfo(icon, &info)) {
            BITMAP bm{};
            if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm)) {
                cx = bm.bmWidth;
                cy = bm.bmHeight;
            }
            if (info.hbmColor) ::DeleteObject(info.hbmColor);
            if (info.hbmMask) ::DeleteObject(info.hbmMask);
        }
        // A 16-pixel icon in a 24-pixel client area lands at 4, or at 5 while pressed.
        const int x = (rect.right - cx) / 2 + shift, y = (rect.bottom - cy) / 2 + shift;
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, cx, cy,
                     DST_ICON | (enabled ? DSS_NORMAL : DSS_DISABLED));
    } else {
        CString text;
        GetWindowText(text);
        RECT textRect = rect;
        ::OffsetRect(&textRect, shift, shift);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, enabled ? fore : ::GetSysColor(COLOR_GRAYTEXT));
        HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
        ::DrawTextW(dc, text, text.GetLength(), &textRect,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::SelectObject(dc, oldFont);
    }
    // Only a non-flat button shows the focus rectangle.
    if (::GetFocus() == m_hWnd && !m_bFlat) {
        RECT focus = rect;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(dc, &focus);
    }
}

LRESULT CButtonST::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Every message passes through here first, but only mouse messages reach the tooltip.
    RelayToTooltip(msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so the background is not erased separately.
        return 1;
    case WM_SETCURSOR:
        // Without a cursor of its own, the default procedure chooses one.
        if (m_hCursor) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        // The first move marks the button hot and asks for one WM_MOUSELEAVE. That request ends
        // when the leave arrives, so the next entry arms it again.
        if (!m_bHot) {
            m_bHot = true;
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&track);
            Repaint(TRUE);
        }
        break;
    case WM_MOUSELEAVE:
        m_bHot = false;
        Repaint(TRUE);
        break;
    case BM_SETCHECK:
        // The check is kept in m_nCheck and not passed on to the system's procedure.
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_GETCHECK:
        return m_nCheck;
    case WM_DESTROY:
        // The tooltip is left while the button's handle is still valid, so TTM_DELTOOL can still
        // reach it.
        DestroyTooltip();
        break;
    default:
        break;
    }
    const LRESULT result = DefWindowProc(msg, wParam, lParam);
    // The default procedure runs first. The repaint then shows the pressed, focused or enabled
    // state it has just changed.
    if (ChangesLook(msg)) Repaint(TRUE);
    return result;
}

}  // namespace COMMCONTROL
