/*
 * Tests COMMCONTROL::CButtonST against a real Win32 parent window. Each test creates a plain push
 * button with a known id, the button object takes it over, and the parent's window procedure
 * records every WM_COMMAND so notifications can be checked. Painting is sampled by sending
 * WM_PRINTCLIENT into a memory bitmap and reading the centre pixel, so colours and icons are
 * checked without the window being visible. Tooltip tests count the tooltip windows of the current
 * thread before and after each step. The heap test compares hostctl heap totals across repeated
 * create-and-destroy cycles.
 */
#include "host/hostctl.h"
#include "platform/maker/PxnControl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The same id is used to create the child and to find it again with SubclassDlgItem. No child with
// kButtonId + 1 is ever created.
constexpr UINT kButtonId = 30831;
// The channels are small enough that adding 30 to each stays in range, giving RGB(40, 50, 60).
constexpr COLORREF kOut = RGB(10, 20, 30);
constexpr COLORREF kIconColor = RGB(200, 0, 0);
constexpr int kRedIcon = 401;  // in this suite's resources, all kIconColor

// This is global because ParentProc is a plain window procedure with no object to store into.
// SetUp clears it before each test.
std::vector<WPARAM> g_commands;  // WM_COMMAND parameters the parent received

LRESULT CALLBACK ParentProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_COMMAND) g_commands.push_back(w);
    // Every message still gets default handling, so the parent behaves as an ordinary window.
    return ::DefWindowProcW(h, msg, w, l);
}

// Lets unique_ptr destroy the parent window when the fixture resets it, including after a failed
// ASSERT.
struct WindowDestroyer {
    void operator()(HWND h) const { ::DestroyWindow(h); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

struct IconDestroyer {
    void operator()(HICON h) const { ::DestroyIcon(h); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// Builds a 16×16 icon of a single colour, so a painted pixel can be compared with that colour
// exactly.
UniqueIcon SolidIcon(COLORREF color)
{
    HDC screen = ::GetDC(nullptr);
    // The colour bitmap is compatible with the screen, so its bits match the display format used
    // when the icon is drawn.
    HBITMAP bits = ::CreateCompatibleBitmap(screen, 16, 16);
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);  // all zero: fully opaque
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bits);
    HBRUSH brush = ::CreateSolidBrush(color);
    RECT all{0, 0, 16, 16};
    ::FillRect(dc, &all, brush);
    ::SelectObject(dc, old);
    // TRUE makes this an icon rather than a cursor, so the hotspot fields are ignored.
    ICONINFO info{TRUE, 0, 0, mask, bits};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(brush);
    ::DeleteDC(dc);
    ::DeleteObject(bits);
    ::DeleteObject(mask);
    ::ReleaseDC(nullptr, screen);
    return UniqueIcon(icon);
}

// Returns the module that contains this function, found from the function's own address, which can
// differ from the process's executable. Resources of this suite are loaded from that module.
HINSTANCE SuiteModule()
{
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&SuiteModule), &module);
    return module;
}

// Collects the tooltip windows among the current thread's top-level windows. The vector's address
// travels to the callback through the LPARAM.
std::vector<HWND> TooltipsOfThisThread()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND h, LPARAM l) -> BOOL {
            wchar_t name[64] = {};
            ::GetClassNameW(h, name, 64);
            // The class name is compared without regard to case.
            if (::lstrcmpiW(name, TOOLTIPS_CLASSW) == 0) reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
            // Returning TRUE keeps the enumeration going over every window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class ButtonST : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZkButtonTestParent";
        ::RegisterClassW(&wc);
        parent_.reset(::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                        nullptr, wc.hInstance, nullptr));
        ASSERT_TRUE(parent_);
        ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 32, 24, parent_.get(),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtonId)), wc.hInstance, nullptr);
        button_ = std::make_unique<COMMCONTROL::CButtonST>();
        // SubclassDlgItem finds the child by kButtonId under the parent and attaches the object to
        // it.
        ASSERT_TRUE(button_->SubclassDlgItem(kButtonId, CWnd::FromHandle(parent_.get())));
        g_commands.clear();
    }

    void TearDown() override
    {
        // The object goes first, while its window and parent still exist. Destroying the parent
        // then destroys the child.
        button_.reset();
        parent_.reset();
    }

    // The colour the button paints at its centre.
    COLORREF CentrePixel()
    {
        // Draws into a 32×24 memory bitmap, the button's size, so (16, 12) is its centre.
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 32, 24);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SendMessageW(button_->GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        const COLORREF pixel = ::GetPixel(dc, 16, 12);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return pixel;
    }

    UniqueWindow parent_;
    std::unique_ptr<COMMCONTROL::CButtonST> button_;
};

