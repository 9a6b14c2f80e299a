// Frames with dock rows, floating tool windows, control bars and dialog bars.
#include "internal.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

UINT SideFromAlignment(DWORD style)
{
    if (style & CBRS_ALIGN_TOP) return AFX_IDW_DOCKBAR_TOP;
    if (style & CBRS_ALIGN_BOTTOM) return AFX_IDW_DOCKBAR_BOTTOM;
    if (style & CBRS_ALIGN_LEFT) return AFX_IDW_DOCKBAR_LEFT;
    if (style & CBRS_ALIGN_RIGHT) return AFX_IDW_DOCKBAR_RIGHT;
    return AFX_IDW_DOCKBAR_TOP;
}

DWORD AlignmentFromSide(UINT side)
{
    switch (side) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
    }
}

bool HasStyle(HWND h, DWORD bits) { return (::GetWindowLongW(h, GWL_STYLE) & bits) == bits; }

// Every frame of the thread, for the idle command-update pass.
std::vector<CFrameWnd*>& Frames()
{
    static std::vector<CFrameWnd*> frames;
    return frames;
}

// The small tool frame that holds a floating bar. It owns itself: it goes with its window.
class CFloatWnd : public CFrameWnd {
public:
    CFloatWnd(CFrameWnd* frame, CControlBar* bar) : m_frame(frame), m_bar(bar) {}

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_CLOSE) {  // closing the tool window hides the bar, as the frame does
            m_frame->ShowControlBar(m_bar, FALSE, FALSE);
            return 0;
        }
        if (msg == WM_COMMAND) return ::SendMessageW(m_frame->m_hWnd, msg, wParam, lParam);
        return DefWindowProc(msg, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }

private:
    CFrameWnd* m_frame;
    CControlBar* m_bar;
};

