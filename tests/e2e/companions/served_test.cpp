// The shipped installation is whole. Every entry of the pull-downs, every drop-down entry
// of the menu bar window and every toolbar button reaches a command that the module or a
// companion serves: walked as a user walks them, none answers "未知命令" and none ends in
// a LISP error; and every toolbar menu that shows pictures has one for each plain entry.
#include "fixture.h"

#include "companions/served.h"
#include "platform/host/arxhost.h"
#include "toolbars/catalogue.h"

#include <string>
#include <vector>

using namespace companions_e2e;

namespace {

constexpr wchar_t kMenuBarTitle[] = L"澄岭结构快速设计";
constexpr const wchar_t* kFaults[] = {L"未知命令", L"; 错误", L"无法加载"};

// The lines printed since `from` that show a fault.
std::vector<std::wstring> FaultsSince(size_t from)
{
    const std::vector<std::wstring> history = hostctl::CommandLineHistory();
    std::vector<std::wstring> faults;
    for (size_t i = from; i < history.size(); ++i)
        for (const wchar_t* fault : kFaults)
            if (history[i].find(fault) != std::wstring::npos) faults.push_back(history[i]);
    return faults;
}

// Runs one action as a user does it and expects no fault line from what it sent.
template <class Action>
void ExpectServed(const std::wstring& what, Action action)
{
    const size_t from = hostctl::CommandLineHistory().size();
    action();
    hostctl::Pump();
    for (const std::wstring& fault : FaultsSince(from)) ADD_FAILURE() << what << ": " << fault;
}

// The command ids of the leaf entries below a menu, in menu order.
void CollectLeafIds(HMENU menu, std::vector<UINT>& ids)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectLeafIds(sub, ids);
        } else if (const UINT id = GetMenuItemID(menu, i); id != 0 && id != static_cast<UINT>(-1)) {
            ids.push_back(id);
        }
    }
}

// "caption > caption" paths of the enabled leaf entries of the open popup.
std::vector<std::wstring> PopupLeafPaths()
{
    std::vector<std::wstring> stack, paths;
    for (const hostctl::PopupEntry& entry : hostctl::OpenPopupMenu()) {
        stack.resize(static_cast<size_t>(entry.depth));
        if (entry.separator) continue;
        std::wstring path;
        for (const std::wstring& parent : stack) path += parent + L" > ";
        path += entry.caption;
        if (entry.submenu) stack.push_back(entry.caption);
        else if (!entry.grey) paths.push_back(path);
    }
    return paths;
}

using Served = CompanionsTest;

TEST_F(Served, StartUpPrintsNoFault)
{
    Start();
    EXPECT_EQ(FaultsSince(0), std::vector<std::wstring>{});
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[QxAcadMenuTool] lsp_SetScreenPopWndDeep 1"));
}

TEST_F(Served, EachCompanionRegistersWhatTheBuildAssignedIt)
{
    Start();
    for (const companions::ServedCommand& row : companions::kServedCommands) {
        const companions::Companion& companion = companions::FindCompanion(row.tag);
        EXPECT_TRUE(e2e::Contains(hostctl::CommandGroup(companion.group), row.name)) << row.tag << " " << row.name;
        hostctl::Type(std::wstring(row.name) + L" ");
        hostctl::Pump();
        EXPECT_EQ(hostctl::CommandLineHistory().back(), L"[" + std::wstring(row.tag) + L"] " + row.name);
    }
}

TEST_F(Served, EveryPullDownEntryIsServed)
{
    e2e::RemoveWindowsIniFiles();
    RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
    hostctl::Options options;
    options.registryKey = kHostKey;
    ASSERT_TRUE(hostctl::Start(options));
    ASSERT_TRUE(hostctl::NewDrawing());
    const HWND frame = adsw_acadMainWnd();
    const int hostMenus = GetMenuItemCount(GetMenu(frame));
    ASSERT_TRUE(hostctl::LoadModule(e2e::ModuleFileIn(tree_)));
    hostctl::Pump();

    const auto leafIds = [&] {
        std::vector<UINT> ids;
        const HMENU bar = GetMenu(frame);
        for (int i = hostMenus; i < GetMenuItemCount(bar); ++i)
            if (HMENU popup = GetSubMenu(bar, i)) CollectLeafIds(popup, ids);
        return ids;
    };
    const size_t entries = leafIds().size();
    ASSERT_GT(entries, 20u);
    for (size_t n = 0; n < entries; ++n) {
        // Found again by its place: a reinstallation gives the entries new ids, and the tool
        // set switch takes the pull-downs out until the next tick of the menu timer.
        if (leafIds().size() != entries) {
            hostctl::AdvanceClock(2100);
            hostctl::Pump();
        }
        const std::vector<UINT> ids = leafIds();
        ASSERT_EQ(ids.size(), entries);
        ExpectServed(L"pull-down entry " + std::to_wstring(n), [&] {
            PostMessageW(frame, WM_COMMAND, MAKEWPARAM(ids[n], 0), 0);
        });
    }
}

TEST_F(Served, EveryDropDownEntryOfTheMenuBarWindowIsServed)
{
    Start();
    const std::wstring groups[] = {L"辅助功能", L"构件设计", L"专业绘图工具", L"通用绘图工具", L"工具条组合", L"设置"};
    int walked = 0;
    for (const std::wstring& group : groups) {
        const std::wstring button = std::wstring(kMenuBarTitle) + L" > " + group;
        ASSERT_TRUE(hostctl::PressBarButton(button)) << group;
        const std::vector<std::wstring> paths = PopupLeafPaths();
        for (const std::wstring& path : paths) {
            ExpectServed(group + L" > " + path, [&] {
                ASSERT_TRUE(hostctl::PressBarButton(button)) << group;
                ASSERT_TRUE(hostctl::ChoosePopupEntry(path)) << path;
            });
            ++walked;
        }
    }
    EXPECT_GT(walked, 100);
}

TEST_F(Served, EveryToolbarButtonIsServed)
{
    Start();
    hostctl::Type(L"QXSETBAR ");  // builds every toolbar
    hostctl::Pump();
    for (int bar = 0; bar < kBarCount; ++bar) {
        const std::wstring title = CatalogueBars()[static_cast<size_t>(bar)].title;
        const size_t buttons = ButtonsOf(bar).size();
        for (size_t slot = 0; slot < buttons; ++slot) {
            const std::wstring target = title + L" > slot " + std::to_wstring(slot);
            ExpectServed(target, [&] { EXPECT_TRUE(hostctl::PressBarButton(target)) << target; });
        }
    }
}

TEST_F(Served, EveryToolbarMenuWithPicturesHasOneForEachPlainEntry)
{
    Start();
    hostctl::Type(L"QXSETBAR ");  // the menus drop under their toolbars' buttons
    hostctl::Pump();
    for (const wchar_t* command : {L"QXCOMZX", L"QXLBTOOL", L"QXCOMTX", L"QXCOMGJ", L"QXCOMWZ", L"QXCOMCC",
                                   L"QXCOMBG", L"QXCOMJH", L"QXCOMFH", L"QXCOMED"}) {
        hostctl::Type(std::wstring(command) + L" ");
        hostctl::Pump();
        const std::vector<hostctl::PopupEntry> entries = hostctl::OpenPopupMenu();
        ASSERT_FALSE(entries.empty()) << command;
        for (const hostctl::PopupEntry& entry : entries)
            if (entry.depth == 0 && !entry.separator && !entry.submenu)
                EXPECT_TRUE(entry.image) << command << " " << entry.caption;
    }
}

}  // namespace
