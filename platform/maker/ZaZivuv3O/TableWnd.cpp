// CTableWnd: the grid window's creation, layout, drawing, mouse, keys and scrolling,
// and the answers to its driver messages.
#include "platform/maker/ZaZivuv3O/table.h"
#include "platform/maker/ZaZivuv3O/gdi.h"

#include <algorithm>

namespace {

using zazivuv3o::Selected;

// A memory bitmap the size of the client area: the grid is drawn there and copied
// in one go, so it does not flicker while it is redrawn.
class BufferDc {
public:
    // Creates both a device context and a bitmap compatible with the target; either one can fail
    // and be null.
    BufferDc(HDC target, int width, int height)
        : m_dc(::CreateCompatibleDC(target)), m_bitmap(::CreateCompatibleBitmap(target, width, height))
    {
        // The bitmap is selected only when both objects exist, and a non-null m_old is what marks
        // the buffer as usable.
        if (m_dc && m_bitmap) m_old = ::SelectObject(m_dc, m_bitmap);
    }
    // Restores the old bitmap first so that the buffer's own bitmap is no longer selected when it
    // is deleted, then frees whichever objects were actually created.
    ~BufferDc()
    {
        if (m_old) ::SelectObject(m_dc, m_old);
        if (m_bitmap) ::DeleteObject(m_bitmap);
        if (m_dc) ::DeleteDC(m_dc);
    }
    BufferDc(const BufferDc&) = delete;
    BufferDc& operator=(const BufferDc&) = delete;
    // When this is false, Paint draws straight onto the target and skips the final copy.
    bool Ready() const { return m_old != nullptr; }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old = nullptr;
};


// A solid pen one pixel wide, deleted when the object goes. It has to outlive any Selected that
// holds it in a DC, which is why Paint declares it first.
class Pen {
public:
    explicit Pen(COLORREF color) : m_pen(::CreatePen(PS_SOLID, 1, color)) {}
    ~Pen() { ::DeleteObject(m_pen); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    HPEN Get() const { return m_pen; }

private:
    HPEN m_pen;
};

constexpr int kTextPadding = 3;

// A mouse message's point (as windowsx.h would give it, whose macros clash with CWnd's).
POINT PointOf(LPARAM l) { return {static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))}; }
// Rows scrolled for each WHEEL_DELTA of wheel movement.
constexpr int kWheelRows = 3;

// Registers the class once per process; the lambda runs on the first call, and every later call
// reuses its result, a failure included. A class that already exists is treated as registered.
bool RegisterTableClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        // No CS_DBLCLKS: a second quick click on a check cell toggles it again.
        wc.lpfnWndProc = ::DefWindowProcW;  // the framework subclasses each window
        wc.hInstance = TableLibraryInstance();
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = kEasyTableClass;
        return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

// The row height is the font's character height plus 4 pixels; a 13-pixel font gives rows 17
// pixels tall.
int RowHeightOf(HWND window, HFONT font)
{
    HDC dc = ::GetDC(window);
    Selected select(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::ReleaseDC(window, dc);
    return metrics.tmHeight + 4;
}

}  // namespace

// Returns the module that contains this function, found from its address and without adding a
// reference to it, so the class and the child windows belong to that module rather than to the
// executable. It is null if the lookup fails.
HINSTANCE TableLibraryInstance()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&TableLibraryInstance), &module);
    return module;
}

CTableWnd::CTableWnd() = default;

CTableWnd::~CTableWnd()
{
    // The editors go first and quietly: their last messages must not reach a table
    // that is half gone.
    m_editor.reset();
    m_retired.clear();
    if (m_tip) ::DestroyWindow(m_tip);
}

