// Lists of a window picked from and printed by a script: the focus first (a combo box
// that fills itself then shows its new entries), then the selection and the parent's
// notifications as from the mouse; what a user could not click is not picked.
#include "support.h"

#include <cwchar>
#include <memory>

namespace hosttest {
namespace {

// Scripts use the window title as the first part of a target path.
constexpr wchar_t kTitle[] = L"列表测试";
// Child places each control 40 pixels lower per id step: kCombo at y 10, kNotifyList at 50,
// kDisabledCombo at 170.
constexpr UINT kCombo = 201, kNotifyList = 202, kQuietList = 203, kMultiList = 204, kDisabledCombo = 205;

// One WM_COMMAND notification, the control id and the notification code; the defaulted == lets
// whole vectors be compared.
struct Notice {
    UINT id;
    UINT code;
    bool operator==(const Notice&) const = default;
};
std::vector<Notice> g_notices;  // what the window heard from its lists

// The combo box holds one entry until it gets the focus, when it fills itself (as the
// scale bar's style lists do).
LRESULT CALLBACK ListsWindowProc(HWND window, UINT msg, WPARAM w, LPARAM l)
{
    // A nonzero lParam means the WM_COMMAND came from a control, not from a menu or an
    // accelerator, so only control notifications are recorded.
    if (msg == WM_COMMAND && l) {
        g_notices.push_back({LOWORD(w), HIWORD(w)});
        if (LOWORD(w) == kCombo && HIWORD(w) == CBN_SETFOCUS) {
            HWND combo = reinterpret_cast<HWND>(l);
            ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
            // The last entry holds a tab, which list printing shows as ^I.
            for (const wchar_t* entry : {L"Standard", L"结构50", L"A>B", L"A\tB"})
                ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        }
        // WM_COMMAND is treated as handled here; every other message goes to the default
        // procedure.
        return 0;
    }
    return ::DefWindowProcW(window, msg, w, l);
}

// Deleter that lets unique_ptr destroy the test window when the fixture is torn down.
struct WindowDestroyer {
    void operator()(HWND h) const { ::DestroyWindow(h); }
};

class Lists : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        g_notices.clear();
        WNDCLASSW wc{};
        wc.lpfnWndProc = ListsWindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZkListsTest";
        ::RegisterClassW(&wc);
        window_.reset(::CreateWindowExW(0, wc.lpszClassName, kTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                        nullptr, nullptr, wc.hInstance, nullptr));
        ASSERT_TRUE(window_);
        // The combo starts with Standard only; its other entries appear once it has the focus.
        Child(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, kCombo, {L"Standard"});
        Child(L"LISTBOX", LBS_NOTIFY, kNotifyList, {L"一", L"二", L"三"});
        Child(L"LISTBOX", 0, kQuietList, {L"一", L"二"});
        Child(L"LISTBOX", LBS_NOTIFY | LBS_EXTENDEDSEL, kMultiList, {L"一", L"二"});
        ::EnableWindow(Child(L"COMBOBOX", CBS_DROPDOWNLIST, kDisabledCombo, {L"Standard"}), FALSE);
        // Cleared again so that any notices sent while the controls were built do not reach the
        // tests.
        g_notices.clear();
    }