TEST_F(ButtonST, TakesOverOnlyAnExistingControlAndDrawsIt)
{
    COMMCONTROL::CButtonST other;
    // No child with kButtonId + 1 exists, so taking it over must fail.
    EXPECT_FALSE(other.SubclassDlgItem(kButtonId + 1, CWnd::FromHandle(parent_.get())));
    const LONG_PTR style = ::GetWindowLongPtrW(button_->GetSafeHwnd(), GWL_STYLE);
    // Once taken over, the button's type bits are switched to owner-draw.
    EXPECT_EQ(style & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST_F(ButtonST, AClickStillReachesTheParent)
{
    ::SendMessageW(button_->GetSafeHwnd(), BM_CLICK, 0, 0);
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(LOWORD(g_commands[0]), kButtonId);
    EXPECT_EQ(HIWORD(g_commands[0]), BN_CLICKED);
}

TEST_F(ButtonST, MouseOverShowsTheOffsetBackground)
{
    ASSERT_EQ(button_->SetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_OUT, kOut), COMMCONTROL::CButtonST::BTNST_OK);
    ASSERT_EQ(button_->SetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, kOut), COMMCONTROL::CButtonST::BTNST_OK);
    // Adds 30 to each channel of kOut: (10+30, 20+30, 30+30) = (40, 50, 60).
    ASSERT_EQ(button_->OffsetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, 30), COMMCONTROL::CButtonST::BTNST_OK);
    COLORREF in = 0;
    button_->GetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_IN, &in);
    EXPECT_EQ(in, RGB(40, 50, 60));
    // BTNST_MAX_COLORS is one past the last valid colour index, so it is rejected.
    EXPECT_EQ(button_->OffsetColor(COMMCONTROL::CButtonST::BTNST_MAX_COLORS, 30),
              COMMCONTROL::CButtonST::BTNST_INVALIDINDEX);
    // Adding 250 to 10, 20 and 30 passes 255 in every channel, so each channel clamps and the
    // result is white.
    button_->OffsetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_OUT, 250, FALSE);  // clamps at 255
    button_->GetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_OUT, &in);
    EXPECT_EQ(in, RGB(255, 255, 255));
    // Puts the out colour back, so the painted checks start from kOut.
    button_->SetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_OUT, kOut);

    EXPECT_EQ(CentrePixel(), kOut);
    ::SendMessageW(button_->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(16, 12));
    EXPECT_TRUE(button_->IsHot());
    EXPECT_EQ(CentrePixel(), RGB(40, 50, 60));
    ::SendMessageW(button_->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(CentrePixel(), kOut);
}

TEST_F(ButtonST, ShowsItsIcon)
{
    UniqueIcon icon = SolidIcon(kIconColor);
    button_->SetColor(COMMCONTROL::CButtonST::BTNST_COLOR_BK_OUT, kOut);
    button_->SetIcon(icon.get());
    // The solid icon covers the centre, so the sampled pixel is the icon's colour rather than the
    // background.
    EXPECT_EQ(CentrePixel(), kIconColor);
    EXPECT_EQ(button_->SetIcon(99999), COMMCONTROL::CButtonST::BTNST_INVALIDRESOURCE);  // no such resource
    EXPECT_EQ(CentrePixel(), kIconColor);  // the old icon stays
    EXPECT_EQ(button_->SetBtnCursor(99999), COMMCONTROL::CButtonST::BTNST_INVALIDRESOURCE);
}

TEST_F(ButtonST, CheckIsKeptForTheButton)
{
    button_->SetCheck(1);
    EXPECT_EQ(::SendMessageW(button_->GetSafeHwnd(), BM_GETCHECK, 0, 0), 1);
    ::SendMessageW(button_->GetSafeHwnd(), BM_SETCHECK, 0, 0);
    EXPECT_EQ(button_->GetCheck(), 0);
}

// Icons of the resource chain are loaded once per picture: the button that goes first leaves
// the shared icon to the other that still shows it.
TEST_F(ButtonST, ButtonsShowingOnePictureShareItsIconUntilTheLastGoes)
{
    const HINSTANCE previous = AfxGetResourceHandle();
    // kRedIcon is looked up through the current resource handle. The handle points at this suite's
    // module for the two SetIcon calls and is restored afterwards.
    AfxSetResourceHandle(SuiteModule());
    // This child has no id; SubclassWindow takes its handle directly.
    HWND control = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 40, 0, 20, 20, parent_.get(), nullptr,
                                     nullptr, nullptr);
    auto other = std::make_unique<COMMCONTROL::CButtonST>();
    ASSERT_TRUE(other->SubclassWindow(control));
    EXPECT_EQ(other->SetIcon(kRedIcon), COMMCONTROL::CButtonST::BTNST_OK);
    EXPECT_EQ(button_->SetIcon(kRedIcon), COMMCONTROL::CButtonST::BTNST_OK);
    AfxSetResourceHandle(previous);
    // Destroying the other button must not free the shared icon while button_ still shows it.
    other.reset();
    EXPECT_EQ(CentrePixel(), kIconColor);
}

