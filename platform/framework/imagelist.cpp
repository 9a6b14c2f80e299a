// CImageList: an owning wrapper of a common-controls image list; GDI objects.
#include "internal.h"

#include <utility>

// Refuses when an object is already held or the handle is null, so a held object is never dropped
// unnoticed; LoadBitmap passes a failed load straight through as FALSE.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (m_hObject || !object) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() { return std::exchange(m_hObject, nullptr); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    // Detach empties the wrapper before ::DeleteObject runs, so it is empty even if the deletion
    // fails.
    return ::DeleteObject(Detach());
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    LPCWSTR name = MAKEINTRESOURCEW(id);
    // If no module on the chain has the bitmap, the current resource handle comes back and
    // LoadBitmapW fails there, giving FALSE.
    HINSTANCE inst = AfxFindResourceHandle(name, reinterpret_cast<LPCWSTR>(RT_BITMAP));
    return Attach(::LoadBitmapW(inst, name));
}

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (m_hImageList) return FALSE;
    m_hImageList = ::ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList) return FALSE;
    const BOOL done = ::ImageList_Destroy(m_hImageList);
    // Cleared whatever ImageList_Destroy returned, so the destructor never destroys the list a
    // second time.
    m_hImageList = nullptr;
    return done;
}

int CImageList::GetImageCount() const { return m_hImageList ? ::ImageList_GetImageCount(m_hImageList) : 0; }

int CImageList::Add(CBitmap* bitmap, COLORREF maskColor)
{
    if (!m_hImageList || !bitmap || !bitmap->m_hObject) return -1;
    return ::ImageList_AddMasked(m_hImageList, *bitmap, maskColor);
}

HICON CImageList::ExtractIcon(int image) const
{
    // Only indexes below the current count reach ImageList_GetIcon; with no list the count is 0,
    // so every index gives null.
    if (!m_hImageList || image < 0 || image >= GetImageCount()) return nullptr;
    return ::ImageList_GetIcon(m_hImageList, image, ILD_TRANSPARENT);
}