    HWND Child(const wchar_t* cls, DWORD style, UINT id, std::initializer_list<const wchar_t*> entries)
    {
        HWND child = ::CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, 10, 10 + 40 * (id - kCombo), 150, 120,
                                       window_.get(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                       ::GetModuleHandleW(nullptr), nullptr);
        // Combo and list boxes take different add messages, so the class name picks CB_ADDSTRING
        // or LB_ADDSTRING.
        const bool combo = std::wcscmp(cls, L"COMBOBOX") == 0;
        for (const wchar_t* entry : entries)
            ::SendMessageW(child, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        return child;
    }

    static std::wstring Target(UINT id, const std::wstring& entry = L"")
    {
        // Builds the title, then " > #id", then " > entry" when one is given; Target(kCombo)
        // yields the title followed by " > #201".
        return std::wstring(kTitle) + L" > #" + std::to_wstring(id) + (entry.empty() ? L"" : L" > " + entry);
    }

    // Owns the top-level window; its child controls are destroyed along with it.
    std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer> window_;
};

TEST_F(Lists, APickFocusesSelectsAndNotifiesAsTheMouseDoes)
{
    struct Case {
        UINT id;
        const wchar_t* entry;
        int selected;  // afterwards
        std::vector<Notice> notices;
    };
    // The cases run in order on one window, so the second combo case sees no CBN_SETFOCUS because
    // the first left the focus there.
    const Case cases[] = {
        // The entry exists only once the focus has filled the list.
        {kCombo, L"结构50", 1, {{kCombo, CBN_SETFOCUS}, {kCombo, CBN_SELCHANGE}, {kCombo, CBN_SELENDOK}}},
        {kCombo, L"A>B", 2, {{kCombo, CBN_SELCHANGE}, {kCombo, CBN_SELENDOK}}},  // focused already
        {kCombo, L"A^IB", 3, {{kCombo, CBN_SELCHANGE}, {kCombo, CBN_SELENDOK}}},  // as @print list shows it
        {kNotifyList, L"三", 2, {{kNotifyList, LBN_SETFOCUS}, {kNotifyList, LBN_SELCHANGE}}},
        {kQuietList, L"二", 1, {{kQuietList, LBN_SETFOCUS}}},  // no LBN_SELCHANGE without LBS_NOTIFY
    };
    for (const Case& c : cases) {
        // Labels any failure with the entry of the current case.
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.entry)));
        g_notices.clear();
        ASSERT_TRUE(hostctl::PickListEntry(Target(c.id, c.entry)));
        // Notices from other controls, such as the one losing the focus, are dropped before
        // comparing.
        std::erase_if(g_notices, [&](const Notice& n) { return n.id != c.id; });
        EXPECT_EQ(g_notices, c.notices);
        // Reading back through the path without an entry reports the list's state, including its
        // selected index.
        const std::optional<hostctl::ListState> list = hostctl::ListOf(Target(c.id));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->selected, c.selected);
    }
}

TEST_F(Lists, WhatCannotBeClickedOrFoundIsNotPickedAndFailsTheScript)
{
    // A missing entry, a disabled combo, an extended-selection list, an unknown id, an unknown
    // window, and a path with no entry.
    for (const std::wstring& target : {Target(kCombo, L"没有"), Target(kDisabledCombo, L"Standard"),
                                       Target(kMultiList, L"一"), Target(999, L"一"), std::wstring(L"没有的窗口 > #201 > Standard"),
                                       Target(kCombo)}) {
        EXPECT_FALSE(hostctl::PickListEntry(target)) << testing::PrintToString(target);
    }
    ::ShowWindow(::GetDlgItem(window_.get(), kNotifyList), SW_HIDE);
    EXPECT_FALSE(hostctl::PickListEntry(Target(kNotifyList, L"一")));
    EXPECT_EQ(::SendMessageW(::GetDlgItem(window_.get(), kNotifyList), LB_GETCURSEL, 0, 0), LB_ERR);

    // The first line picks, the second prints the combo, the third prints a list that does not
    // exist, and the fourth is a pick that fails.
    const std::wstring script = TempFile(L"lists.scr", L"@pick 列表测试 > #201 > 结构50\n@print list 列表测试 > #201\n"
                                                       L"@print list 列表测试 > #999\n@pick 列表测试 > #201 > 没有\n");
    std::wstring transcript;
    // The failing pick on the fourth line makes the run return nonzero.
    EXPECT_NE(hostctl::RunScript(script, transcript), 0);
    // The error is prefixed with the script path and the line number, 4, and the list printout
    // marks the picked entry.
    EXPECT_EQ(transcript, L"list: Standard\nlist: 结构50 (selected)\nlist: A>B\nlist: A^IB\nlist: absent\n" + script +
                              L":4: 无法选取列表项 列表测试 > #201 > 没有\n");
}

}  // namespace
}  // namespace hosttest