// Takes the place of the parent's control with the same id. It returns FALSE when there is no
// parent, no such control, a window already exists, or the class is not registered.
BOOL CTableWnd::CreateInPlaceOf(CWnd* parent, UINT id, int style)
{
    HWND hParent = parent ? parent->GetSafeHwnd() : nullptr;
    HWND placeholder = hParent ? ::GetDlgItem(hParent, static_cast<int>(id)) : nullptr;
    if (!placeholder || m_hWnd || !RegisterTableClass()) return FALSE;
    RECT rc;
    ::GetWindowRect(placeholder, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    // With kEasyStyleBorder the table gets a sunken client edge.
    const DWORD exStyle = (style & kEasyStyleBorder) ? WS_EX_CLIENTEDGE : 0;
    HWND h = ::CreateWindowExW(exStyle, kEasyTableClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN,
                               rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hParent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), TableLibraryInstance(), nullptr);
    if (!h) return FALSE;
    SubclassWindow(h);
    // Same place in the tab order, then the placeholder goes.
    ::SetWindowPos(h, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::DestroyWindow(placeholder);
    m_style = style;
    // Uses the parent's font so that the table matches the dialog, or the stock GUI font when the
    // parent has none. The row height is then measured with that same font.
    m_font = reinterpret_cast<HFONT>(::SendMessageW(hParent, WM_GETFONT, 0, 0));
    if (!m_font) m_font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    m_rowHeight = RowHeightOf(h, m_font);
    Layout();
    return TRUE;
}

// Drops an open edit without storing it before Refill runs. Layout then clamps m_top to the
// current row count, and the hint is worked out again for the cells now under the mouse and the
// editor.
void CTableWnd::UpdateTable()
{
    if (!m_hWnd) return;
    EndEdit(false);
    Refill();
    Layout();
    RefreshHint();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTableWnd::SetShowTiShi(BOOL show)
{
    m_showHint = show;
    RefreshHint();
}

void CTableWnd::SetShowGrid(BOOL show)
{
    m_showGrid = show;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// A linear search through all cells. When two cells share a position, the one placed first is the
// one returned.
CETCell* CTableWnd::GetCell(int row, int col) const
{
    for (const auto& cell : m_cells) {
        if (cell->GetRow() == row && cell->GetCol() == col) return cell.get();
    }
    return nullptr;
}

// Column c spans m_edges[c-1] to m_edges[c], so edges must hold one entry more than the number of
// columns. Titles are drawn one per column in the same way.
void CTableWnd::SetGrid(int rows, std::vector<int> edges, std::vector<std::wstring> titles)
{
    RemoveAllCells();
    m_rows = rows;
    m_edges = std::move(edges);
    m_titles = std::move(titles);
    m_top = 0;
    m_current = {};
    Layout();
}

void CTableWnd::RemoveAllCells()
{
    EndEdit(false);
    m_cells.clear();
    m_hover = {};
    m_refusal.clear();
    RefreshHint();
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Appends the cell without checking its position and returns a pointer that the table keeps owning
// until RemoveAllCells.
CETCell* CTableWnd::PlaceCell(std::unique_ptr<CETCell> cell)
{
    m_cells.push_back(std::move(cell));
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return m_cells.back().get();
}

int CTableWnd::TitleHeight() const { return m_titles.empty() ? 0 : m_rowHeight; }

// Counts whole rows below the title, and never fewer than 1. With a client 200 pixels tall,
// titles, and rows 17 pixels tall, (200 - 17) / 17 gives 10. Before the window exists the client
// rectangle is empty, which also gives 1.
int CTableWnd::VisibleRows() const
{
    RECT rc{};
    if (m_hWnd) ::GetClientRect(m_hWnd, &rc);
    return std::max(1, static_cast<int>(rc.bottom - TitleHeight()) / m_rowHeight);
}

// Rows and columns count from 1, and y is measured from the scroll position. With m_top 2, titles
// and 17-pixel rows, row 5 starts at 17 + 2 * 17 = 51. A row scrolled out of view still gets a
// rectangle, lying outside the client area.
bool CTableWnd::CellRect(Pos at, RECT& rc) const
{
    if (at.row < 1 || at.row > m_rows || at.col < 1 || at.col > GetColCount()) return false;
    const int y = TitleHeight() + (at.row - 1 - m_top) * m_rowHeight;
    rc = {m_edges[at.col - 1], y, m_edges[at.col], y + m_rowHeight};
    return true;
}

// Points in the title row, beyond the last column edge, or below the last row give the empty Pos.
// With m_top 0, a 17-pixel title and 17-pixel rows, y = 40 falls in row 1 + 23 / 17 = 2.
CTableWnd::Pos CTableWnd::HitTest(POINT pt) const
{
    if (pt.y < TitleHeight()) return {};
    const int row = m_top + 1 + (pt.y - TitleHeight()) / m_rowHeight;
    for (int col = 1; col <= GetColCount(); ++col) {
        if (pt.x >= m_edges[col - 1] && pt.x < m_edges[col] && row <= m_rows) return {row, col};
    }
    return {};
}

// The scroll bar comes and goes with the need for it; it only narrows the table,
// so the number of rows in view does not change with it.
void CTableWnd::Layout()
{
    if (!m_hWnd) return;
    const int visible = VisibleRows();
    // Keeps the last page full: with 25 rows and 10 in view, m_top stays between 0 and 15.
    m_top = std::clamp(m_top, 0, std::max(0, m_rows - visible));
    if (!(m_style & kEasyStyleScroll)) return;
    const bool needed = m_rows > visible;
    ::ShowScrollBar(m_hWnd, SB_VERT, needed);
    if (!needed) return;
    // A range of 0 to rows - 1 with a page of visible rows lets the thumb reach rows - visible,
    // the same limit that m_top is clamped to.
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_rows - 1, static_cast<UINT>(visible), m_top, 0};
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

// Does nothing when the clamped top is already current. Otherwise it stores any open edit first,
// because the editor window does not move with its cell.
void CTableWnd::ScrollTo(int top)
{
    const int clamped = std::clamp(top, 0, std::max(0, m_rows - VisibleRows()));
    if (clamped == m_top) return;
    EndEdit(true);
    m_top = clamped;
    Layout();
    RefreshHint();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// A row is in view when m_top < row <= m_top + visible. With m_top 5 and 10 rows in view, row 3
// scrolls to 2, which puts it at the top, and row 20 scrolls to 10, which puts it on the last
// line.
void CTableWnd::EnsureVisible(Pos at)
{
    if (at.row <= m_top) {
        ScrollTo(at.row - 1);
    } else if (at.row > m_top + VisibleRows()) {
        ScrollTo(at.row - VisibleRows());
    }
}

void CTableWnd::Paint(HDC target)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    BufferDc buffer(target, client.right, client.bottom);
    HDC dc = buffer.Ready() ? buffer.Dc() : target;
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    Selected font(dc, m_font);
    ::SetBkMode(dc, TRANSPARENT);

    for (size_t c = 0; c < m_titles.size(); ++c) {
        RECT rc{m_edges[c], 0, m_edges[c + 1], m_rowHeight};
        ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        ::DrawTextW(dc, m_titles[c].c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    for (const auto& cell : m_cells) {
        RECT rc;
        // Skips cells hidden behind an earlier cell at the same position, and cells outside the
        // grid.
        if (GetCell(cell->GetRow(), cell->GetCol()) != cell.get() || !CellRect({cell->GetRow(), cell->GetCol()}, rc)) continue;
        // Paints only rows that show at least partly below the title and above the client bottom.
        if (rc.bottom > TitleHeight() && rc.top < client.bottom) PaintCell(dc, *cell, rc);
    }
    if (m_showGrid) {
        Pen pen(::GetSysColor(COLOR_BTNSHADOW));
        Selected selected(dc, pen.Get());
        const int right = m_edges.empty() ? 0 : m_edges.back();
        // Grid lines stop at the bottom of the last row or at the client bottom, whichever comes
        // first.
        const int bottom = std::min<int>(client.bottom, TitleHeight() + (m_rows - m_top) * m_rowHeight);
        // Each line lies on the last pixel of the title or of a row. Without titles the first y is
        // -1, and it is skipped.
        for (int y = TitleHeight() - 1; y < bottom; y += m_rowHeight) {
            if (y < 0) continue;
            ::MoveToEx(dc, 0, y, nullptr);
            ::LineTo(dc, right, y);
        }
        // Every edge but the first gets a vertical line one pixel to its left, so the table's left
        // border is never drawn.
        for (size_t c = 1; c < m_edges.size(); ++c) {
            ::MoveToEx(dc, m_edges[c] - 1, 0, nullptr);
            ::LineTo(dc, m_edges[c] - 1, bottom);
        }
    }
    RECT current;
    // The focus rectangle shows only while the table itself holds the focus and no editor covers
    // the cell.
    if (::GetFocus() == m_hWnd && !m_editor && CellRect(m_current, current)) {
        ::InflateRect(&current, -1, -1);
        ::DrawFocusRect(dc, &current);
    }
    if (dc != target) ::BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
}

void CTableWnd::PaintCell(HDC dc, const CETCell& cell, const RECT& rc) const
{
    // Fixed texts on the face colour, so that what can be changed stands out.
    if (cell.IsLabel()) ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetTextColor(dc, ::GetSysColor(cell.IsLabel() ? COLOR_BTNTEXT : COLOR_WINDOWTEXT));
    RECT text{rc.left + kTextPadding, rc.top, rc.right - kTextPadding, rc.bottom};
    const std::wstring shown = cell.GetText();
    const UINT align = cell.IsCheck() ? DT_CENTER : DT_LEFT;
    ::DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &text,
                align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CTableWnd::OnClick(POINT pt)
{
    // Taking the focus ends an open edit, which may rebuild the cells: hit-test after.
    m_refusal.clear();
    ::SetFocus(m_hWnd);  // may refuse the edited value: that hint stays
    const Pos at = HitTest(pt);
    // A click outside every cell leaves the current cell as it was.
    if (at.row) m_current = at;
    if (const CETCell* cell = GetCell(at.row, at.col)) {
        if (cell->IsCheck()) {
            ToggleCheck(at);
        } else if (cell->IsEditable()) {
            BeginEdit(at);
        }
    }
    RefreshHint();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Any key clears a refused-value hint. A FALSE return sends the key on to DefWindowProc. Space,
// Enter and F2 are consumed even when the current cell does nothing with them.
bool CTableWnd::OnKey(UINT vk)
{
    m_refusal.clear();
    RefreshHint();
    switch (vk) {
    case VK_UP: MoveCurrent(-1, 0); return true;
    case VK_DOWN: MoveCurrent(1, 0); return true;
    case VK_LEFT: MoveCurrent(0, -1); return true;
    case VK_RIGHT: MoveCurrent(0, 1); return true;
    case VK_SPACE:
    case VK_RETURN:
    case VK_F2:
        if (const CETCell* cell = GetCell(m_current.row, m_current.col)) {
            if (cell->IsCheck() && vk == VK_SPACE) {
                ToggleCheck(m_current);
            } else if (cell->IsEditable() && vk != VK_SPACE) {
                BeginEdit(m_current);
            }
        }
        return true;
    default: return false;
    }
}

void CTableWnd::MoveCurrent(int dRow, int dCol)
{
    if (m_rows < 1 || GetColCount() < 1) return;
    // With no current cell the move starts from row 1, column 1, so the first Down lands on {2,
    // 1}. Clamping stops the move at the edges instead of wrapping around.
    const Pos from = m_current.row ? m_current : Pos{1, 1};
    m_current = {std::clamp(from.row + dRow, 1, m_rows), std::clamp(from.col + dCol, 1, GetColCount())};
    EnsureVisible(m_current);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CTableWnd::OnVScroll(int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    switch (code) {
    case SB_LINEUP: ScrollTo(m_top - 1); break;
    case SB_LINEDOWN: ScrollTo(m_top + 1); break;
    case SB_PAGEUP: ScrollTo(m_top - VisibleRows()); break;
    case SB_PAGEDOWN: ScrollTo(m_top + VisibleRows()); break;
    case SB_TOP: ScrollTo(0); break;
    // Passes the row count, and ScrollTo clamps it down to the start of the last page.
    case SB_BOTTOM: ScrollTo(m_rows); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(info.nTrackPos); break;
    default: break;
    }
}

LRESULT CTableWnd::OnDriverMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Driver messages carry the row in the low word of wParam and the column in the high word.
    const Pos at{LOWORD(wParam), HIWORD(wParam)};
    auto copyOut = [lParam](const std::wstring& text) {
        // Copies the text and its terminator into the caller's buffer. With lParam 0 nothing is
        // written and only the length, without the terminator, comes back.
        if (lParam) std::copy(text.c_str(), text.c_str() + text.size() + 1, reinterpret_cast<wchar_t*>(lParam));
        return static_cast<LRESULT>(text.size());
    };
    switch (msg) {
    // The row count is in the low word of the result and the column count in the high word.
    case ETM_GETSIZE: return MAKELRESULT(m_rows, GetColCount());
    case ETM_SHOWCELL: {
        RECT rc;
        if (!lParam || !CellRect(at, rc)) return FALSE;
        EnsureVisible(at);
        // Measured again because EnsureVisible may have scrolled and moved the cell.
        CellRect(at, rc);
        *reinterpret_cast<RECT*>(lParam) = rc;
        return TRUE;
    }
    case ETM_GETCELLTEXT: {
        const CETCell* cell = GetCell(at.row, at.col);
        // -1 means that no cell stands at that position.
        return cell ? copyOut(cell->GetText()) : -1;
    }
    case ETM_GETEDITOR: return m_editor ? reinterpret_cast<LRESULT>(m_editor->window.get()) : 0;
    case ETM_GETHINT: return copyOut(m_shownHint);
    default: return 0;  // ETM_DROPEDITORS
    }
}

LRESULT CTableWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: Paint(reinterpret_cast<HDC>(wParam)); return 0;
    // Nothing is erased here, since Paint fills the whole background itself.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Layout(); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ::InvalidateRect(m_hWnd, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: {
        // Arrows move between cells; Enter opens the editor instead of pressing the default button.
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        const bool enter = message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_LBUTTONDOWN: OnClick(PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: {
        const Pos at = HitTest(PointOf(lParam));
        // TrackMouseEvent is asked for a leave notice only when the mouse moves to a different
        // cell.
        if (at == m_hover) return 0;
        m_hover = at;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        RefreshHint();
        return 0;
    }
    case WM_MOUSELEAVE:
        m_hover = {};
        RefreshHint();
        return 0;
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
    // Each full WHEEL_DELTA moves 3 rows: a delta of 240 scrolls up 6. Deltas smaller than
    // WHEEL_DELTA divide down to 0 and do nothing.
    case WM_MOUSEWHEEL: ScrollTo(m_top - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows); return 0;
    case WM_COMMAND: OnEditorCommand(wParam, lParam); return 0;
    case ETM_DROPEDITORS: DropRetiredEditors(); return 0;
    // Drops the editors and the hint window, then falls through to DefWindowProc.
    case WM_DESTROY:
        m_editor.reset();
        m_retired.clear();
        // A pop-up's owner is the top-level window, not this one: it goes with us explicitly.
        if (m_tip) ::DestroyWindow(m_tip);
        m_tip = nullptr;
        break;
    default:
        // Covers the message range from ETM_GETSIZE up to, but not including, ETM_DROPEDITORS,
        // which is handled above.
        if (msg >= ETM_GETSIZE && msg < ETM_DROPEDITORS) return OnDriverMessage(msg, wParam, lParam);
        break;
    }
    return DefWindowProc(msg, wParam, lParam);
}