// Lays bars along one side in rows (top/bottom) or columns (left/right), wrapping when
// a row is full, and takes the rows' thickness off `rc`.
void LayoutSide(std::vector<CControlBar*> bars, RECT& rc, UINT side)
{
    const bool horizontal = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
    const LONG span = horizontal ? rc.right - rc.left : rc.bottom - rc.top;
    struct Row {
        std::vector<CControlBar*> bars;
        LONG thickness = 0;
    };
    std::vector<Row> rows(1);
    LONG used = 0;
    for (CControlBar* bar : bars) {
        SIZE size = bar->Size();
        LONG length = horizontal ? size.cx : size.cy;
        LONG thick = horizontal ? size.cy : size.cx;
        if (used > 0 && used + length > span) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().bars.push_back(bar);
        rows.back().thickness = std::max(rows.back().thickness, thick);
        used += length;
    }
    for (const Row& row : rows) {
        LONG offset = 0;
        for (CControlBar* bar : row.bars) {
            SIZE size = bar->Size();
            int x = 0, y = 0;
            switch (side) {
            case AFX_IDW_DOCKBAR_TOP: x = rc.left + offset; y = rc.top; break;
            case AFX_IDW_DOCKBAR_BOTTOM: x = rc.left + offset; y = rc.bottom - row.thickness; break;
            case AFX_IDW_DOCKBAR_LEFT: x = rc.left; y = rc.top + offset; break;
            default: x = rc.right - row.thickness; y = rc.top + offset; break;
            }
            ::SetWindowPos(bar->m_hWnd, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
            offset += horizontal ? size.cx : size.cy;
        }
        switch (side) {
        case AFX_IDW_DOCKBAR_TOP: rc.top += row.thickness; break;
        case AFX_IDW_DOCKBAR_BOTTOM: rc.bottom -= row.thickness; break;
        case AFX_IDW_DOCKBAR_LEFT: rc.left += row.thickness; break;
        default: rc.right -= row.thickness; break;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// CFrameWnd

CFrameWnd::CFrameWnd() { Frames().push_back(this); }

CFrameWnd::~CFrameWnd()
{
    for (CControlBar* bar : m_bars) bar->m_pDockSite = nullptr;
    auto& frames = Frames();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && pHandlerInfo && HasCommandHandler(nID)) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::UpdateControlBars()
{
    const std::vector<CControlBar*> bars = m_bars;  // a handler may add or remove bars
    for (CControlBar* bar : bars) {
        if (bar->m_hWnd && HasStyle(bar->m_hWnd, WS_VISIBLE)) bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
}

void wfx::UpdateFrames()
{
    const std::vector<CFrameWnd*> frames = Frames();
    for (CFrameWnd* frame : frames) {
        const auto& live = Frames();
        if (std::find(live.begin(), live.end(), frame) != live.end() && frame->m_hWnd) frame->UpdateControlBars();
    }
}

std::vector<LONG_PTR> CFrameWnd::LayoutInputs() const
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    std::vector<LONG_PTR> inputs{client.right, client.bottom};
    for (CControlBar* bar : m_bars) {
        if (!bar->m_hWnd || bar->IsFloating() || !HasStyle(bar->m_hWnd, WS_VISIBLE)) continue;
        const SIZE size = bar->Size();
        inputs.insert(inputs.end(), {reinterpret_cast<LONG_PTR>(bar->m_hWnd), static_cast<LONG_PTR>(bar->DockSide()),
                                     size.cx, size.cy});
    }
    return inputs;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    m_bLayoutPending = FALSE;
    if (!m_hWnd) return;
    // Building, hiding, floating and docking bars asks for a layout at every step; the rows
    // are laid out again only when what they depend on has changed since the last pass.
    std::vector<LONG_PTR> inputs = LayoutInputs();
    if (inputs == m_layoutInputs) return;
    m_layoutInputs = std::move(inputs);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    for (UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        std::vector<CControlBar*> docked;
        for (CControlBar* bar : m_bars) {
            if (bar->m_hWnd && !bar->IsFloating() && bar->DockSide() == side && HasStyle(bar->m_hWnd, WS_VISIBLE)) {
                docked.push_back(bar);
            }
        }
        LayoutSide(docked, rc, side);
    }
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    LayoutClient(rc);
}

void CFrameWnd::BeginModalState()
{
    if (m_nModalDepth++ > 0) return;
    for (CControlBar* bar : m_bars) {
        if (bar->m_hWndFloat && ::IsWindowEnabled(bar->m_hWndFloat)) {
            ::EnableWindow(bar->m_hWndFloat, FALSE);
            m_modalDisabled.push_back(bar->m_hWndFloat);
        }
    }
}

void CFrameWnd::EndModalState()
{
    if (m_nModalDepth == 0 || --m_nModalDepth > 0) return;
    for (HWND floatWnd : m_modalDisabled) {
        if (::IsWindow(floatWnd)) ::EnableWindow(floatWnd, TRUE);  // a bar docked meanwhile took its window away
    }
    m_modalDisabled.clear();
}

void CFrameWnd::EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
    bar->m_pDockSite = this;
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect)
{
    // A bar that never enabled docking cannot be docked (the framework asserts as much).
    if (!bar || !bar->m_hWnd || !m_hWnd || !bar->m_bDockContext) return;
    if (dockBarId == 0 || dockBarId == AFX_IDW_DOCKBAR_FLOAT) {
        // The first side both the bar and the frame allow, in the framework's order.
        DWORD allowed = bar->m_dwDockStyle & m_dwDockStyle;
        dockBarId = AFX_IDW_DOCKBAR_TOP;
        for (DWORD align : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
            if (allowed & align) {
                dockBarId = SideFromAlignment(align);
                break;
            }
        }
    }
    HWND floatWnd = bar->m_hWndFloat;
    ::SetParent(bar->m_hWnd, m_hWnd);
    bar->m_hWndFloat = nullptr;
    bar->m_pFloatFrame = nullptr;
    bar->m_bFloating = FALSE;
    if (floatWnd) ::DestroyWindow(floatWnd);  // the bar has left it already
    bar->m_nDockBarId = dockBarId;
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | AlignmentFromSide(dockBarId);
    AddControlBar(bar);
    if (rect) PlaceInRow(bar, *rect);
    RecalcLayout();
}

void CFrameWnd::PlaceInRow(CControlBar* bar, const RECT& rect)
{
    const UINT side = bar->m_nDockBarId;
    const bool horizontal = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
    const LONG at = horizontal ? rect.left : rect.top;
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
    auto beyond = std::find_if(m_bars.begin(), m_bars.end(), [&](CControlBar* other) {
        if (!other->m_hWnd || other->IsFloating() || other->DockSide() != side || !HasStyle(other->m_hWnd, WS_VISIBLE))
            return false;
        RECT rc{};
        ::GetWindowRect(other->m_hWnd, &rc);
        return (horizontal ? rc.left : rc.top) > at;
    });
    m_bars.insert(beyond, bar);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT point, DWORD alignment)
{
    if (!bar || !bar->m_hWnd || !m_hWnd || !bar->m_bDockContext) return;
    bar->m_bFloating = TRUE;
    bar->m_floatPoint = point;  // where its tool window goes when the bar is first shown
    bar->m_nDockBarId = AFX_IDW_DOCKBAR_FLOAT;
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (alignment & CBRS_ALIGN_ANY);
    AddControlBar(bar);
    // A hidden bar gets its tool window when it is first shown: a program builds many bars
    // hidden and shows a few, and each tool window is a top-level window of the system.
    if (bar->m_hWndFloat || HasStyle(bar->m_hWnd, WS_VISIBLE)) PlaceInFloatWindow(bar);
    RecalcLayout();
}

void CFrameWnd::PlaceInFloatWindow(CControlBar* bar)
{
    const POINT point = bar->m_floatPoint;
    SIZE size = bar->Size();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_TOOLWINDOW;
    RECT rc{point.x, point.y, point.x + size.cx, point.y + size.cy};
    ::AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    ::OffsetRect(&rc, point.x - rc.left, point.y - rc.top);

    HWND floatWnd = bar->m_hWndFloat;
    if (!floatWnd) {
        auto* holder = new CFloatWnd(this, bar);  // owns itself, see PostNcDestroy
        if (!holder->CreateEx(exStyle, nullptr, bar->Title().c_str(), style, rc, this, 0)) {
            delete holder;
            return;
        }
        floatWnd = holder->m_hWnd;
        bar->m_pFloatFrame = holder;
        if (InModalState()) {  // floated while a dialog runs: as modal as the others
            ::EnableWindow(floatWnd, FALSE);
            m_modalDisabled.push_back(floatWnd);
        }
    } else {
        ::SetWindowPos(floatWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetParent(bar->m_hWnd, floatWnd);
    ::SetWindowPos(bar->m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    bar->m_hWndFloat = floatWnd;
    if (HasStyle(bar->m_hWnd, WS_VISIBLE)) ::ShowWindow(floatWnd, SW_SHOWNOACTIVATE);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd) return;
    // A floating bar first shown now moves into its tool window before anything is seen.
    if (show && bar->m_bFloating && !bar->m_hWndFloat) PlaceInFloatWindow(bar);
    const int cmd = show ? SW_SHOWNOACTIVATE : SW_HIDE;
    ::ShowWindow(bar->m_hWnd, cmd);
    if (bar->m_bFloating && bar->m_hWndFloat) ::ShowWindow(bar->m_hWndFloat, cmd);
    if (delay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::OnIdleUpdate()
{
    if (m_bLayoutPending) RecalcLayout();
}

namespace {

// Enables the entries of a popup that the frame serves and greys the others;
// submenus and separators keep their state.
void EnableServedEntries(HMENU popup, const std::function<BOOL(UINT)>& served)
{
    const int count = ::GetMenuItemCount(popup);
    for (int pos = 0; pos < count; ++pos) {
        const UINT id = ::GetMenuItemID(popup, pos);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        ::EnableMenuItem(popup, static_cast<UINT>(pos), MF_BYPOSITION | (served(id) ? MF_ENABLED : MF_GRAYED));
    }
}

}  // namespace

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITMENUPOPUP && m_bAutoMenuEnable)
        EnableServedEntries(reinterpret_cast<HMENU>(wParam), [this](UINT id) { return HasCommandHandler(id); });
    if (msg == WM_SIZE) {
        LRESULT r = DefWindowProc(msg, wParam, lParam);
        RecalcLayout();
        return r;
    }
    return DefWindowProc(msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CMDIFrameWnd

BOOL CMDIFrameWnd::CreateClient()
{
    if (!m_hWnd || m_hWndMDIClient) return FALSE;
    CLIENTCREATESTRUCT ccs{};
    ccs.hWindowMenu = nullptr;  // the host keeps its own window list; no menu is touched
    ccs.idFirstChild = 0xFF00;
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDICLIENT", nullptr,
                                        WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE,
                                        0, 0, 0, 0, m_hWnd, nullptr, wfx::FrameworkInstance(), &ccs);
    if (m_hWndMDIClient) RecalcLayout();
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::LayoutClient(const RECT& rc)
{
    if (m_hWndMDIClient) {
        ::SetWindowPos(m_hWndMDIClient, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT CMDIFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SIZE) {  // the dock rows first; DefFrameProc would give the client everything
        RecalcLayout();
        return 0;
    }
    return CFrameWnd::WindowProc(msg, wParam, lParam);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// CControlBar

void CControlBar::LeaveDockSite()
{
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite->DelayRecalcLayout();
        m_pDockSite = nullptr;
    }
}

CControlBar::~CControlBar()
{
    LeaveDockSite();
    HWND floatWnd = m_hWndFloat;
    m_hWndFloat = nullptr;
    m_pFloatFrame = nullptr;
    if (m_hWnd && floatWnd) {
        // The bar's window goes with the object (CWnd's destructor); take it out of the
        // tool window first so the two are destroyed one at a time.
        ::ShowWindow(m_hWnd, SW_HIDE);
        ::SetParent(m_hWnd, nullptr);
    }
    if (floatWnd) ::DestroyWindow(floatWnd);
}

BOOL CControlBar::DestroyWindow()
{
    LeaveDockSite();
    HWND floatWnd = m_hWndFloat;
    m_hWndFloat = nullptr;
    m_pFloatFrame = nullptr;
    m_bFloating = FALSE;
    BOOL result = CWnd::DestroyWindow();
    if (floatWnd) ::DestroyWindow(floatWnd);
    return result;
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_bFloating ? m_pFloatFrame : m_pDockSite;
}

std::wstring CControlBar::Title() const
{
    CString title;
    GetWindowText(title);
    return title.GetString();
}

// The idle pass asks the owner when it is a frame, else the frame the bar docks in.
LRESULT CControlBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_IDLEUPDATECMDUI) {
        auto* target = dynamic_cast<CFrameWnd*>(m_pOwner);
        if (!target) target = m_pDockSite;
        if (target && HasStyle(m_hWnd, WS_VISIBLE)) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
        return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
}

SIZE CControlBar::Size() const
{
    RECT rc{};
    if (m_hWnd) ::GetWindowRect(m_hWnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// ---------------------------------------------------------------------------
// CDialogBar

namespace {

INT_PTR CALLBACK BarDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// A copy of the dialog template with the style of a child window, hidden until created.
std::vector<BYTE> ChildTemplate(const void* data, DWORD size)
{
    std::vector<BYTE> copy(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    if (copy.size() < 16) return {};
    WORD signature = 0;
    std::memcpy(&signature, copy.data() + 2, sizeof(signature));
    const size_t styleOffset = signature == 0xFFFF ? 12 : 0;  // DLGTEMPLATEEX or DLGTEMPLATE
    DWORD style = 0;
    std::memcpy(&style, copy.data() + styleOffset, sizeof(style));
    style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_DISABLED | WS_VISIBLE);
    style |= WS_CHILD;
    std::memcpy(copy.data() + styleOffset, &style, sizeof(style));
    return copy;
}

}  // namespace

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    if (m_hWnd || !parent || !parent->m_hWnd) return FALSE;
    LPCWSTR name = MAKEINTRESOURCEW(templateId);
    HINSTANCE inst = AfxFindResourceHandle(name, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    HRSRC res = ::FindResourceW(inst, name, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    if (!res) return FALSE;
    HGLOBAL loaded = ::LoadResource(inst, res);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) return FALSE;
    std::vector<BYTE> tmpl = ChildTemplate(data, ::SizeofResource(inst, res));
    if (tmpl.empty()) return FALSE;
    HWND h = ::CreateDialogIndirectParamW(inst, reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()),
                                          parent->m_hWnd, &BarDialogProc, 0);
    if (!h) return FALSE;
    if (!SubclassWindow(h)) {
        ::DestroyWindow(h);
        return FALSE;
    }
    ::SetWindowLongPtrW(h, GWLP_ID, static_cast<LONG_PTR>(id));
    m_pOwner = parent;
    m_dwStyle = style & 0xFFFF;  // the CBRS_ bits
    m_nDockBarId = SideFromAlignment(style);
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
        frame->AddControlBar(this);
        frame->DelayRecalcLayout();
    }
    ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

LRESULT CDialogBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Commands of the bar's controls: the bar's own handlers first, then its owner, as
    // the framework routes them. Without an owner the window's default gives OnCommand its turn.
    if (msg == WM_COMMAND && m_pOwner && m_pOwner->m_hWnd) {
        if (OnCommand(wParam, lParam)) return 0;
        return ::SendMessageW(m_pOwner->m_hWnd, msg, wParam, lParam);
    }
    return CControlBar::WindowProc(msg, wParam, lParam);
}
