// CWnd: one map from window handle to object, set when the window is created or
// subclassed and cut when it is destroyed, and virtual dispatch through WindowProc.
#include "internal.h"

#include <unordered_map>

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
    try {
        result = wnd->WindowProc(msg, w, l);
    } catch (...) {
        // Nothing may unwind into the system's dispatcher.
        ::OutputDebugStringW(L"wfx: a window procedure threw\n");
        result = 0;
    }
    if (msg == WM_NCDESTROY) {
        Permanent().erase(h);
        wnd->m_hWnd = nullptr;
        wnd->m_pfnSuper = nullptr;
        wnd->PostNcDestroy();  // may delete the object
    }
    return result;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                    CWnd* parent, UINT_PTR idOrMenu)
{
    if (m_hWnd) return FALSE;
    ClassName();
    HWND hParent = parent ? parent->m_hWnd : nullptr;
    const int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    const bool ownClass = !className || !*className || ::lstrcmpiW(className, kClassName) == 0;
    if (!ownClass) {
        HWND h = ::CreateWindowExW(exStyle, className, title, style, x, y, cx, cy, hParent,
                                   reinterpret_cast<HMENU>(idOrMenu), wfx::FrameworkInstance(), nullptr);
        return h && SubclassWindow(h);
    }
    CWnd* previous = t_creating;
    t_creating = this;
    HWND h = ::CreateWindowExW(exStyle, kClassName, title, style, x, y, cx, cy, hParent,
                               reinterpret_cast<HMENU>(idOrMenu), wfx::FrameworkInstance(), nullptr);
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

std::wstring CWnd::GetWindowText() const
{
    if (!m_hWnd) return {};
    int length = ::GetWindowTextLengthW(m_hWnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    length = ::GetWindowTextW(m_hWnd, text.data(), length + 1);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return text;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) { return Default(msg, wParam, lParam); }

LRESULT CWnd::Default(UINT msg, WPARAM wParam, LPARAM lParam) { return DefProc(msg, wParam, lParam); }

LRESULT CWnd::DefProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}
