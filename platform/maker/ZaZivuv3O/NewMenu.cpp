// CNewMenu: owner-drawn entries with an image column, over a menu tree owned elsewhere.
#include "platform/maker/ZaZivuv3O.h"
#include "platform/maker/ZaZivuv3O/gdi.h"

#include <algorithm>

namespace {

using zazivuv3o::Selected;

// Layout of one entry, in pixels: image column, caption, room for the submenu arrow.
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr int kImageLeft = 3;
// The caption starts 3 + 16 + 7 = 26 pixels from the left edge of the entry.
constexpr int kTextLeft = kImageLeft + kImageWidth + 7;
constexpr int kAcceleratorGap = 24;
constexpr int kRightMargin = 20;
constexpr int kVerticalPadding = 3;

// Lets a unique_ptr delete a GDI font when it goes out of scope.
struct GdiDeleter {
    void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiDeleter>;

struct IconDeleter {
    void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// Returns null if the system metrics cannot be read, and otherwise a new font built from the
// system menu font.
UniqueFont MenuFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return nullptr;
    return UniqueFont(::CreateFontIndirectW(&metrics.lfMenuFont));
}


// "Caption\tAccelerator" split at the tab.
std::pair<std::wstring, std::wstring> SplitCaption(const std::wstring& text)
{
    // Only the first tab splits the text: "Open\tCtrl+O" becomes "Open" and "Ctrl+O".
    const size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos) return {text, L""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

std::wstring ItemText(HMENU menu, UINT item, BOOL byPosition)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    // The first call has no buffer and only reports the length in cch, without the terminator. A
    // failed call or an empty caption gives an empty string.
    if (!::GetMenuItemInfoW(menu, item, byPosition, &info) || info.cch == 0) return {};
    // The extra slot holds the terminator. On return cch holds the copied length, and the resize
    // cuts the string to it.
    std::wstring text(info.cch + 1, L'\0');
    info.dwTypeData = text.data();
    info.cch = static_cast<UINT>(text.size());
    if (!::GetMenuItemInfoW(menu, item, byPosition, &info)) return {};
    text.resize(info.cch);
    return text;
}

}  // namespace

// A font and a memory DC, made again on each load and used to measure entries without a window.
struct CNewMenu::Tools {
    struct DcDeleter {
        void operator()(HDC dc) const { ::DeleteDC(dc); }
    };
    UniqueFont font = MenuFont();
    std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter> measuring{::CreateCompatibleDC(nullptr)};
};

struct CNewMenu::Entry {
    std::wstring text;
    // An entry lives in m_entries, and its address is the item data that measuring and drawing
    // look up.
    UniqueIcon image;  // a copy of one image of the caller's list
};

CNewMenu::CNewMenu() = default;

CNewMenu::CNewMenu(HMENU menu) { LoadMenu(menu); }

CNewMenu::~CNewMenu()
{
    ReleaseTree();
    Detach();  // the tree belongs to whoever created it
}

BOOL CNewMenu::LoadMenu(HMENU menu)
{
    // The tree is released before Detach because ReleaseTree walks m_hMenu.
    ReleaseTree();
    Detach();
    if (!menu || !::IsMenu(menu)) return FALSE;
    Attach(menu);
    m_tools = std::make_unique<Tools>();
    OwnerDrawTree(menu);
    return TRUE;
}

void CNewMenu::OwnerDrawTree(HMENU menu)
{
    const int count = ::GetMenuItemCount(menu);
    for (int pos = 0; pos < count; ++pos) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID;
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(pos), TRUE, &info)) continue;
        // In the order a search by command walks the tree: a submenu's entries at its place.
        if (!info.hSubMenu) m_places.try_emplace(info.wID, Place{menu, static_cast<UINT>(pos), TRUE});
        // Places are recorded before this test, so separators get one too, but separators are
        // never owner drawn. A submenu item is itself drawn, and then its contents are walked.
        if (info.fType & MFT_SEPARATOR) continue;
        MakeOwnerDrawn(menu, static_cast<UINT>(pos), TRUE);
        if (info.hSubMenu) OwnerDrawTree(info.hSubMenu);
    }
}

