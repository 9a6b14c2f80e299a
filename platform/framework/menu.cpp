// CMenu: an owning wrapper of a menu handle, and the temporary wrappers of FromHandle.
#include "internal.h"

CMenu::~CMenu()
{
    // Wrappers from FromHandle have m_hMenu cleared by DropThisThreadTemps before they are
    // deleted, so only a menu this object holds is destroyed here.
    if (m_hMenu) ::DestroyMenu(m_hMenu);
}

// Attach returns FALSE for a null handle, so a failed creation reports FALSE.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::Attach(HMENU h)
{
    if (!h || m_hMenu) return FALSE;
    m_hMenu = h;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    return ::DestroyMenu(Detach());
}

CMenu* CMenu::FromHandle(HMENU h)
{
    if (!h) return nullptr;
    auto& menus = wfx::ThisThreadTemps().menus;
    // operator[] inserts an empty slot the first time a handle is seen; later calls for the same
    // handle on this thread return the same wrapper until the temporaries are dropped.
    auto& slot = menus[h];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = h;
    }
    return slot.get();
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

// Through the entry's information, which also holds the text of an owner-drawn entry.
int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    text.Empty();
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    const BOOL byPosition = (flags & MF_BYPOSITION) != 0;
    // The first call passes no buffer and only learns the length in characters, without the
    // terminator; a missing or empty entry returns 0 and leaves the text empty.
    if (!::GetMenuItemInfoW(m_hMenu, item, byPosition, &info) || info.cch == 0) return 0;
    // One more for the terminator: a 4-character entry gives cch 4, a buffer of 5, and the second
    // call copies 4 characters.
    const int capacity = static_cast<int>(info.cch) + 1;
    info.dwTypeData = text.GetBuffer(capacity);
    info.cch = static_cast<UINT>(capacity);
    ::GetMenuItemInfoW(m_hMenu, item, byPosition, &info);
    // After the second call cch holds the number of characters copied, which becomes the string's
    // length.
    text.ReleaseBuffer(static_cast<int>(info.cch));
    return text.GetLength();
}

UINT CMenu::GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }

// A position without a popup gives a null handle, which FromHandle turns into null.
CMenu* CMenu::GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    return ::AppendMenuW(m_hMenu, flags, idNewItem, newItem);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::SetMenuContextHelpId(DWORD id) { return ::SetMenuContextHelpId(m_hMenu, id); }
