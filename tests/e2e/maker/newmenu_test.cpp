#include "platform/maker/ZaZivuv3O.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kPlainId = 100;
constexpr UINT kGreyId = 101;
constexpr COLORREF kImageColor = RGB(200, 30, 30);

bool IsOwnerDrawn(HMENU menu, UINT id)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    return ::GetMenuItemInfoW(menu, id, FALSE, &info) && (info.fType & MFT_OWNERDRAW);
}

// "A", a separator, and a submenu "S" holding the grey entry "B".
class NewMenu : public testing::Test {
protected:
    void SetUp() override
    {
        tree_.CreatePopupMenu();
        sub_ = ::CreatePopupMenu();
        ::AppendMenuW(sub_, MF_STRING | MF_GRAYED, kGreyId, L"B");
        tree_.AppendMenu(MF_STRING, kPlainId, L"A");
        tree_.AppendMenu(MF_SEPARATOR);
        tree_.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub_), L"S");
    }

    // The image list of one red image.
    void FillImages(CImageList& images)
    {
        ASSERT_TRUE(images.Create(16, 15, ILC_COLOR24 | ILC_MASK, 1, 1));
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 15);
        HDC dc = ::CreateCompatibleDC(screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HBRUSH brush = ::CreateSolidBrush(kImageColor);
        RECT all{0, 0, 16, 15};
        ::FillRect(dc, &all, brush);
        ::SelectObject(dc, old);
        CBitmap strip;
        strip.Attach(bitmap);  // deleted with `strip`
        EXPECT_EQ(images.Add(&strip, RGB(0, 0, 0)), 0);
        ::DeleteObject(brush);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
    }

    // Whether the entry, drawn as the system asks, shows the image colour in its image column.
    bool DrawsImage(const CNewMenu& menu, UINT id)
    {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_DATA;
        ::GetMenuItemInfoW(tree_.m_hMenu, id, FALSE, &info);
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, id, 0, 0, info.dwItemData};
        EXPECT_TRUE(menu.MeasureItem(&measure));
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, static_cast<int>(measure.itemWidth),
                                                  static_cast<int>(measure.itemHeight));
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        DRAWITEMSTRUCT draw{ODT_MENU, 0, id, ODA_DRAWENTIRE, 0, reinterpret_cast<HWND>(tree_.m_hMenu), dc,
                            RECT{0, 0, static_cast<LONG>(measure.itemWidth), static_cast<LONG>(measure.itemHeight)},
                            info.dwItemData};
        EXPECT_TRUE(menu.DrawItem(&draw));
        const bool found = ::GetPixel(dc, 10, static_cast<int>(measure.itemHeight) / 2) == kImageColor;
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return found;
    }

    CMenu tree_;
    HMENU sub_ = nullptr;
};

TEST_F(NewMenu, DrawsTheTreeItWorksOverAndGivesItBackPlain)
{
    {
        CNewMenu menu;
        ASSERT_TRUE(menu.LoadMenu(tree_.m_hMenu));
        EXPECT_TRUE(IsOwnerDrawn(tree_.m_hMenu, kPlainId));
        EXPECT_TRUE(IsOwnerDrawn(tree_.m_hMenu, kGreyId));
        EXPECT_EQ(::GetMenuState(tree_.m_hMenu, kGreyId, MF_BYCOMMAND) & MF_GRAYED, UINT{MF_GRAYED});
        CString text;
        ASSERT_TRUE(menu.GetMenuText(kGreyId, text));
        EXPECT_EQ(text, L"B");

        CImageList images;
        FillImages(images);
        EXPECT_FALSE(DrawsImage(menu, kPlainId));
        ASSERT_TRUE(menu.ModifyODMenu(L"A", kPlainId, &images, 0));
        images.DeleteImageList();  // the menu keeps its own copy
        EXPECT_TRUE(DrawsImage(menu, kPlainId));

        ASSERT_TRUE(menu.LoadMenu(tree_.m_hMenu));  // a reload drops the images
        EXPECT_FALSE(DrawsImage(menu, kPlainId));

        MEASUREITEMSTRUCT foreign{ODT_MENU, 0, kPlainId, 0, 0, 12345};
        EXPECT_FALSE(menu.MeasureItem(&foreign));
    }
    EXPECT_FALSE(IsOwnerDrawn(tree_.m_hMenu, kPlainId));
    EXPECT_FALSE(IsOwnerDrawn(tree_.m_hMenu, kGreyId));
    EXPECT_TRUE(::IsMenu(tree_.m_hMenu));  // the tree stays its creator's
}

// ModifyODMenu finds an entry by the place it had when loaded; the entry it changes must
// be the one a search of the tree by command finds, also after entries moved.
TEST_F(NewMenu, AnImageGoesToTheEntryASearchByCommandFinds)
{
    constexpr UINT kInsertedId = 102;
    ::InsertMenuW(tree_.m_hMenu, 0, MF_BYPOSITION | MF_STRING, kGreyId, L"B0");  // found before "B"
    CNewMenu menu;
    ASSERT_TRUE(menu.LoadMenu(tree_.m_hMenu));
    CImageList images;
    FillImages(images);
    ASSERT_TRUE(menu.ModifyODMenu(nullptr, kGreyId, &images, 0));
    ::InsertMenuW(tree_.m_hMenu, 0, MF_BYPOSITION | MF_STRING, kInsertedId, L"新");  // moves every place on
    ASSERT_TRUE(menu.ModifyODMenu(L"A2", kPlainId, &images, 0));
    EXPECT_TRUE(DrawsImage(menu, kPlainId));
    EXPECT_TRUE(DrawsImage(menu, kGreyId));  // "B0", the first of that id
    EXPECT_FALSE(IsOwnerDrawn(tree_.m_hMenu, kInsertedId));
    CString text;
    ASSERT_TRUE(menu.GetMenuText(kPlainId, text));
    EXPECT_EQ(text, L"A2");
}

}  // namespace
