// The module in a scripted host: its pull-downs in the host's menu bar, the
// menu group "vexo", the menu-switching commands and the support path.
#include "fixture.h"

#include "host/hostctl.h"
#include "menus/pulldown.h"
#include "platform/framework/wfx.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using menus_e2e::FreshTree;
using menus_e2e::ModuleMenus;
using menus_e2e::StartHostWithModule;

// The module's pull-down captions in the order they end the host's bar; tests compare
// ModuleMenus() with the whole list, so both order and count must match.
const std::vector<std::wstring> kPullDowns = {L"QX工具", L"QX构件", L"QX绘图"};
// Step by which the tests advance the host clock; n steps give a timer that fires once per step n
// chances, as the eleven-failure test counts.
constexpr unsigned kTick = 2000;

// Looks for ":<id> " in the host's timer lines; the leading colon and trailing space keep 4444
// from matching a timer such as 14444 or 44440.
bool TimerRuns(UINT_PTR id)
{
    const std::wstring tag = L":" + std::to_wstring(id) + L" ";
    for (const std::wstring& line : hostctl::RunningTimers()) {
        if (line.find(tag) != std::wstring::npos)
            return true;
    }
    return false;
}

// The file is decoded as GBK text, so two results are equal when the texts are, which is what the
// menu-source comparisons need.
std::wstring FileBytes(const std::wstring& path)
{
    return menus_e2e::ReadGbkFile(path);
}

// Each test gets a fresh tree; TearDown stops the host only if it still runs, because some tests
// stop it themselves.
class ModuleInHost : public testing::Test {
protected:
    void SetUp() override { tree_ = FreshTree(); }
    void TearDown() override
    {
        if (hostctl::IsRunning())
            hostctl::Stop();
    }

    std::wstring Cfg(const wchar_t* name) const { return tree_ + L"Cfg\\" + name; }

    std::wstring tree_;
};

TEST_F(ModuleInHost, PullDownsFollowTheHostMenusWhileADrawingIsOpen)
{
    StartHostWithModule(tree_, 1);
    EXPECT_EQ(kPullDowns, ModuleMenus());

    hostctl::CloseDrawing();
    hostctl::Pump();
    // Two steps pass before the check, so a reinstall driven by a timer would already show; with
    // no drawing the host's bar is down to its own four captions.
    hostctl::AdvanceClock(2 * kTick);
    EXPECT_EQ(4u, hostctl::MenuBar().size());
    EXPECT_TRUE(ModuleMenus().empty());

    hostctl::NewDrawing();
    hostctl::Pump();
    EXPECT_EQ(kPullDowns, ModuleMenus());
}

TEST_F(ModuleInHost, HostMenuEnablingComesBackAfterRepeatedInstallations)
{
    StartHostWithModule(tree_, 1);
    CMDIFrameWnd* frame = acedGetAcadFrame();
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(frame->m_bAutoMenuEnable);  // off while the pull-downs are in the bar

    hostctl::CloseDrawing();  // the host's bar shrinks and grows again: a second installation
    hostctl::Pump();
    hostctl::NewDrawing();
    hostctl::Pump();
    ASSERT_EQ(kPullDowns, ModuleMenus());

    // Unloading must turn the frame's automatic enabling back on even after the pull-downs were
    // installed twice.
    ASSERT_TRUE(hostctl::UnloadModule(tree_ + L"Sys\\Zembrika.arx"));
    EXPECT_TRUE(frame->m_bAutoMenuEnable);
}