CNewMenu::Entry* CNewMenu::MakeOwnerDrawn(HMENU menu, UINT item, BOOL byPosition)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    if (!::GetMenuItemInfoW(menu, item, byPosition, &info)) return nullptr;
    // An item that this menu already draws keeps its entry. An owner-drawn item whose data is not
    // one of these entries is taken over, and its data is replaced.
    if (Entry* existing = (info.fType & MFT_OWNERDRAW) ? FindEntry(info.dwItemData) : nullptr) return existing;

    auto entry = std::make_unique<Entry>();
    entry->text = ItemText(menu, item, byPosition);
    info.fType |= MFT_OWNERDRAW;
    // The heap address stays fixed while the map owns the entry, so it can serve as both the item
    // data and the map key.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(entry.get());
    // The caption stays the item's string too, so that readers of the menu and the
    // keyboard still find it.
    if (!::SetMenuItemInfoW(menu, item, byPosition, &info)) return nullptr;
    // The SetMenuItemInfoW call above can fail, and then the unique_ptr frees the entry and
    // nothing is recorded.
    Entry* made = entry.get();
    m_entries.emplace(info.dwItemData, std::move(entry));
    return made;
}

CNewMenu::Place CNewMenu::Locate(UINT id) const
{
    // A stored place is used only if that slot still holds the same command id.
    const auto found = m_places.find(id);
    // The tree may have changed since it was loaded; then the system searches it.
    if (found != m_places.end() && ::GetMenuItemID(found->second.menu, static_cast<int>(found->second.item)) == id)
        return found->second;
    // Falls back to a lookup by command, which the system extends into submenus.
    return Place{m_hMenu, id, FALSE};
}

// Turns every entry this menu drew back into plain text, while the tree still exists.
void CNewMenu::ReleaseTree()
{
    // Entries and places are cleared even when the menu is gone, but the items can only be
    // reverted while it exists.
    if (m_hMenu && ::IsMenu(m_hMenu)) {
        struct Walker {
            const CNewMenu& self;
            void operator()(HMENU menu) const
            {
                const int count = ::GetMenuItemCount(menu);
                for (int pos = 0; pos < count; ++pos) {
                    MENUITEMINFOW info{};
                    info.cbSize = sizeof(info);
                    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_SUBMENU;
                    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(pos), TRUE, &info)) continue;
                    // Only items whose data is one of this menu's entries are reverted, and other
                    // owner-drawn items are left alone.
                    if ((info.fType & MFT_OWNERDRAW) && self.FindEntry(info.dwItemData)) {
                        info.fMask = MIIM_FTYPE | MIIM_DATA;
                        info.fType &= ~MFT_OWNERDRAW;
                        info.dwItemData = 0;
                        ::SetMenuItemInfoW(menu, static_cast<UINT>(pos), TRUE, &info);
                    }
                    // hSubMenu still holds what the first call read, because narrowing the mask
                    // for the set does not clear it.
                    if (info.hSubMenu) (*this)(info.hSubMenu);
                }
            }
        };
        Walker{*this}(m_hMenu);
    }
    m_entries.clear();
    m_places.clear();
}

CNewMenu::Entry* CNewMenu::FindEntry(ULONG_PTR data) const
{
    const auto found = m_entries.find(data);
    return found == m_entries.end() ? nullptr : found->second.get();
}

BOOL CNewMenu::GetMenuText(UINT id, CString& text, UINT flags) const
{
    text.Empty();
    if (!m_hMenu) return FALSE;
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID;
    const BOOL byPosition = (flags & MF_BYPOSITION) ? TRUE : FALSE;
    // This call only checks that the item exists; ItemText then reads the caption.
    if (!::GetMenuItemInfoW(m_hMenu, id, byPosition, &info)) return FALSE;
    text = ItemText(m_hMenu, id, byPosition).c_str();
    return TRUE;
}

