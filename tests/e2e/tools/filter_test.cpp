// The message filter: pull-down entries run their command, clicks and restores mark
// this host active, everything else passes untouched.
#include "fixture.h"

#include "host/hostctl.h"
#include "platform/framework/wfx.h"
#include "platform/host/arxhost.h"
#include "tools/handoff.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

using namespace tools_e2e;

// A pull-down with a command entry, an entry without a command and a "NULLCMD" one.
constexpr wchar_t kMainMenu[] =
    L"[澄岭结构]\n"
    L"[->QX工具]\n"
    L"ID_ONE [一号]ZKONE\n"
    L"ID_EMPTY [空的]\n"
    L"ID_NULL [<-无]NULLCMD\n";

class FilterTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        e2e::WriteGbkFile(tree_ + L"Cfg\\QxJGMainmnu0.mnu", kMainMenu);
        Start(false);
    }

    static HWND Frame() { return acedGetAcadFrame()->m_hWnd; }

    // The command id of an entry of the pull-down "QX工具" in the host's menu bar, 0 when absent.
    static UINT EntryId(const std::wstring& caption)
    {
        HMENU bar = GetMenu(Frame());
        for (int i = 0; i < GetMenuItemCount(bar); ++i) {
            wchar_t text[64] = {};
            GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
            if (std::wstring(text) != L"QX工具")
                continue;
            HMENU popup = GetSubMenu(bar, i);
            for (int j = 0; j < GetMenuItemCount(popup); ++j) {
                GetMenuStringW(popup, static_cast<UINT>(j), text, 64, MF_BYPOSITION);
                if (caption == text)
                    return GetMenuItemID(popup, j);
            }
        }
        return 0;
    }

    static int Sent(const std::wstring& text) { return e2e::CountContaining(hostctl::SentStrings(), text); }
};

// Records the command ids that reach the frame's window procedure, behind the host's loop
// and its filters, for as long as it lives.
class FrameCommands {
public:
    explicit FrameCommands(HWND frame) : frame_(frame)
    {
        ids_.clear();
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameCommands::Proc)));
    }
    ~FrameCommands() { SetWindowLongPtrW(frame_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_)); }
    FrameCommands(const FrameCommands&) = delete;
    FrameCommands& operator=(const FrameCommands&) = delete;
    static const std::vector<WPARAM>& Ids() { return ids_; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_COMMAND)
            ids_.push_back(wParam);
        return CallWindowProcW(previous_, hwnd, msg, wParam, lParam);
    }
    HWND frame_;
    static inline WNDPROC previous_ = nullptr;
    static inline std::vector<WPARAM> ids_;
};

TEST_F(FilterTest, PullDownEntriesRunTheirCommandOnce)
{
    const UINT one = EntryId(L"一号");
    const UINT empty = EntryId(L"空的");
    const UINT nullCmd = EntryId(L"无");
    ASSERT_NE(one, 0u);
    ASSERT_NE(empty, 0u);
    ASSERT_NE(nullCmd, 0u);
    const size_t before = hostctl::SentStrings().size();

    PostMessageW(Frame(), WM_COMMAND, MAKEWPARAM(one, 0), 0);
    hostctl::Pump();
    EXPECT_EQ(hostctl::SentStrings().size(), before + 1);
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03ZKONE ");

    // No command, an id of no entry, a notification code in the high half: not the module's,
    // so they reach the frame unchanged; the entries that ran a command never do.
    const std::vector<WPARAM> passing = {MAKEWPARAM(empty, 0), MAKEWPARAM(0xBEEF, 0), MAKEWPARAM(one, 1)};
    FrameCommands frameCommands(Frame());
    for (WPARAM wParam : passing) {
        PostMessageW(Frame(), WM_COMMAND, wParam, 0);
        hostctl::Pump();
    }
    EXPECT_EQ(hostctl::SentStrings().size(), before + 1);

    PostMessageW(Frame(), WM_COMMAND, MAKEWPARAM(nullCmd, 0), 0);
    PostMessageW(Frame(), WM_COMMAND, MAKEWPARAM(one, 0), 0);
    hostctl::Pump();
    EXPECT_EQ(hostctl::SentStrings().back(), L"\x03\x03ZKONE ");
    EXPECT_EQ(Sent(L"NULLCMD "), 1);
    EXPECT_EQ(Sent(L"ZKONE"), 2);
    EXPECT_EQ(FrameCommands::Ids(), passing);
}

