// The window framework inside the host: dialog bars from an extension module's resources,
// docking, floating, delayed layout, the handle maps.
#include "support.h"

#include "platform/framework/wfx.h"

#include <functional>
#include <memory>

namespace hosttest {
namespace {

constexpr UINT kTemplate = 100;
constexpr UINT kButton = 1001;

// Serves its button, so the idle pass keeps it enabled.
class RecordingBar : public CDialogBar {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_COMMAND) commands.push_back(LOWORD(wParam));
        return CDialogBar::WindowProc(msg, wParam, lParam);
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nCode == CN_UPDATE_COMMAND_UI && nID == kButton) {
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        return CDialogBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    std::vector<UINT> commands;
};

class FrameworkTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE(hostctl::LoadModule(HostFolder() + L"hostfixture.arx"));
    }
    CMDIFrameWnd* Frame() const { return acedGetAcadFrame(); }
};

// A window's OnCommand gets its WM_COMMAND; a dialog bar's commands go to the bar's own
// OnCommand first and only what it leaves on to its owner.
class CountingOwner : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

class TakingBar : public CDialogBar {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override { return LOWORD(wParam) == kButton; }
};

TEST_F(FrameworkTest, ABarsOwnCommandsStopAtItsOnCommandAndTheRestGoToItsOwner)
{
    CountingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, Frame(), 1));
    TakingBar bar;
    ASSERT_TRUE(bar.Create(Frame(), kTemplate, CBRS_TOP, 0xE907));
    bar.SetOwner(&owner);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(kButton, BN_CLICKED), 0);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(kButton + 1, BN_CLICKED), 0);
    EXPECT_EQ(owner.commands, std::vector<UINT>{kButton + 1});
    bar.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(FrameworkTest, DialogBarComesFromTheResourceChainAndDocksOnTop)
{
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(kTemplate), reinterpret_cast<LPCWSTR>(RT_DIALOG)),
              ::GetModuleHandleW(L"hostfixture.arx"));
    RecordingBar bar;
    ASSERT_TRUE(bar.Create(Frame(), kTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900));
    EXPECT_EQ(CWnd::FromHandlePermanent(bar.m_hWnd), &bar);
    EXPECT_EQ(bar.Title(), L"测试条");
    EXPECT_TRUE(::GetWindowLongW(bar.m_hWnd, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(Frame()->IsLayoutPending());
    hostctl::Pump();  // the delayed layout runs when the queue is idle
    EXPECT_FALSE(Frame()->IsLayoutPending());
    EXPECT_EQ(hostctl::Print(L"bars").rfind(L"bars: 测试条 | top | 0,0 | ", 0), 0u);  // then its size

    // The MDI client starts below the top row.
    RECT barRect, client;
    ::GetWindowRect(bar.m_hWnd, &barRect);
    ::GetWindowRect(Frame()->m_hWndMDIClient, &client);
    EXPECT_GE(client.top, barRect.bottom);

    // A control's click reaches the bar's own procedure.
    std::wstring script = TempFile(L"press.scr", L"@button 测试条 > 按钮\n@button 测试条 > #1001\n");
    std::wstring transcript;
    EXPECT_EQ(hostctl::RunScript(script, transcript), 0) << transcript;
    EXPECT_EQ(bar.commands, (std::vector<UINT>{kButton, kButton}));

    bar.DestroyWindow();
    EXPECT_EQ(CWnd::FromHandlePermanent(bar.m_hWnd), nullptr);
    EXPECT_EQ(bar.m_hWnd, nullptr);
    EXPECT_TRUE(Frame()->ControlBars().empty());
}

class RecordingDialog : public CDialog {
public:
    explicit RecordingDialog(CWnd* parent = nullptr) : CDialog(101, parent) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        checkBoxAtInit = ::GetDlgItem(m_hWnd, 1002) != nullptr;
        objectAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        return TRUE;
    }
    bool checkBoxAtInit = false, objectAtInit = false;
};