BOOL CNewMenu::ModifyODMenu(const wchar_t* text, UINT id, CImageList* images, int image)
{
    if (!m_hMenu) return FALSE;
    const Place place = Locate(id);
    // Converts the item if it is not owner drawn yet, so items added after LoadMenu work too once
    // Locate finds them by command.
    Entry* entry = MakeOwnerDrawn(place.menu, place.item, place.byPosition);
    if (!entry) return FALSE;
    if (text) {
        entry->text = text;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<wchar_t*>(text);
        ::SetMenuItemInfoW(place.menu, place.item, place.byPosition, &info);
    }
    // The entry owns the extracted icon, and the old one is destroyed. Without an image list the
    // entry loses its image.
    entry->image.reset(images ? images->ExtractIcon(image) : nullptr);
    return TRUE;
}

BOOL CNewMenu::AddBitmapToImageList(CImageList* images, UINT bitmapId)
{
    if (!images || !images->m_hImageList) return FALSE;
    const LPCWSTR name = MAKEINTRESOURCEW(bitmapId);
    CBitmap strip;
    strip.Attach(::LoadImageW(AfxFindResourceHandle(name, RT_BITMAP), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Black is the mask color, so black pixels of the strip become transparent.
    return images->Add(&strip, RGB(0, 0, 0)) >= 0;
}

BOOL CNewMenu::MeasureItem(MEASUREITEMSTRUCT* measure) const
{
    if (!measure || measure->CtlType != ODT_MENU) return FALSE;
    const Entry* entry = FindEntry(measure->itemData);
    if (!entry || !m_tools || !m_tools->measuring) return FALSE;
    HDC dc = m_tools->measuring.get();
    SIZE caption{}, accelerator{};
    {
        // The block limits the font selection to the two measurements.
        Selected selected(dc, m_tools->font.get());
        const auto [left, right] = SplitCaption(entry->text);
        ::GetTextExtentPoint32W(dc, left.c_str(), static_cast<int>(left.size()), &caption);
        if (!right.empty())
            ::GetTextExtentPoint32W(dc, right.c_str(), static_cast<int>(right.size()), &accelerator);
    }
    const int textHeight = std::max(caption.cy, accelerator.cy);
    // With a 60-pixel caption and a 40-pixel accelerator the width is 26 + 60 + 24 + 40 + 20 =
    // 170. Without an accelerator it is 26 + 60 + 20 = 106.
    measure->itemWidth = static_cast<UINT>(kTextLeft + caption.cx + (accelerator.cx ? kAcceleratorGap + accelerator.cx : 0) +
                                           kRightMargin);
    // With text 16 pixels high the height is max(15, 16) + 2 × 3 = 22.
    measure->itemHeight = static_cast<UINT>(std::max(kImageHeight, textHeight) + 2 * kVerticalPadding);
    return TRUE;
}

BOOL CNewMenu::DrawItem(const DRAWITEMSTRUCT* draw) const
{
    if (!draw || draw->CtlType != ODT_MENU) return FALSE;
    const Entry* entry = FindEntry(draw->itemData);
    if (!entry) return FALSE;
    HDC dc = draw->hDC;
    const RECT& rc = draw->rcItem;
    const bool grey = (draw->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;

    ::FillRect(dc, &rc, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (entry->image) {
        // Centers the icon: in a 22-pixel entry top = rc.top + (22 - 15) / 2 = rc.top + 3.
        const int top = rc.top + (rc.bottom - rc.top - kImageHeight) / 2;
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(entry->image.get()), 0, rc.left + kImageLeft, top,
                     kImageWidth, kImageHeight, DST_ICON | (grey ? DSS_DISABLED : DSS_NORMAL));
    }

    Selected selectedFont(dc, m_tools ? m_tools->font.get() : nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    const auto [caption, accelerator] = SplitCaption(entry->text);
    // Both parts share this rectangle, the caption aligned left and the accelerator right. It ends
    // kRightMargin short of the edge to leave room for the submenu arrow.
    RECT text{rc.left + kTextLeft, rc.top, rc.right - kRightMargin, rc.bottom};
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (!accelerator.empty()) {
        ::DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &text,
                    DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    return TRUE;
}
