// CWnd: one map from window handle to object, set when the window is created or
// subclassed and cut when it is destroyed, and virtual dispatch through WindowProc.
#include "internal.h"

#include <unordered_map>
#include <utility>

namespace {

constexpr wchar_t kClassName[] = L"WfxWindow";

// Windows live on one thread; the map is read from their procedures only.
std::unordered_map<HWND, CWnd*>& Permanent()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

// The object being created on this thread, attached at the window's first message.
thread_local CWnd* t_creating = nullptr;

// The message being dispatched on this thread, for Default().
thread_local MSG t_current{};

// Push buttons that nobody serves are greyed by the update pass; check boxes and radio
// buttons that toggle themselves, group boxes and every other control are left alone.
bool DisabledWithoutHandler(HWND control)
{
    if (!(::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
        return false;
    switch (::GetWindowLongW(control, GWL_STYLE) & 0x0F) {
    case BS_AUTOCHECKBOX: case BS_AUTO3STATE: case BS_GROUPBOX: case BS_AUTORADIOBUTTON: return false;
    default: return true;
    }
}

bool RegisterFrameworkClass(WNDPROC proc)
{
    static const bool registered = [proc] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = proc;
        wc.hInstance = wfx::FrameworkInstance();
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClassName;
        return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

}  // namespace

CWnd::~CWnd()
{
    if (!m_hWnd) return;
    auto& map = Permanent();
    auto it = map.find(m_hWnd);
    if (it != map.end() && it->second == this) {
        // Cut the object off first, so that the window's last messages find nothing of it.
        map.erase(it);
        if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        ::DestroyWindow(m_hWnd);
    }
    m_hWnd = nullptr;
}

LPCWSTR CWnd::ClassName()
{
    RegisterFrameworkClass(&CWnd::StdWndProc);
    return kClassName;
}

CWnd* CWnd::FromHandlePermanent(HWND h)
{
    auto& map = Permanent();
    auto it = map.find(h);
    return it == map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND h)
{
    if (!h) return nullptr;
    if (CWnd* wnd = FromHandlePermanent(h)) return wnd;
    auto& slot = wfx::ThisThreadTemps().windows[h];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = h;
    }
    return slot.get();
}

LRESULT CALLBACK CWnd::StdWndProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    CWnd* wnd = FromHandlePermanent(h);
    if (!wnd && t_creating) {
        wnd = t_creating;
        t_creating = nullptr;
        wnd->m_hWnd = h;
        Permanent()[h] = wnd;
    }
    if (!wnd) return ::DefWindowProcW(h, msg, w, l);

    LRESULT result = 0;
    const MSG outer = std::exchange(t_current, MSG{h, msg, w, l, 0, {}});
    try {
        result = wnd->WindowProc(msg, w, l);
    } catch (...) {
        // Nothing may unwind into the system's dispatcher.
        ::OutputDebugStringW(L"wfx: a window procedure threw\n");
        result = 0;
    }
    t_current = outer;
    if (msg == WM_NCDESTROY) {
        Permanent().erase(h);
        wnd->m_hWnd = nullptr;
        wnd->m_pfnSuper = nullptr;
        wnd->PostNcDestroy();  // may delete the object
    }
    return result;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT nID, LPVOID lpParam)
{
    if (m_hWnd) return FALSE;
    ClassName();
    HWND hParent = parent ? parent->m_hWnd : nullptr;
    const int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    const bool ownClass = !className || !*className || ::lstrcmpiW(className, kClassName) == 0;
    if (!ownClass) {
        HWND h = ::CreateWindowExW(exStyle, className, title, style, x, y, cx, cy, hParent,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), wfx::FrameworkInstance(), lpParam);
        return h && SubclassWindow(h);
    }
    CWnd* previous = t_creating;
    t_creating = this;
    HWND h = ::CreateWindowExW(exStyle, kClassName, title, style, x, y, cx, cy, hParent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), wfx::FrameworkInstance(), lpParam);
    t_creating = previous;
    if (h && !m_hWnd) {  // no message reached the procedure: attach now
        m_hWnd = h;
        Permanent()[h] = this;
    }
    return h != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::SubclassWindow(HWND h)
{
    if (!h || m_hWnd || FromHandlePermanent(h)) return FALSE;
    m_hWnd = h;
    Permanent()[h] = this;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StdWndProc)));
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    HWND h = m_hWnd;
    if (!h) return nullptr;
    if (m_pfnSuper) ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Permanent().erase(h);
    m_pfnSuper = nullptr;
    m_hWnd = nullptr;
    return h;
}

void CWnd::GetWindowText(CString& text) const
{
    text.Empty();
    if (!m_hWnd) return;
    const int length = ::GetWindowTextLengthW(m_hWnd);
    const int copied = ::GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CCmdUI state;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        state.m_pOther = FromHandle(child);
        if (OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;  // this window's own handler
        if (pTarget)
            state.DoUpdate(pTarget, bDisableIfNoHndler && DisabledWithoutHandler(child));
    }
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
    return DefWindowProc(msg, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
}

LRESULT CWnd::Default()
{
    if (t_current.hwnd != m_hWnd) return 0;  // not inside a message of this window
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*, AFX_CMDHANDLERINFO*) { return FALSE; }

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pOther && m_pOther->m_hWnd && !bOn && ::GetFocus() == m_pOther->m_hWnd) {
        // A control losing its focus passes it on, as the dialog manager would.
        HWND parent = ::GetParent(m_pOther->m_hWnd);
        if (HWND next = ::GetNextDlgTabItem(parent, m_pOther->m_hWnd, FALSE)) ::SetFocus(next);
    }
    // The pass runs at every idle time: a control already in that state is left alone,
    // which spares a system call per control each time.
    if (m_pOther && m_pOther->m_hWnd && !::IsWindowEnabled(m_pOther->m_hWnd) != !bOn)
        ::EnableWindow(m_pOther->m_hWnd, bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pOther && m_pOther->m_hWnd) ::SendMessageW(m_pOther->m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
    }
    return handled;
}