TEST_F(FrameworkTest, ModelessDialogInitialisesWithItsControlsAndHidesWhenClosed)
{
    auto dialog = std::make_unique<RecordingDialog>();
    ASSERT_TRUE(dialog->Create(101, Frame()));
    EXPECT_TRUE(dialog->checkBoxAtInit);
    EXPECT_TRUE(dialog->objectAtInit);
    CString title;
    dialog->GetWindowText(title);
    EXPECT_EQ(title, L"测试对话框");
    EXPECT_FALSE(dialog->Create(101, Frame())) << "one window per object";

    for (UINT close : {UINT(WM_CLOSE), UINT(WM_COMMAND)}) {
        dialog->ShowWindow(SW_SHOWNORMAL);
        ::SendMessageW(dialog->m_hWnd, close, close == WM_COMMAND ? IDCANCEL : 0, 0);
        hostctl::Pump();  // the close box's cancel arrives posted
        EXPECT_FALSE(dialog->IsWindowVisible());
        EXPECT_TRUE(::IsWindow(dialog->m_hWnd)) << "closing only hides";
    }
    const HWND window = dialog->m_hWnd;
    dialog.reset();
    EXPECT_FALSE(::IsWindow(window)) << "the window goes with its object";
}

// A modal dialog holds its owner disabled while it runs, gives back how it ended and
// goes; the scripted host closes one nobody answers as Escape does.
TEST_F(FrameworkTest, ModalDialogDisablesItsOwnerAndEndsWithItsButton)
{
    struct Case {
        const wchar_t* name;
        std::function<void(HWND)> answer;  // null: nobody answers
        INT_PTR result;
        const wchar_t* record;
    };
    const Case cases[] = {
        {L"OK", [](HWND) { EXPECT_TRUE(hostctl::PressBarButton(L"测试对话框 > OK")); }, IDOK, L"测试对话框 -> 1"},
        {L"Cancel", [](HWND) { EXPECT_TRUE(hostctl::PressBarButton(L"测试对话框 > #2")); }, IDCANCEL, L"测试对话框 -> 2"},
        {L"close box", [](HWND d) { ::PostMessageW(d, WM_CLOSE, 0, 0); }, IDCANCEL, L"测试对话框 -> 2"},
        {L"nobody", nullptr, IDCANCEL, L"测试对话框 -> 2 (Esc)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ownerDisabled = false, checked = false;
        if (c.answer) {
            hostctl::AnswerNextDialog([&](HWND dialog) {
                ownerDisabled = !::IsWindowEnabled(Frame()->m_hWnd);
                EXPECT_TRUE(hostctl::PressBarButton(L"测试对话框 > 全部"));
                checked = ::IsDlgButtonChecked(dialog, 1002) == BST_CHECKED;
                c.answer(dialog);
            });
        }
        RecordingDialog dialog(Frame());
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(ownerDisabled, c.answer != nullptr);
        EXPECT_EQ(checked, c.answer != nullptr) << "a pressed check box changes";
        EXPECT_TRUE(dialog.objectAtInit);
        EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is gone";
        EXPECT_TRUE(::IsWindowEnabled(Frame()->m_hWnd));
        EXPECT_EQ(hostctl::Dialogs().back(), c.record);
    }
    EXPECT_EQ(CDialog(999, Frame()).DoModal(), -1) << "no such template";
}

// The frame's floating tool windows are disabled with the frame while a modal dialog runs,
// through a nested dialog too, so their buttons cannot be pressed; afterwards only those the
// dialog disabled are enabled again.
TEST_F(FrameworkTest, ModalDialogDisablesTheFramesFloatingBarsForItsRun)
{
    RecordingBar free, held;
    ASSERT_TRUE(free.Create(Frame(), kTemplate, CBRS_TOP, 0xE902));
    ASSERT_TRUE(held.Create(Frame(), kTemplate, CBRS_TOP, 0xE903));
    free.EnableDocking(CBRS_ALIGN_ANY);
    held.EnableDocking(CBRS_ALIGN_ANY);
    Frame()->FloatControlBar(&free, POINT{300, 200});
    Frame()->FloatControlBar(&held, POINT{500, 200});
    const HWND freeTool = ::GetParent(free.m_hWnd), heldTool = ::GetParent(held.m_hWnd);
    ::EnableWindow(heldTool, FALSE);  // its program holds it disabled

    bool pressed = true;
    std::vector<bool> freeEnabled;  // in the dialog, in the nested one, back in the first
    hostctl::AnswerNextDialog([&](HWND outer) {
        freeEnabled.push_back(::IsWindowEnabled(freeTool));
        pressed = hostctl::PressBarButton(L"测试条 > 按钮");
        hostctl::AnswerNextDialog([&](HWND) { freeEnabled.push_back(::IsWindowEnabled(freeTool)); });
        RecordingDialog(CWnd::FromHandle(outer)).DoModal();
        freeEnabled.push_back(::IsWindowEnabled(freeTool));
    });
    RecordingDialog(Frame()).DoModal();
    EXPECT_EQ(freeEnabled, std::vector<bool>(3, false));
    EXPECT_FALSE(pressed);
    EXPECT_TRUE(::IsWindowEnabled(freeTool));
    EXPECT_FALSE(::IsWindowEnabled(heldTool)) << "disabled before the dialog, so it stays";
    EXPECT_TRUE(hostctl::PressBarButton(L"测试条 > 按钮"));
    free.DestroyWindow();
    held.DestroyWindow();
}

// Each idle time the framework asks the visible bars' controls for their state: a push
// button nobody serves is greyed, one whose bar has an update handler stays enabled.
TEST_F(FrameworkTest, IdlePassGreysButtonsNobodyServes)
{
    CDialogBar plain;
    RecordingBar served;
    ASSERT_TRUE(plain.Create(Frame(), kTemplate, CBRS_TOP, 0xE904));
    ASSERT_TRUE(served.Create(Frame(), kTemplate, CBRS_TOP, 0xE905));
    EXPECT_TRUE(plain.GetStyle() & WS_VISIBLE) << "Create shows the bar";
    const HWND plainButton = ::GetDlgItem(plain.m_hWnd, kButton), servedButton = ::GetDlgItem(served.m_hWnd, kButton);
    EXPECT_TRUE(::IsWindowEnabled(plainButton)) << "until the first idle time";
    AfxOnIdle();
    EXPECT_FALSE(::IsWindowEnabled(plainButton));
    EXPECT_TRUE(::IsWindowEnabled(servedButton));

    // A hidden bar is left as it is until it shows again.
    ::EnableWindow(plainButton, TRUE);
    Frame()->ShowControlBar(&plain, FALSE, FALSE);
    AfxOnIdle();
    EXPECT_TRUE(::IsWindowEnabled(plainButton));
    plain.DestroyWindow();
    served.DestroyWindow();
}

// The framework docks and floats only a bar that enabled docking (with any style, 0 too).
TEST_F(FrameworkTest, OnlyABarThatEnabledDockingDocksOrFloats)
{
    RecordingBar bar;
    ASSERT_TRUE(bar.Create(Frame(), kTemplate, CBRS_TOP, 0xE906));
    Frame()->FloatControlBar(&bar, POINT{300, 200});
    EXPECT_FALSE(bar.IsFloating());
    bar.EnableDocking(0);
    Frame()->FloatControlBar(&bar, POINT{300, 200});
    EXPECT_TRUE(bar.IsFloating());
    bar.DestroyWindow();
}

TEST_F(FrameworkTest, BarsFloatHideAndDockAgain)
{
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(Frame(), kTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE901));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    Frame()->FloatControlBar(&bar, POINT{300, 200});
    EXPECT_TRUE(bar.IsFloating());
    HWND tool = ::GetParent(bar.m_hWnd);
    EXPECT_NE(tool, Frame()->m_hWnd);
    EXPECT_TRUE(::GetWindowLongW(tool, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(hostctl::Print(L"bars").rfind(L"bars: 测试条 | float | 300,200 | ", 0), 0u);

    Frame()->ShowControlBar(&bar, FALSE, TRUE);
    hostctl::Pump();
    EXPECT_EQ(hostctl::Print(L"bars"), L"");
    Frame()->ShowControlBar(&bar, TRUE, FALSE);

    Frame()->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(::GetParent(bar.m_hWnd), Frame()->m_hWnd);
    EXPECT_FALSE(::IsWindow(tool));
    EXPECT_NE(hostctl::Print(L"bars").find(L"bars: 测试条 | bottom | 0,"), std::wstring::npos);
    bar.DestroyWindow();
}

// The host's frame lays out a window of its own below the drawings, made after its first
// layout pass: the pass that follows must still place it.
TEST_F(FrameworkTest, TheCommandLineSpansTheFrameBelowTheDrawings)
{
    HWND commandLine = ::FindWindowExW(Frame()->m_hWnd, nullptr, L"ZkCommandLine", nullptr);
    ASSERT_TRUE(commandLine);
    RECT line{}, drawings{}, frame{};
    ::GetWindowRect(commandLine, &line);
    ::GetWindowRect(Frame()->m_hWndMDIClient, &drawings);
    ::GetClientRect(Frame()->m_hWnd, &frame);
    EXPECT_EQ(line.top, drawings.bottom);
    EXPECT_EQ(line.right - line.left, frame.right);
}

// A program builds many bars hidden and shows a few: a hidden bar floats without a tool
// window, and gets it, at its point, when it is first shown.
TEST_F(FrameworkTest, AHiddenFloatingBarGetsItsToolWindowWhenFirstShown)
{
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(Frame(), kTemplate, WS_CHILD | CBRS_TOP, 0xE902));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    Frame()->ShowControlBar(&bar, FALSE, FALSE);  // Create shows it; the program hides it first
    Frame()->FloatControlBar(&bar, POINT{300, 200});
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.FloatingWindow(), nullptr);
    EXPECT_EQ(bar.GetDockingFrame(), nullptr);

    Frame()->ShowControlBar(&bar, TRUE, FALSE);
    ASSERT_NE(bar.FloatingWindow(), nullptr);
    ASSERT_NE(bar.GetDockingFrame(), nullptr);
    EXPECT_EQ(bar.GetDockingFrame()->m_hWnd, bar.FloatingWindow());
    EXPECT_EQ(::GetParent(bar.m_hWnd), bar.FloatingWindow());
    EXPECT_TRUE(::IsWindowVisible(bar.FloatingWindow()));
    EXPECT_EQ(hostctl::Print(L"bars").rfind(L"bars: 测试条 | float | 300,200 | ", 0), 0u);
    bar.DestroyWindow();
}

