// The edit relays: LECOMTYP cycles the edit toolbar's mode and icons, each relay sends
// its mode's host command, and nothing happens while the edit toolbar was never built.
#include "support.h"

#include "toolbars/catalogue.h"
#include "tools/relays.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kHostKey[] = L"Software\\ZembrikaHost-e2e-relays";
// Control id of the edit toolbar's first button; button b has id kFirstSlot + b.
constexpr int kFirstSlot = 30831;

// The edit toolbar's own window.
HWND EditToolbar()
{
    return e2e::BarDialog(CatalogueBars()[kEditToolbar].title);
}

// What a button shows, pixel by pixel.
std::vector<DWORD> Picture(HWND button)
{
    RECT r{};
    GetClientRect(button, &r);
    HDC screen = GetDC(button);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A negative height makes the DIB top-down, so memory starts with the button's top row; 32
    // bits per pixel gives one DWORD per pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // WM_PRINTCLIENT asks the button to paint its client area into the memory DC instead of the
    // screen.
    SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GdiFlush lets pending drawing finish before the bits are read.
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    // r.right × r.bottom pixels: a 24 × 24 client area gives 576 values.
    std::vector<DWORD> picture(pixels, pixels + r.right * r.bottom);
    // The old bitmap goes back into the DC before the DIB section is deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(button, screen);
    return picture;
}

std::vector<std::vector<DWORD>> Pictures(HWND bar)
{
    std::vector<std::vector<DWORD>> pictures;
    for (int b = 0; b < kEditButtons; ++b)
        pictures.push_back(Picture(GetDlgItem(bar, kFirstSlot + b)));
    return pictures;
}

class EditRelays : public testing::Test {
protected:
    void SetUp() override { tree_ = e2e::FreshTree(); }
    void TearDown() override
    {
        if (hostctl::IsRunning())
            hostctl::Stop();
    }

    void Start(bool toolbars)
    {
        e2e::RemoveWindowsIniFiles();
        // CurToolBarShow is written before the host starts so the module finds it at load: "1"
        // builds the toolbars, "0" leaves them unbuilt.
        WritePrivateProfileStringW(L"CurWorkSeting", L"CurToolBarShow", toolbars ? L"1" : L"0",
                                   e2e::WindowsIni(L"QxJGHT.INI").c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
        hostctl::Options options;
        options.registryKey = kHostKey;
        hostctl::Start(options);
        hostctl::NewDrawing();
        hostctl::LoadModule(e2e::ModuleFileIn(tree_));
        hostctl::Pump();
    }
    static std::wstring Relay(const std::wstring& command)
    {
        const size_t before = hostctl::SentStrings().size();
        hostctl::Type(command + L" ");
        hostctl::Pump();
        const std::vector<std::wstring> sent = hostctl::SentStrings();
        // Returns the last string sent while this command ran, or "(nothing)" when the count did
        // not grow.
        return sent.size() > before ? sent.back() : L"(nothing)";
    }

    std::wstring tree_;
};

TEST_F(EditRelays, EachModeRelaysToItsOwnHostCommands)
{
    Start(true);
    const wchar_t* relays[] = {L"LECOMMOV", L"LECOMCPY", L"LECOMDEL", L"LECOMROT", L"LECOMSCL"};
    const wchar_t* expected[kEditModes][5] = {
        {L"QXPANE ", L"QXCPYE ", L"QXDELE ", L"QXROTE ", L"QXSLEE "},
        {L"QXPANX ", L"QXCPYX ", L"QXDELX ", L"QXROTX ", L"QXSLEX "},
        {L"QXPANG ", L"QXCPYG ", L"QXDELG ", L"QXROTG ", L"QXSLEG "},
    };
    // Each mode runs through the five relays, then LECOMTYP moves to the next mode; after
    // kEditModes switches the first mode is back.
    for (int mode = 0; mode < kEditModes; ++mode) {
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(Relay(relays[r]), std::wstring(L"\x03\x03") + expected[mode][r]) << "mode " << mode + 1;
        Relay(L"LECOMTYP");
    }
    EXPECT_EQ(Relay(L"LECOMDEL"), L"\x03\x03QXDELE ") << "three switches come back to the first mode";
}

TEST_F(EditRelays, ThreeSwitchesBringBackTheCatalogueIcons)
{
    Start(true);
    HWND bar = EditToolbar();
    ASSERT_NE(bar, nullptr);
    const auto catalogue = Pictures(bar);
    Relay(L"LECOMTYP");
    const auto second = Pictures(bar);
    Relay(L"LECOMTYP");
    const auto third = Pictures(bar);
    for (int b = 0; b < kEditButtons; ++b) {
        // Each switch must change every button's picture; the fourth compare below needs all of
        // them back as the catalogue drew them.
        EXPECT_NE(second[b], catalogue[b]) << "button " << b;
        EXPECT_NE(third[b], second[b]) << "button " << b;
    }
    Relay(L"LECOMTYP");
    EXPECT_EQ(Pictures(bar), catalogue);
}

TEST_F(EditRelays, TheIconTableStartsWithTheCatalogueAndEveryIconIsAResource)
{
    std::vector<int> catalogue;
    for (const CatalogueButton& button : CatalogueButtons()) {
        // Keeps the first kEditButtons edit-toolbar buttons in catalogue order.
        if (button.toolbar == kEditToolbar && catalogue.size() < kEditButtons)
            catalogue.push_back(button.icon);
    }
    const auto& first = EditModeIcons(1);
    // Mode 1's icon ids must be exactly those catalogue icons, in order.
    EXPECT_EQ(std::vector<int>(first.begin(), first.end()), catalogue);

    // Loading as a data file maps the module's resources without running its code, so
    // FindResourceW can check each icon id as a group-icon resource.
    HMODULE module = LoadLibraryExW(e2e::ModuleFileIn(tree_).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    for (int mode = 1; mode <= kEditModes; ++mode) {
        for (int icon : EditModeIcons(mode))
            EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(icon), RT_GROUP_ICON), nullptr) << icon;
    }
    FreeLibrary(module);
}

TEST_F(EditRelays, NothingHappensBeforeTheEditToolbarIsBuilt)
{
    Start(false);
    // With the toolbars off at load, neither a relay nor the mode switch sends anything, and a
    // relay after the switch still sends nothing.
    EXPECT_EQ(Relay(L"LECOMMOV"), L"(nothing)");
    EXPECT_EQ(Relay(L"LECOMTYP"), L"(nothing)");
    EXPECT_EQ(Relay(L"LECOMMOV"), L"(nothing)");
}

}  // namespace
