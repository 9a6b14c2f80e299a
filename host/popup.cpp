// Popup menus of modules: shown for real in an interactive host; in a scripted one opened
// as a user would open them (the owner updates each level and draws each entry), kept
// open for the script to read and choose from, and drawn into the screenshot.
#include "host/internal.h"

namespace zkhost {

namespace {

// An owner-drawn entry carries an image when its drawing paints into this many pixels
// at its left end, where owner-drawn menus keep their image column.
constexpr int kImageColumn = 20;
// Plain entries start their text this far in; kArrowWidth is the room kept for a submenu arrow.
constexpr int kTextLeft = 26;
constexpr int kArrowWidth = 16;
constexpr int kSeparatorHeight = 8;

// A top-down 32-bit bitmap selected into a memory device context.
class Canvas {
public:
    // A negative height makes the DIB top-down, so row 0 is the top and Pixel's y * width + x
    // indexing holds. At 32 bits a row is width * 4 bytes, with no padding.
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // m_old is set only when both objects were made, and Ready checks exactly that.
        if (m_dc && m_bitmap) m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~Canvas()
    {
        // The old bitmap is put back first, because a bitmap still selected into a DC cannot be
        // deleted.
        if (m_old) ::SelectObject(m_dc, m_old);
        if (m_bitmap) ::DeleteObject(m_bitmap);
        if (m_dc) ::DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready() const { return m_old != nullptr; }
    HDC Dc() const { return m_dc; }
    // 0x00RRGGBB
    uint32_t Pixel(int x, int y) const
    {
        ::GdiFlush();
        // GdiFlush makes pending GDI drawing reach the bits. The bytes are B, G, R, A, so as a
        // little-endian word they read 0xAARRGGBB, and the mask drops A.
        return static_cast<const uint32_t*>(m_bits)[static_cast<size_t>(y) * m_width + x] & 0xFFFFFF;
    }
    std::vector<uint32_t> Pixels() const
    {
        ::GdiFlush();
        const auto* bits = static_cast<const uint32_t*>(m_bits);
        return std::vector<uint32_t>(bits, bits + static_cast<size_t>(m_width) * m_height);
    }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// A COLORREF is 0x00BBGGRR, so the bytes are swapped to compare with Pixel: RGB(255,0,0) =
// 0x0000FF becomes 0xFF0000.
uint32_t AsPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

struct Item {
    MENUITEMINFOW info{};
    std::wstring caption;
    SIZE size{};
};

std::wstring ItemCaption(HMENU menu, int pos)
{
    CString text;
    CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(pos), text, MF_BYPOSITION);
    return text.GetString();
}

bool IsGrey(const MENUITEMINFOW& info) { return (info.fState & (MFS_GRAYED | MFS_DISABLED)) != 0; }

// Separators are 8 high with no width. Owner-drawn entries ask the owner through WM_MEASUREITEM
// and get room for an arrow. Text entries get a left margin plus two arrow widths: text 50×16
// gives {26+50+32, max(22,20)} = {108, 22}.
SIZE Measure(HWND owner, HDC dc, const Item& item)
{
    if (item.info.fType & MFT_SEPARATOR) return {0, kSeparatorHeight};
    if (item.info.fType & MFT_OWNERDRAW) {
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, item.info.wID, 0, 0, item.info.dwItemData};
        ::SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        return {static_cast<LONG>(measure.itemWidth) + kArrowWidth, static_cast<LONG>(measure.itemHeight)};
    }
    SIZE text{};
    ::GetTextExtentPoint32W(dc, item.caption.c_str(), static_cast<int>(item.caption.size()), &text);
    return {kTextLeft + text.cx + kArrowWidth * 2, std::max<LONG>(text.cy + 6, 20)};
}

// Paints the background, then either an etched line through the middle, the owner's WM_DRAWITEM
// drawing with the menu handle passed as hwndItem, or the caption between x+26 and the arrow room,
// greyed when disabled.
void Draw(HWND owner, HMENU menu, HDC dc, const Item& item, const RECT& rc)
{
    ::FillRect(dc, &rc, ::GetSysColorBrush(COLOR_MENU));
    if (item.info.fType & MFT_SEPARATOR) {
        RECT line{rc.left + 2, (rc.top + rc.bottom) / 2 - 1, rc.right - 2, (rc.top + rc.bottom) / 2 + 1};
        ::DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const bool grey = IsGrey(item.info);
    if (item.info.fType & MFT_OWNERDRAW) {
        DRAWITEMSTRUCT draw{ODT_MENU, 0, item.info.wID, ODA_DRAWENTIRE,
                            grey ? UINT{ODS_GRAYED | ODS_DISABLED} : 0u, reinterpret_cast<HWND>(menu), dc, rc,
                            item.info.dwItemData};
        ::SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
    } else {
        RECT text{rc.left + kTextLeft, rc.top, rc.right - kArrowWidth, rc.bottom};
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        ::DrawTextW(dc, item.caption.c_str(), static_cast<int>(item.caption.size()), &text,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    if (item.info.hSubMenu) {  // the arrow the system adds to submenu entries
        // The triangle is centred 10 pixels from the right edge, 8 pixels tall and pointing right.
        const int x = rc.right - kArrowWidth / 2 - 2, y = (rc.top + rc.bottom) / 2;
        POINT arrow[] = {{x - 2, y - 4}, {x + 2, y}, {x - 2, y + 4}};
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetSysColorBrush(COLOR_MENUTEXT));
        HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        ::Polygon(dc, arrow, 3);
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldBrush);
    }
}

bool PaintsImageColumn(const Canvas& canvas, const RECT& rc)
{
    const uint32_t background = AsPixel(::GetSysColor(COLOR_MENU));
    for (int y = rc.top; y < rc.bottom; ++y) {
        // Scans columns left+1 through left+19 of every row of the entry. Any pixel unlike the
        // menu colour counts as an image.
        for (int x = rc.left + 1; x < rc.left + kImageColumn; ++x) {
            if (canvas.Pixel(x, y) != background) return true;
        }
    }
    return false;
}

// Opens one level as the system does (the owner's update first), draws it and records its
// entries, opening each submenu after its entry.
void OpenLevel(Popup& popup, HMENU menu, int depth, int index)
{
    ::SendMessageW(popup.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
    // GetMenuItemCount returns -1 on error, which is clamped to no entries.
    std::vector<Item> items(static_cast<size_t>(std::max(::GetMenuItemCount(menu), 0)));
    // Measuring uses the screen DC with DEFAULT_GUI_FONT, the same font later selected into the
    // canvas, so text sizes match the drawing.
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(screen, ::GetStockObject(DEFAULT_GUI_FONT));
    int width = 0, height = 0;
    for (size_t pos = 0; pos < items.size(); ++pos) {
        Item& item = items[pos];
        item.info.cbSize = sizeof(item.info);
        item.info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        ::GetMenuItemInfoW(menu, static_cast<UINT>(pos), TRUE, &item.info);
        item.caption = ItemCaption(menu, static_cast<int>(pos));
        item.size = Measure(popup.owner, screen, item);
        width = std::max<int>(width, item.size.cx);
        height += item.size.cy;
    }
    ::SelectObject(screen, oldFont);
    ::ReleaseDC(nullptr, screen);

    const int border = 2;
    Canvas canvas(width + 2 * border, height + 2 * border);
    // If the bitmap cannot be made, the level records no entries and leaves the popup's image
    // empty.
    if (!canvas.Ready()) return;
    RECT all{0, 0, width + 2 * border, height + 2 * border};
    ::FillRect(canvas.Dc(), &all, ::GetSysColorBrush(COLOR_MENU));
    ::SelectObject(canvas.Dc(), ::GetStockObject(DEFAULT_GUI_FONT));
    int top = border;
    // Entries are recorded depth-first: an entry, then its submenu's entries one level deeper,
    // then the next sibling. ChoosePopupEntry depends on this order.
    for (size_t pos = 0; pos < items.size(); ++pos) {
        const Item& item = items[pos];
        RECT rc{border, top, border + width, top + item.size.cy};
        Draw(popup.owner, menu, canvas.Dc(), item, rc);
        top = rc.bottom;

        hostctl::PopupEntry entry;
        entry.depth = depth;
        entry.caption = item.caption;
        entry.separator = (item.info.fType & MFT_SEPARATOR) != 0;
        entry.submenu = item.info.hSubMenu != nullptr;
        entry.grey = !entry.separator && IsGrey(item.info);
        // Image detection reads the pixels that Draw has just painted into rc.
        entry.image = (item.info.fType & MFT_OWNERDRAW) && PaintsImageColumn(canvas, rc);
        popup.entries.push_back(entry);
        // Separators and submenu entries get id 0, so they can never be chosen.
        popup.ids.push_back(entry.separator || entry.submenu ? 0 : item.info.wID);
        // A submenu is opened right after its entry, with its own canvas. Only the outermost
        // level's pixels are kept.
        if (item.info.hSubMenu) OpenLevel(popup, item.info.hSubMenu, depth + 1, static_cast<int>(pos));
    }
    if (depth == 0) {
        ::DrawEdge(canvas.Dc(), &all, EDGE_RAISED, BF_RECT);
        popup.width = all.right;
        popup.height = all.bottom;
        popup.pixels = canvas.Pixels();
    }
}

}  // namespace

const Popup* OpenPopup()
{
    Host* h = Current();
    if (!h || !h->popup) return nullptr;
    // When the owner window has gone, the stored popup is dropped on this check.
    if (!::IsWindow(h->popup->owner)) {  // its window went, and the menu with it
        h->popup.reset();
        return nullptr;
    }
    return &*h->popup;
}

}  // namespace zkhost

using namespace zkhost;

BOOL HostTrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    Host* h = Current();
    if (!menu || !owner) return FALSE;
    // Interactive hosts show the real menu without TPM_RETURNCMD, so a choice reaches the owner as
    // WM_COMMAND. A scripted call records the menu, returns TRUE at once, and replaces any popup
    // already open.
    if (!h || !h->options.scripted) return ::TrackPopupMenu(menu, flags & ~TPM_RETURNCMD, x, y, 0, owner, nullptr);
    Popup popup;
    popup.owner = owner;
    popup.at = {x, y};
    OpenLevel(popup, menu, 0, 0);
    // Shown where the system shows it: moved back onto the monitor it would leave.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    popup.shown = popup.at;
    if (::GetMonitorInfoW(::MonitorFromPoint(popup.at, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& area = monitor.rcMonitor;
        // Clamped so the menu fits on the monitor: with a right edge of 1920, a width of 200 and x
        // = 1800, it is shown at 1720.
        popup.shown.x = std::max(area.left, std::min(popup.at.x, area.right - popup.width));
        popup.shown.y = std::max(area.top, std::min(popup.at.y, area.bottom - popup.height));
    }
    h->popup = std::move(popup);
    return TRUE;
}

namespace hostctl {

std::vector<PopupEntry> OpenPopupMenu()
{
    const Popup* popup = OpenPopup();
    return popup ? popup->entries : std::vector<PopupEntry>{};
}

POINT OpenPopupPoint()
{
    const Popup* popup = OpenPopup();
    return popup ? popup->at : POINT{};
}

// "File > Open" splits into "File" and "Open". Each part is trimmed of spaces and passed through
// WithoutAmpersand, as captions are when compared.
bool ChoosePopupEntry(const std::wstring& captions)
{
    const Popup* popup = OpenPopup();
    if (!popup) return false;
    // Levels are parted by " > ", so a caption may hold ">" itself ("MTEXT->TEXT").
    constexpr std::wstring_view kLevelSeparator = L" > ";
    std::vector<std::wstring> parts;
    for (size_t start = 0;;) {
        const size_t sep = captions.find(kLevelSeparator, start);
        std::wstring part = captions.substr(start, sep == std::wstring::npos ? std::wstring::npos : sep - start);
        part.erase(0, part.find_first_not_of(L' '));
        // For an all-space part, find_last_not_of gives npos and npos + 1 is 0, so the part
        // becomes empty.
        part.erase(part.find_last_not_of(L' ') + 1);
        parts.push_back(WithoutAmpersand(part));
        if (sep == std::wstring::npos) break;
        start = sep + kLevelSeparator.size();
    }
    // Walks down the levels: each part names an entry among the children of the one before.
    size_t level = 0;
    // Entries deeper than the current level are skipped. With File (depth 0, submenu), Open (depth
    // 1) and Edit (depth 0), "File > Open" matches File, moves to level 1 and picks Open. Reaching
    // Edit first would mean leaving File's submenu, which fails.
    for (size_t i = 0; i < popup->entries.size(); ++i) {
        const PopupEntry& entry = popup->entries[i];
        if (entry.depth < static_cast<int>(level)) return false;  // left the submenu without a match
        if (entry.depth != static_cast<int>(level) || WithoutAmpersand(entry.caption) != parts[level]) continue;
        if (level + 1 < parts.size()) {
            if (!entry.submenu) return false;
            ++level;
            continue;
        }
        // The last part must name an enabled leaf entry with a command id.
        if (entry.submenu || entry.grey || popup->ids[i] == 0) return false;
        const HWND owner = popup->owner;
        const UINT id = popup->ids[i];
        // owner and id are copied first because the reset destroys the popup. The command is
        // posted, not sent, so true means queued rather than handled.
        H().popup.reset();
        ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return true;
    }
    return false;
}

}  // namespace hostctl
