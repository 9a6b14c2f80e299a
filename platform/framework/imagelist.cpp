// CImageList: an owning wrapper of a common-controls image list.
#include "internal.h"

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
    m_hImageList = nullptr;
    return done;
}

int CImageList::GetImageCount() const { return m_hImageList ? ::ImageList_GetImageCount(m_hImageList) : 0; }

int CImageList::Add(HBITMAP bitmap, COLORREF maskColor)
{
    if (!m_hImageList || !bitmap) return -1;
    return ::ImageList_AddMasked(m_hImageList, bitmap, maskColor);
}

HICON CImageList::ExtractIcon(int image) const
{
    if (!m_hImageList || image < 0 || image >= GetImageCount()) return nullptr;
    return ::ImageList_GetIcon(m_hImageList, image, ILD_TRANSPARENT);
}
