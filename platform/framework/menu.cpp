// CMenu: an owning wrapper of a menu handle, and the temporary wrappers of FromHandle.
#include "internal.h"

CMenu::~CMenu()
{
    if (m_hMenu) ::DestroyMenu(m_hMenu);
}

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
    auto& slot = menus[h];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = h;
    }
    return slot.get();
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

int CMenu::GetMenuString(UINT item, std::wstring& text, UINT flags) const
{
    text.clear();
    int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    if (length <= 0) return 0;
    std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
    length = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
    buffer.resize(length > 0 ? static_cast<size_t>(length) : 0);
    text = buffer;
    return length;
}

UINT CMenu::GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }

CMenu* CMenu::GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idNewItem, LPCWSTR newItem)
{
    return ::AppendMenuW(m_hMenu, flags, idNewItem, newItem);
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
BOOL CMenu::DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
BOOL CMenu::SetMenuContextHelpId(DWORD id) { return ::SetMenuContextHelpId(m_hMenu, id); }
