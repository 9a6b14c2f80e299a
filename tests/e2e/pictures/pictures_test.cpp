// The module's pictures as it carries them: no two icons that stand for different
// commands look the same, icons keep their transparent background, the button cursor
// keeps its hot spot, and the menu images keep the form the menus load.
#include "support.h"

#include "resources/resource.h"
#include "toolbars/catalogue.h"
#include "tools/relays.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The module's own buttons: what each icon stands for. A mode button's lit and grey
// icons stand for the same mode.
const std::map<int, std::wstring> kModuleIconMeanings = {
    {IDI_MENUBAR_EXIT, L"VK5QUIT"},         {IDI_MENUBAR_AID, L"辅助功能"},
    {IDI_MENUBAR_MEMBERS, L"构件设计"},     {IDI_MENUBAR_SPECIAL, L"专业绘图工具"},
    {IDI_MENUBAR_GENERAL, L"通用绘图工具"}, {IDI_MENUBAR_TOOLBARS, L"工具条组合"},
    {IDI_MENUBAR_SETTINGS, L"设置"},        {IDI_BL_ONLINE, L"澄岭结构工具箱乐园"},
    {IDI_BL_DIMSTYLE_MANAGER, L"尺寸样式管理器"}, {IDI_BL_TEXTSTYLE_MANAGER, L"文字样式管理器"},
    {IDI_BL_NEXT_DRAWING, L"图形窗口切换"}, {IDI_BL_LENGTH_IN, L"长度换算"},
    {IDI_BL_LENGTH_OUT, L"长度换算"},       {IDI_BL_OFFSET_IN, L"@ΔxΔy换算"},
    {IDI_BL_OFFSET_OUT, L"@ΔxΔy换算"},      {IDI_BL_POLAR_IN, L"@L<θ换算"},
    {IDI_BL_POLAR_OUT, L"@L<θ换算"},
};

// Every icon id of the module with the commands it stands for: the catalogue's buttons
// (the command text, or the menu entry's name), the edit modes' icons (their command in
// that mode) and the module's own buttons.
std::map<int, std::set<std::wstring>> IconMeanings()
{
    std::map<int, std::set<std::wstring>> meanings;
    for (const CatalogueButton& button : CatalogueButtons())
        meanings[button.icon].insert(button.target);
    const auto& firstMode = EditModeIcons(1);
    for (int mode = 2; mode <= kEditModes; ++mode) {
        const auto& icons = EditModeIcons(mode);
        for (size_t b = 0; b < icons.size(); ++b) {
            const auto& commands = meanings[firstMode[b]];
            for (const std::wstring& command : commands)
                meanings[icons[b]].insert(command + L" (mode " + std::to_wstring(mode) + L")");
        }
    }
    for (const auto& [id, meaning] : kModuleIconMeanings)
        meanings[id].insert(meaning);
    return meanings;
}

struct Pixels {
    std::vector<DWORD> colour;  // 32-bit, top-down
    std::vector<BYTE> mask;     // 1 where the picture is transparent
    int width = 0, height = 0;
    bool operator==(const Pixels&) const = default;
};

// A bitmap's pixels, 32-bit, top-down.
std::vector<DWORD> Bits(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> bits(static_cast<size_t>(width) * height);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (rows != height)
        bits.clear();
    return bits;
}

// An icon or cursor of the module's resources, as Windows loads it at its own size.
Pixels Load(HMODULE module, int id, UINT type, POINT* hotSpot = nullptr)
{
    Pixels pixels;
    HANDLE handle = LoadImageW(module, MAKEINTRESOURCEW(id), type, 0, 0, LR_DEFAULTCOLOR);
    ICONINFO info{};
    if (!handle || !GetIconInfo(static_cast<HICON>(handle), &info))
        return pixels;
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof(mask), &mask);
    pixels.width = mask.bmWidth;
    pixels.height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
    if (info.hbmColor)
        pixels.colour = Bits(info.hbmColor, pixels.width, pixels.height);
    for (DWORD m : Bits(info.hbmMask, pixels.width, pixels.height))
        pixels.mask.push_back((m & 0xFFFFFF) ? 1 : 0);
    if (hotSpot)
        *hotSpot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    type == IMAGE_ICON ? DestroyIcon(static_cast<HICON>(handle)) : DestroyCursor(static_cast<HCURSOR>(handle));
    return pixels;
}

std::wstring Joined(const std::set<std::wstring>& texts)
{
    std::wstring joined;
    for (const std::wstring& text : texts)
        joined += (joined.empty() ? L"" : L" | ") + text;
    return joined;
}

bool ShareAMeaning(const std::set<std::wstring>& a, const std::set<std::wstring>& b)
{
    for (const std::wstring& meaning : a) {
        if (b.count(meaning))
            return true;
    }
    return false;
}

class Pictures : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tree_ = new std::wstring(e2e::FreshTree());
        module_ = LoadLibraryExW(e2e::ModuleFileIn(*tree_).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    static void TearDownTestSuite()
    {
        FreeLibrary(module_);
        delete tree_;
    }
    static inline std::wstring* tree_ = nullptr;
    static inline HMODULE module_ = nullptr;
};