// The host's frame greys the entries it does not serve when a popup opens, unless
// its automatic enabling is off, as the module keeps it while its pull-downs are in.
bool FirstEntryEnabledWhenOpened(HMENU popup)
{
    ::SendMessageW(adsw_acadMainWnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    // An entry counts as enabled when MF_GRAYED is clear; only position 0 of the popup is checked.
    return (::GetMenuState(popup, 0, MF_BYPOSITION) & MF_GRAYED) == 0;
}

TEST_F(ModuleInHost, PullDownEntriesStayEnabledWhenTheirPopupOpens)
{
    StartHostWithModule(tree_, 1);
    HMENU bar = ::GetMenu(adsw_acadMainWnd());
    // The pull-downs are the bar's last three entries, so with ten entries "QX工具" is at position
    // 10 - 3 = 7.
    const int tools = ::GetMenuItemCount(bar) - static_cast<int>(kPullDowns.size());
    HMENU popup = ::GetSubMenu(bar, tools);
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(FirstEntryEnabledWhenOpened(popup));

    acedGetAcadFrame()->m_bAutoMenuEnable = TRUE;  // what the host would do on its own
    EXPECT_FALSE(FirstEntryEnabledWhenOpened(popup));
}

TEST_F(ModuleInHost, PresentPullDownsAreLeftAlone)
{
    StartHostWithModule(tree_, 1);
    const std::vector<std::wstring> before = hostctl::MenuBar();
    // The command finds the pull-downs already in the bar and must change nothing, neither at once
    // nor over the three steps that follow.
    hostctl::Type(L"QXMAINMNU ");
    hostctl::Pump();
    EXPECT_EQ(before, hostctl::MenuBar());
    hostctl::AdvanceClock(3 * kTick);
    EXPECT_EQ(before, hostctl::MenuBar());
}

// Rewrites one line of the shipped main menu file of this test's tree.
void EditMainMenu(const std::wstring& cfg, const std::wstring& from, const std::wstring& to)
{
    std::wstring text = menus_e2e::ReadGbkFile(cfg + L"QxJGMainmnu0.mnu");
    const size_t at = text.find(from);
    ASSERT_NE(std::wstring::npos, at);
    text.replace(at, from.size(), to);
    // The edited text is written back with bare line feeds: every '\r' is dropped, whatever line
    // ends the read returned.
    std::wstring lf;
    for (wchar_t c : text) {
        if (c != L'\r')
            lf += c;
    }
    menus_e2e::WriteGbkFile(cfg + L"QxJGMainmnu0.mnu", lf);
}

TEST_F(ModuleInHost, ToolsCaptionInAnotherLatinCaseCountsAsInstalled)
{
    // A caption differing only in Latin case must be taken as the tools pull-down already
    // installed, so after three steps neither it nor "QX构件" appears twice.
    EditMainMenu(tree_ + L"Cfg\\", L"[->QX工具]", L"[->qX工具]");
    StartHostWithModule(tree_, 1);
    hostctl::AdvanceClock(3 * kTick);
    const std::vector<std::wstring> bar = hostctl::MenuBar();
    EXPECT_EQ(1, e2e::CountContaining(bar, L"qX工具"));
    EXPECT_EQ(1, e2e::CountContaining(bar, L"QX构件"));
}

TEST_F(ModuleInHost, PullDownsWithoutToolsCaptionAreAppendedOncePerBarAndAllTakenOut)
{
    // With no "QX工具" caption the installed check cannot succeed, so the test pins that the
    // pull-downs are still appended only once per host bar.
    EditMainMenu(tree_ + L"Cfg\\", L"[->QX工具]", L"[->QX其他]");
    hostctl::Options options;
    options.registryKey = menus_e2e::kHostKey;
    hostctl::Start(options);
    hostctl::NewDrawing();
    const std::vector<std::wstring> hostBar = hostctl::MenuBar();
    ASSERT_TRUE(hostctl::LoadModule(tree_ + L"Sys\\Zembrika.arx"));
    hostctl::Pump();
    const std::vector<std::wstring> withModule = hostctl::MenuBar();
    // Loading adds exactly the three pull-downs to the host's bar.
    EXPECT_EQ(hostBar.size() + kPullDowns.size(), withModule.size());

    // Thirty steps without a second copy show that repeated timer passes do not append again.
    hostctl::AdvanceClock(30 * kTick);
    EXPECT_EQ(withModule, hostctl::MenuBar());
    hostctl::NewDrawing();  // the host builds a new bar: the pull-downs go into it once
    hostctl::AdvanceClock(5 * kTick);
    EXPECT_EQ(withModule, hostctl::MenuBar());

    ASSERT_TRUE(hostctl::UnloadModule(tree_ + L"Sys\\Zembrika.arx"));
    // Unloading must give back exactly the host's bar from before the load, order included.
    EXPECT_EQ(hostBar, hostctl::MenuBar());
}

TEST_F(ModuleInHost, MenuGroupTimerLoadsVexoOnceThenStops)
{
    StartHostWithModule(tree_, 1);
    // Timer 4444 runs from start-up; one step later it has sent the unload, the load and
    // "showblbar" once each, stopped, and left timer 3333 running.
    ASSERT_TRUE(TimerRuns(4444));
    hostctl::AdvanceClock(kTick);
    hostctl::Pump();

    const std::vector<std::wstring> sent = hostctl::SentStrings();
    EXPECT_EQ(1, e2e::CountContaining(sent, L"(command \"_menuunload\" \"VEXO\") "));
    // The load goes through the Sys folder and up into Cfg, and is guarded so it runs only when
    // the "vexo" group is not loaded yet.
    const std::wstring load = L"(if (not(menugroup \"vexo\")) (command \"_menuload\" \"" +
                              e2e::Doubled(tree_ + L"Sys\\..\\Cfg\\vexo.mns") + L"\")) ";
    EXPECT_EQ(1, e2e::CountContaining(sent, load));
    EXPECT_EQ(1, e2e::CountContaining(sent, L"showblbar "));
    EXPECT_FALSE(TimerRuns(4444));
    EXPECT_TRUE(TimerRuns(3333));
    // At start-up the menu-group source is Vexo.m0's text.
    EXPECT_EQ(FileBytes(Cfg(L"Vexo.m0")), FileBytes(Cfg(L"Vexo.mns")));
    EXPECT_EQ(L"\"vexo\"", hostctl::EvalLisp(L"(menugroup \"vexo\")"));
}

TEST_F(ModuleInHost, MenuGroupTimerStopsAfterItsEleventhFailure)
{
    StartHostWithModule(tree_, 0);  // no drawing: every sending fails
    int ticks = 0;
    // The cap of 20 keeps a timer that never stops from hanging the test; it stops after 11 steps,
    // one per failed sending.
    while (TimerRuns(4444) && ticks < 20) {
        hostctl::AdvanceClock(kTick);
        ++ticks;
    }
    EXPECT_EQ(11, ticks);
    // Timer 3333 is independent of the menu-group timer and keeps running after it gives up.
    EXPECT_TRUE(TimerRuns(3333));
}

TEST_F(ModuleInHost, MenuSwitchingCommandsReloadTheGroupFromTheSelectedSource)
{
    struct Case {
        const wchar_t* command;
        const wchar_t* scrMenuType;
        const wchar_t* source;
        const wchar_t* message;
    };
    // CurScrMenuType 0 selects Vexo.m0 and 1 selects Vexo.m for QXZDHT; QXHTGJ with 2 takes Vexo.m
    // and prints the tool-set message instead.
    const Case cases[] = {
        {L"QXZDHT ", L"0", L"Vexo.m0", L"【自动绘图】目前只支持AutoCAD2000～2006"},
        {L"QXZDHT ", L"1", L"Vexo.m", L"【自动绘图】目前只支持AutoCAD2000～2006"},
        {L"QXHTGJ ", L"2", L"Vexo.m", L"==菜单切换到【工具集】=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + std::wstring(L"with CurScrMenuType ") + c.scrMenuType);
        // Each case starts its own host and stops it at the end, so the INI value and the deleted
        // source belong to that run alone.
        StartHostWithModule(tree_, 1);
        // The INI is given without a folder, which the profile API resolves to the Windows
        // directory.
        WritePrivateProfileStringW(L"CurWorkSeting", L"CurScrMenuType", c.scrMenuType, L"QxJGHT.INI");
        // The source is deleted first, so equal text afterwards proves the command wrote it anew.
        DeleteFileW(Cfg(L"Vexo.mns").c_str());
        hostctl::Type(c.command);
        hostctl::Pump();
        // The message must reach the command line exactly once per command.
        EXPECT_EQ(1, e2e::CountContaining(hostctl::CommandLineHistory(), c.message));
        EXPECT_EQ(FileBytes(Cfg(c.source)), FileBytes(Cfg(L"Vexo.mns")));
        EXPECT_EQ(L"\"vexo\"", hostctl::EvalLisp(L"(menugroup \"vexo\")"));
        hostctl::Stop();
    }
}

// The menu-group source is shared and may have been left read-only: its own step makes it
// writable before the chosen source is swapped in (the swap leaves read-only files alone).
TEST_F(ModuleInHost, AReadOnlyMenuGroupSourceIsStillReplaced)
{
    StartHostWithModule(tree_, 1);
    e2e::WriteGbkFile(Cfg(L"Vexo.mns"), L"***MENUGROUP=old\n");
    // Read-only and holding other text, so a file left untouched would fail both checks below.
    ASSERT_TRUE(SetFileAttributesW(Cfg(L"Vexo.mns").c_str(), FILE_ATTRIBUTE_READONLY));
    hostctl::Type(L"QXZDHT ");
    hostctl::Pump();
    EXPECT_EQ(FileBytes(Cfg(L"Vexo.m0")), FileBytes(Cfg(L"Vexo.mns")));
    EXPECT_FALSE(GetFileAttributesW(Cfg(L"Vexo.mns").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(ModuleInHost, ToolSetSwitchTakesThePullDownsOutUntilTheNextTick)
{
    StartHostWithModule(tree_, 1);
    // The tool-set switch takes the pull-downs out at once; the next step of the clock puts all
    // three back.
    hostctl::Type(L"QXHTGJ ");
    hostctl::Pump();
    EXPECT_TRUE(ModuleMenus().empty());
    hostctl::AdvanceClock(kTick);
    EXPECT_EQ(kPullDowns, ModuleMenus());
}

TEST_F(ModuleInHost, HostMenuCaptionedLikeAnyRecordLeavesWithThePullDowns)
{
    // A record's caption is made equal to a host menu caption; taking out the pull-downs then
    // removes that host menu too, while "帮助(&H)", matching no record, stays.
    EditMainMenu(tree_ + L"Cfg\\", L"ID_QX_URL [访问澄岭网站]QXURL", L"ID_QX_URL [窗口(&W)]QXURL");
    StartHostWithModule(tree_, 1);
    ASSERT_EQ(1, e2e::CountContaining(hostctl::MenuBar(), L"窗口(&W)"));
    hostctl::Type(L"QXHTGJ ");
    hostctl::Pump();
    EXPECT_EQ(0, e2e::CountContaining(hostctl::MenuBar(), L"窗口(&W)"));
    EXPECT_EQ(1, e2e::CountContaining(hostctl::MenuBar(), L"帮助(&H)"));
}

// The command id of the first entry of "QX工具" in the host's menu bar.
UINT FirstToolsEntryId()
{
    HMENU bar = ::GetMenu(adsw_acadMainWnd());
    const int tools = ::GetMenuItemCount(bar) - static_cast<int>(kPullDowns.size());
    // Same position rule as above: the bar's count minus three.
    return ::GetMenuItemID(::GetSubMenu(bar, tools), 0);
}

// Start-up builds the bar's menu first; without its file the pull-down's build is the
// first, and its first entry takes the first id of the sequence.
TEST_F(ModuleInHost, WithoutTheBarFileThePullDownTakesTheFirstId2305)
{
    ASSERT_TRUE(::DeleteFileW(Cfg(L"QxJGHT.mnu").c_str()));
    StartHostWithModule(tree_, 1);
    ASSERT_EQ(kPullDowns, ModuleMenus());
    // With the bar's file gone, this entry is the first one built after load and takes 2305.
    EXPECT_EQ(2305u, FirstToolsEntryId());
}

// Records that were never built keep id 0; a command with id 0 is none of the module's.
TEST_F(ModuleInHost, ACommandWithIdZeroRunsNoRecord)
{
    // A record ahead of the first group is never built, so it keeps id 0; a WM_COMMAND of id 0
    // must still send nothing.
    EditMainMenu(tree_ + L"Cfg\\", L"[澄岭结构]", L"ID_PRE [组前]QXPRE\n[澄岭结构]");
    StartHostWithModule(tree_, 1);
    const size_t sent = hostctl::SentStrings().size();
    ::PostMessageW(adsw_acadMainWnd(), WM_COMMAND, MAKEWPARAM(0, 0), 0);
    hostctl::Pump();
    EXPECT_EQ(sent, hostctl::SentStrings().size());
}

TEST_F(ModuleInHost, ModuleProfileIsCopiedFromTheFirstProfileMarkedWithAngleBrackets)
{
    // Removing the key first makes the host start with its single default profile, whose name
    // holds "<<".
    RegDeleteTreeW(HKEY_CURRENT_USER, menus_e2e::kHostKey);
    hostctl::Options options;
    options.registryKey = menus_e2e::kHostKey;
    hostctl::Start(options);
    AcApProfileManager* profiles = acProfileManagerPtr();
    std::vector<std::wstring> names;
    profiles->ProfileListNames(names);
    ASSERT_EQ(1u, names.size());
    const std::wstring marked = names.front();
    ASSERT_NE(std::wstring::npos, marked.find(L"<<"));
    hostctl::SetEnvValue(L"QxSource", L"marked");
    // Listed before the marked profile, so only the "<<" rule picks the right source.
    ASSERT_EQ(Acad::eOk, profiles->ProfileCopy(L"!Plain", marked.c_str(), L""));
    ASSERT_EQ(Acad::eOk, profiles->ProfileSetCurrent(L"!Plain"));
    hostctl::SetEnvValue(L"QxSource", L"plain");

    // The second call finds "qxHT" and copies nothing; the list then holds it once and it is
    // current.
    CreateModuleProfile();
    CreateModuleProfile();  // "qxHT" exists: the copy is refused quietly
    names.clear();
    profiles->ProfileListNames(names);
    EXPECT_EQ(L"!Plain", names.front());
    EXPECT_EQ(1, e2e::CountContaining(names, L"qxHT"));
    EXPECT_NE(std::wstring::npos, hostctl::Print(L"env").find(L"profile=qxHT\n"));
    // The current profile reads "marked", so it was copied from the "<<" profile.
    EXPECT_EQ(L"marked", hostctl::GetEnvValue(L"QxSource"));
}

TEST_F(ModuleInHost, SupportPathFoldersAreAddedOnceAndRemovedByPrefix)
{
    struct Step {
        bool add;
        const wchar_t* folder;
    };
    struct Case {
        const wchar_t* what;
        std::wstring before;
        std::vector<Step> steps;
        std::wstring after;
    };
    const std::wstring overlong(5000, L'x');
    // Longer than any buffer the module reads into: the host refuses to hand it out.
    const std::wstring beyondBuffers = std::wstring(39998, L'x') + L";";
    // An element counts as present only when ';' follows it: a last element without one does not
    // stop the prefixing, and plain removal leaves it. With "*", every element starting with the
    // folder goes; without it, only whole elements equal to the folder.
    const Case cases[] = {
        {L"added twice", L"C:\\Acad\\Support;", {{true, L"D:\\QX\\Sys\\"}, {true, L"D:\\QX\\Sys\\"}},
         L"D:\\QX\\Sys;C:\\Acad\\Support;"},
        {L"already the last element", L"C:\\A;D:\\QX\\Sys", {{true, L"D:\\QX\\Sys\\"}},
         L"D:\\QX\\Sys;C:\\A;D:\\QX\\Sys"},
        {L"prefix removal", L"D:\\QX\\Sys\\;C:\\A;D:\\QX\\Sys\\..\\Cfg\\;D:\\QX\\Sys\\..\\SYS;",
         {{false, L"D:\\QX\\Sys\\*"}}, L"C:\\A;"},
        {L"plain removal keeps a last element", L"D:\\QX\\Sys;C:\\A;D:\\QX\\Sys", {{false, L"D:\\QX\\Sys\\"}},
         L"C:\\A;D:\\QX\\Sys"},
        {L"a path too long to edit is left whole", overlong, {{true, L"D:\\QX\\Sys\\"}}, overlong},
        {L"a path longer than the read buffer is left whole", beyondBuffers,
         {{true, L"D:\\QX\\Sys\\"}, {false, L"x"}, {false, L"x*"}}, beyondBuffers},
        {L"entries that merely hold the folder stay whole", L"X\\D:\\QX\\Sysy;D:\\QX\\Sys;Y\\D:\\QX\\Sys\\A;",
         {{false, L"D:\\QX\\Sys\\"}, {false, L"D:\\QX\\Sys\\*"}}, L"X\\D:\\QX\\Sysy;Y\\D:\\QX\\Sys\\A;"},
        {L"a folder holding ; is neither added nor taken out", L"C:\\A;",
         {{true, L"D:\\Q;R\\Sys\\"}, {false, L"D:\\Q;R\\Sys\\"}, {false, L"D:\\Q;R\\Sys\\*"}}, L"C:\\A;"},
    };
    hostctl::Options options;
    options.registryKey = menus_e2e::kHostKey;
    // The host starts on a cleared key, so every case edits the same default profile.
    RegDeleteTreeW(HKEY_CURRENT_USER, menus_e2e::kHostKey);
    hostctl::Start(options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets ACAD, runs its steps in order, and compares the value the host then
        // returns.
        hostctl::SetEnvValue(L"ACAD", c.before);
        for (const Step& step : c.steps) {
            if (step.add)
                AddSupportPathFolder(step.folder);
            else
                RemoveSupportPathFolder(step.folder);
        }
        EXPECT_EQ(c.after, hostctl::GetEnvValue(L"ACAD"));
    }

    // A value that cannot be read at all stays as it is: nothing is made up in its place.
    const std::wstring general = std::wstring(menus_e2e::kHostKey) + L"\\Profiles\\<<未命名配置>>\\General";
    // With the ACAD value deleted from the profile, neither call may write one back.
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyValueW(HKEY_CURRENT_USER, general.c_str(), L"ACAD"));
    AddSupportPathFolder(L"D:\\QX\\Sys\\");
    RemoveSupportPathFolder(L"D:\\QX\\Sys\\*");
    EXPECT_EQ(std::wstring::npos, hostctl::Print(L"env").find(L"ACAD="));
}

TEST_F(ModuleInHost, QuittingTakesTheModuleFolderOutOfTheSupportPath)
{
    struct Case {
        const wchar_t* acadver;
        bool olderHost;
    };
    // On quitting, the older host (16.1) loses every element under Sys, Cfg and SYS through it
    // included; the newer host (16.2) loses only the Sys element itself.
    for (const Case c : {Case{L"16.1s (LMS Tech)", true}, Case{L"16.2s (LMS Tech)", false}}) {
        SCOPED_TRACE(c.acadver);
        const std::wstring sys = tree_ + L"Sys";
        StartHostWithModule(tree_, 1, c.acadver);
        hostctl::SetEnvValue(L"ACAD", sys + L";" + sys + L"\\..\\Cfg;C:\\A;" + sys + L"\\..\\SYS;");
        hostctl::Stop();
        hostctl::Options options;
        options.registryKey = menus_e2e::kHostKey;
        // Restarting on the same key reads what the quitting host saved.
        hostctl::Start(options);  // the same key: what the quitting host left behind
        EXPECT_EQ(c.olderHost ? L"C:\\A;" : sys + L"\\..\\Cfg;C:\\A;" + sys + L"\\..\\SYS;",
                  hostctl::GetEnvValue(L"ACAD"));
        hostctl::Stop();
    }
}

}  // namespace