TEST_F(FilterTest, ClicksAndRestoresMarkThisHostOtherMessagesPass)
{
    // A window of the host's thread that is not the frame, as a dialog would be.
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    struct Case {
        bool toFrame;  // else to the dialog; the window clicked is the active one
        UINT message;
        WPARAM wParam;
        int32_t state;  // of the host's block afterwards
    };
    const Case cases[] = {
        {true, WM_MOUSEMOVE, 0, 0},
        {true, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0},
        {false, WM_KEYDOWN, 'A', 0},
        {false, WM_CHAR, 'A', 0},
        // Hit-test codes that start no move or size loop.
        {false, WM_NCLBUTTONDOWN, HTNOWHERE, 0},
        {true, WM_NCLBUTTONDOWN, HTNOWHERE, 1},
        {false, WM_SYSCOMMAND, SC_RESTORE, 1},
        {false, WM_LBUTTONDOWN, MK_LBUTTON, 1},
    };
    const size_t sentBefore = hostctl::SentStrings().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << (c.toFrame ? " frame" : " dialog"));
        HWND target = c.toFrame ? Frame() : dialog;
        SetActiveWindow(target);
        ASSERT_EQ(GetActiveWindow(), target);
        SigFileResetAll();
        PostMessageW(target, c.message, c.wParam, 0);
        hostctl::Pump();
        EXPECT_EQ(SignalState(1), c.state);
    }
    EXPECT_EQ(hostctl::SentStrings().size(), sentBefore);
    DestroyWindow(dialog);
}

// Clicks as a script makes them, through the host's message loop: the frame's caption and
// client area mark this host, a dialog's caption does not.
TEST_F(FilterTest, ScriptedClicksOnTheFrameMarkThisHostADialogCaptionDoesNot)
{
    HWND dialog = CreateWindowExW(0, L"#32770", L"对话框", WS_POPUP | WS_CAPTION | WS_SYSMENU, 100, 100, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    const std::wstring script = tree_ + L"click.scr";
    const struct {
        const char* click;
        int32_t state;
    } cases[] = {
        {"@click 对话框 > caption", 0},
        {"@click 结构绘图主机 > caption", 1},
        {"@click 对话框 > client 10,10", 1},
        {"@click 结构绘图主机 > client", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.click);
        std::ofstream(std::filesystem::path(script), std::ios::binary) << c.click << "\n";
        SigFileResetAll();
        std::wstring transcript;
        ASSERT_EQ(hostctl::RunScript(script, transcript), 0) << transcript;
        EXPECT_EQ(SignalState(1), c.state);
    }
    DestroyWindow(dialog);
}

// Clicks as the mouse makes them, posted through the host's loop with the filter installed,
// still act on their windows: the frame's caption starts moving the frame, and "下一个" in the
// tip dialog shows the next tip. Both also mark this host.
TEST_F(FilterTest, ClicksPassTheFilterAndTheirWindowsAct)
{
    static std::vector<WPARAM> frameSysCommands;
    frameSysCommands.clear();
    const HOOKPROC record = [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent->message == WM_SYSCOMMAND && sent->hwnd == acedGetAcadFrame()->m_hWnd)
            frameSysCommands.push_back(sent->wParam & 0xFFF0);
        return CallNextHookEx(nullptr, code, wParam, lParam);
    };
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, record, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    const std::wstring script = tree_ + L"caption.scr";
    std::ofstream(std::filesystem::path(script), std::ios::binary) << "@click 结构绘图主机 > caption\n";
    SigFileResetAll();
    std::wstring transcript;
    EXPECT_EQ(hostctl::RunScript(script, transcript), 0) << transcript;
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(frameSysCommands, std::vector<WPARAM>{SC_MOVE}) << "the caption's click reached the frame";
    EXPECT_EQ(SignalState(1), 1);

    e2e::WriteGbkFile(tree_ + L"Cfg\\tips.txt", L"第一条\n第二条\n");
    std::vector<std::wstring> tips;
    std::optional<int32_t> state;
    auto tip = [](HWND dialog) {
        wchar_t text[256] = {};
        GetDlgItemTextW(dialog, 30134, text, 256);
        return std::wstring(text);
    };
    hostctl::AnswerNextDialog([&](HWND dialog) {
        tips.push_back(tip(dialog));
        HWND next = GetDlgItem(dialog, 30133);
        RECT rc{};
        GetClientRect(next, &rc);
        const LPARAM middle = MAKELPARAM(rc.right / 2, rc.bottom / 2);
        SigFileResetAll();
        PostMessageW(next, WM_LBUTTONDOWN, MK_LBUTTON, middle);
        PostMessageW(next, WM_LBUTTONUP, 0, middle);
        hostctl::Pump();
        tips.push_back(tip(dialog));
        state = SignalState(1);
    });
    Run(L"QXTIPDAY");
    EXPECT_EQ(tips, (std::vector<std::wstring>{L"第一条\n", L"第二条\n"}));
    EXPECT_EQ(state, 1);
}

// A host that refuses the filter hears why; the module runs on without it and unloads cleanly.
TEST_F(ToolsTest, ARefusedFilterIsReported)
{
    Start(false, true);
    EXPECT_EQ(e2e::CountContaining(hostctl::CommandLineHistory(), L"Can't register HookZoom"), 1);
    EXPECT_TRUE(hostctl::HasCommand(L"QXTIPDAY"));
    EXPECT_TRUE(hostctl::UnloadModule(e2e::ModuleFileIn(tree_)));
    EXPECT_TRUE(hostctl::Leftovers().empty());
}

}  // namespace