TEST_F(Pictures, IconsOfDifferentCommandsNeverLookTheSame)
{
    ASSERT_NE(module_, nullptr);
    std::map<int, Pixels> icons;
    const auto meanings = IconMeanings();
    for (const auto& [id, meaning] : meanings) {
        icons[id] = Load(module_, id, IMAGE_ICON);
        ASSERT_FALSE(icons[id].colour.empty()) << "no icon " << id;
    }
    for (auto a = meanings.begin(); a != meanings.end(); ++a) {
        for (auto b = std::next(a); b != meanings.end(); ++b) {
            if (icons[a->first] == icons[b->first] && !ShareAMeaning(a->second, b->second))
                ADD_FAILURE() << a->first << " (" << testing::PrintToString(Joined(a->second)) << ") looks like "
                              << b->first << " (" << testing::PrintToString(Joined(b->second)) << ")";
        }
    }
}

// Each icon is 16 x 16 and shows its picture on a transparent background.
TEST_F(Pictures, IconsAreSixteenSquareWithATransparentBackground)
{
    ASSERT_NE(module_, nullptr);
    for (const auto& [id, meaning] : IconMeanings()) {
        const Pixels icon = Load(module_, id, IMAGE_ICON);
        ASSERT_EQ(icon.width, 16) << id;
        ASSERT_EQ(icon.height, 16) << id;
        size_t transparent = 0;
        for (BYTE m : icon.mask)
            transparent += m;
        EXPECT_GT(transparent, 0u) << id << " fills its whole square";
        EXPECT_LT(transparent, icon.mask.size()) << id << " shows nothing";
    }
}

// The buttons' cursor points with its top-left pixel, where its arrow's tip is.
TEST_F(Pictures, TheButtonCursorPointsWithItsTopLeftCorner)
{
    ASSERT_NE(module_, nullptr);
    POINT hotSpot{-1, -1};
    const Pixels cursor = Load(module_, IDC_BUTTON_CURSOR, IMAGE_CURSOR, &hotSpot);
    EXPECT_EQ(cursor.width, 32);
    EXPECT_EQ(hotSpot.x, 0);
    EXPECT_EQ(hotSpot.y, 0);
    ASSERT_FALSE(cursor.mask.empty());
    EXPECT_EQ(cursor.mask[0], 0) << "the arrow's tip is drawn";
}

struct MenuImage {
    int width = 0, height = 0, bitsPerPixel = 0;
    bool black = false, drawn = false;  // black is the menus' transparent colour
};

MenuImage LoadMenuImage(HMODULE module, LPCWSTR name)
{
    MenuImage image;
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    DIBSECTION dib{};
    if (!bitmap || GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib))
        return image;
    image.width = dib.dsBm.bmWidth;
    image.height = dib.dsBm.bmHeight;
    image.bitsPerPixel = dib.dsBm.bmBitsPixel;
    for (DWORD pixel : Bits(bitmap, image.width, image.height))
        ((pixel & 0xFFFFFF) == 0 ? image.black : image.drawn) = true;
    DeleteObject(bitmap);
    return image;
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    if (!IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<std::wstring>*>(names)->push_back(name);
    return TRUE;
}

// The toolbar menus' strips and the icon library's images: 24-bit rows of 16 x 15 images
// with black around the picture.
TEST_F(Pictures, MenuImagesAreRowsOfSixteenByFifteenWithBlackAround)
{
    ASSERT_NE(module_, nullptr);
    for (int strip = IDB_STRIP_STEEL; strip <= IDB_STRIP_SLAB; ++strip) {
        const MenuImage image = LoadMenuImage(module_, MAKEINTRESOURCEW(strip));
        EXPECT_EQ(image.height, 15) << strip;
        EXPECT_GT(image.width, 0) << strip;
        EXPECT_EQ(image.width % 16, 0) << strip;
        EXPECT_EQ(image.bitsPerPixel, 24) << strip;
        EXPECT_TRUE(image.black && image.drawn) << strip;
    }
    HMODULE library = LoadLibraryExW((*tree_ + L"Cfg\\Pictlib.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(library, nullptr);
    std::vector<std::wstring> names;
    EnumResourceNamesW(library, RT_BITMAP, AddName, reinterpret_cast<LONG_PTR>(&names));
    EXPECT_FALSE(names.empty());
    for (const std::wstring& name : names) {
        const MenuImage image = LoadMenuImage(library, name.c_str());
        EXPECT_EQ(image.width, 16) << testing::PrintToString(name);
        EXPECT_EQ(image.height, 15) << testing::PrintToString(name);
        EXPECT_EQ(image.bitsPerPixel, 24) << testing::PrintToString(name);
        EXPECT_TRUE(image.black && image.drawn) << testing::PrintToString(name);
    }
    FreeLibrary(library);
}

}  // namespace