TEST_F(ButtonST, OneTooltipFollowsTheTextAndGoesWithTheButton)
{
    const size_t before = TooltipsOfThisThread().size();
    // Setting the text twice must update one tooltip, not create a second one.
    button_->SetTooltipText(L"画钢筋");
    button_->SetTooltipText(L"钢筋工具");
    const std::vector<HWND> tips = TooltipsOfThisThread();
    ASSERT_EQ(tips.size(), before + 1);

    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    // The tool is looked up by the parent window plus the button's handle as its id.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = parent_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(button_->GetSafeHwnd());
    tool.lpszText = text;
    // Every tooltip of the thread is asked. The text stays empty unless one of them knows this
    // tool.
    for (HWND tip : tips) ::SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"钢筋工具");

    button_.reset();
    // When its last user goes, the tooltip window is destroyed too.
    EXPECT_EQ(TooltipsOfThisThread().size(), before);
}

// As the bars of a frame: buttons of different child windows of one top-level window.
TEST_F(ButtonST, ButtonsUnderOneTopLevelWindowShareOneTooltipThatGoesWithTheLast)
{
    const size_t before = TooltipsOfThisThread().size();
    button_->SetTooltipText(L"画钢筋");
    // The second button's parent is a static panel, not parent_. Both still sit under the same
    // top-level window, so one tooltip must serve both.
    HWND panel = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 40, 0, 40, 30, parent_.get(), nullptr,
                                   nullptr, nullptr);
    auto second = std::make_unique<COMMCONTROL::CButtonST>();
    HWND control = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, panel,
                                     reinterpret_cast<HMENU>(UINT_PTR{1002}), nullptr, nullptr);
    ASSERT_TRUE(second->SubclassWindow(control));
    second->SetTooltipText(L"钢筋标注");
    ASSERT_EQ(TooltipsOfThisThread().size(), before + 1);

    button_.reset();
    ASSERT_EQ(TooltipsOfThisThread().size(), before + 1) << "the other button still uses it";
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // The second button's tool is registered under its own parent, the panel.
    tool.hwnd = panel;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text;
    for (HWND tip : TooltipsOfThisThread()) ::SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"钢筋标注");
    second.reset();
    EXPECT_EQ(TooltipsOfThisThread().size(), before);
}

// A button with an icon and a tooltip keeps nothing on any heap once it has gone, whether its
// object goes first (a bar deleting its buttons) or its window does (a parent destroyed under it).
TEST_F(ButtonST, AButtonWithAnIconAndATooltipKeepsNothingOnTheHeapsWhenItGoes)
{
    // One cycle makes a fresh button with an icon from the suite's resources and a tooltip. With
    // windowFirst the window is destroyed before the object leaves scope; otherwise the object's
    // destructor runs first.
    auto cycle = [this](bool windowFirst) {
        HWND control = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 40, 0, 20, 20, parent_.get(),
                                         nullptr, nullptr, nullptr);
        COMMCONTROL::CButtonST button;
        // An ASSERT inside the lambda returns only from the lambda, so a failed takeover ends just
        // that cycle.
        ASSERT_TRUE(button.SubclassWindow(control));
        const HINSTANCE previous = AfxGetResourceHandle();
        AfxSetResourceHandle(SuiteModule());
        button.SetIcon(kRedIcon);
        AfxSetResourceHandle(previous);
        button.SetTooltipText(L"画钢筋");
        ::SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));  // relayed to the tooltip
        if (windowFirst) ::DestroyWindow(control);
    };
    // Fills in up to 64 heap totals and returns how many heaps were walked.
    auto census = [](hostctl::HeapTotals (&heaps)[64]) { return hostctl::WalkHeaps(heaps, 64); };
    for (const bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst ? "window first" : "object first");
        cycle(windowFirst);  // what the first one sets up for good (classes, caches) is not counted
        hostctl::HeapTotals before[64], after[64];
        const size_t heaps = census(before);
        // Five more cycles follow. A leak in any of them would raise the block or byte count of
        // some heap.
        for (int i = 0; i < 5; ++i) cycle(windowFirst);
        // The heap count must be the same before and after, so the two arrays pair up heap by
        // heap.
        ASSERT_EQ(census(after), heaps);
        for (size_t h = 0; h < heaps; ++h) {
            EXPECT_EQ(after[h].blocks, before[h].blocks) << hostctl::HeapName(before[h].heap);
            EXPECT_EQ(after[h].bytes, before[h].bytes) << hostctl::HeapName(before[h].heap);
        }
    }
}

}  // namespace