// The rows are laid out again whenever a docked bar is shown, hidden or docked elsewhere,
// though a pass with nothing changed moves nothing.
TEST_F(FrameworkTest, DockRowsFollowTheBarsShownInThem)
{
    CDialogBar first, second;
    ASSERT_TRUE(first.Create(Frame(), kTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE903));
    ASSERT_TRUE(second.Create(Frame(), kTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE904));
    first.EnableDocking(CBRS_ALIGN_ANY);
    second.EnableDocking(CBRS_ALIGN_ANY);
    Frame()->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    Frame()->DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
    hostctl::Pump();
    const LONG width = first.Size().cx;
    auto left = [](const CControlBar& bar) {
        RECT rc{};
        ::GetWindowRect(bar.m_hWnd, &rc);
        ::MapWindowPoints(nullptr, ::GetParent(bar.m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
        return rc.left;
    };
    EXPECT_EQ(left(second), width);

    Frame()->ShowControlBar(&first, FALSE, FALSE);
    EXPECT_EQ(left(second), 0);
    Frame()->RecalcLayout();  // nothing changed since
    EXPECT_EQ(left(second), 0);
    Frame()->ShowControlBar(&first, TRUE, FALSE);
    EXPECT_EQ(left(second), width);
    Frame()->DockControlBar(&first, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(left(second), 0);
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(FrameworkTest, TemporaryMenuWrappersLastUntilIdle)
{
    HMENU handle = ::GetMenu(Frame()->m_hWnd);
    CMenu* first = CMenu::FromHandle(handle);
    EXPECT_EQ(CMenu::FromHandle(handle), first);
    CString caption;
    EXPECT_GT(first->GetMenuString(0, caption, MF_BYPOSITION), 0);
    EXPECT_EQ(caption, L"文件(&F)");
    AfxOnIdle();
    EXPECT_TRUE(::IsMenu(handle));  // the wrapper went, the menu stays

    {
        CMenu owned;
        ASSERT_TRUE(owned.CreatePopupMenu());
        handle = owned.m_hMenu;
    }
    EXPECT_FALSE(::IsMenu(handle));  // an owning CMenu destroys its menu
}

TEST_F(FrameworkTest, ResourcesOfAnUnloadedModuleAreNotFound)
{
    ASSERT_TRUE(hostctl::UnloadModule(HostFolder() + L"hostfixture.arx"));
    CDialogBar bar;
    EXPECT_FALSE(bar.Create(Frame(), kTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE902));
}

TEST_F(FrameworkTest, PushedResourceHandleIsRestoredByPop)
{
    HINSTANCE before = AfxGetResourceHandle();
    HINSTANCE fixture = ::GetModuleHandleW(L"hostfixture.arx");
    acDocManagerPtr()->pushResourceHandle(fixture);
    EXPECT_EQ(AfxGetResourceHandle(), fixture);
    acDocManagerPtr()->popResourceHandle();
    EXPECT_EQ(AfxGetResourceHandle(), before);
    acDocManagerPtr()->popResourceHandle();  // one pop too many changes nothing
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

}  // namespace
}  // namespace hosttest
