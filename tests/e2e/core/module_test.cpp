// The module in the host: load, commands, LISP functions, drawings, unload.
#include "fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>

using namespace e2e;

namespace {

// The text the module sends once for each drawing it sees loaded, so counting sent strings that
// contain it counts how often the drawing-loaded steps ran.
constexpr wchar_t kDrawingLoadedString[] = L"(lsp_SetScreenPopWndDeep 1)";

using ModuleTest = HostWithModule;

// Takes the string by value and uppercases that copy in place, one wide character at a time, so
// the caller's text stays as it was: "qxzhu_bartwo" comes back as "QXZHU_BARTWO".
std::wstring Upper(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towupper(c); });
    return text;
}

TEST_F(ModuleTest, LoadingRegistersEveryCommandOnceUnderTheModuleGroup)
{
    const std::vector<std::wstring> commands = hostctl::CommandGroup(L"Zembrika");
    std::set<std::wstring> distinct;
    for (const std::wstring& name : commands)
        distinct.insert(Upper(name));
    // Both counts being 137 means no two names differ only in case, since such a pair would leave
    // the set one smaller than the list; the five names below are found with exact case, so
    // "QXZhu_BARTWO" must be registered in that mixed form.
    EXPECT_EQ(commands.size(), 137u);
    EXPECT_EQ(distinct.size(), 137u);
    for (const wchar_t* name : {L"QXMAINMNU", L"QXZILIAO", L"LGH_LJM", L"SHOWTIPDAY", L"QXZhu_BARTWO"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), name), commands.end()) << name;
}

TEST_F(ModuleTest, CommandLookUpIgnoresCase)
{
    EXPECT_TRUE(hostctl::HasCommand(L"QXZHU_BARTWO"));
    EXPECT_TRUE(hostctl::HasCommand(L"qxzhu_bartwo"));
    // The trailing blank ends the typed command; the history must then hold no unknown-command
    // message for the lower-case spelling.
    hostctl::Type(L"qxzhu_bartwo ");
    hostctl::Pump();
    EXPECT_FALSE(Contains(hostctl::CommandLineHistory(), L"未知命令"));
}

TEST_F(ModuleTest, UnloadRemovesTheModuleAndCompanionGroups)
{
    // The module loaded its companions at start-up.
    ASSERT_FALSE(hostctl::CommandGroup(L"Plotkit").empty());
    ASSERT_FALSE(hostctl::CommandGroup(L"IronKit").empty());

    ASSERT_TRUE(hostctl::UnloadModule(ModuleFile()));
    hostctl::Pump();

    for (const wchar_t* group : {L"Zembrika", L"Plotkit", L"IronKit"})
        EXPECT_TRUE(hostctl::CommandGroup(group).empty()) << group;
    EXPECT_FALSE(hostctl::HasCommand(L"QXMAINMNU"));
    // The companions stay loaded; only their commands leave with the module.
    EXPECT_TRUE(Contains(hostctl::LoadedModules(), L"Plotkit.arx"));
    hostctl::Type(L"QXMAINMNU ");
    hostctl::Pump();
    // The unknown-command line quotes the typed name, so this match also checks the exact spelling
    // that failed.
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"未知命令\"QXMAINMNU\""));
}

TEST_F(ModuleTest, QxHelpExReturnsAndChangesNothing)
{
    // Only the number of sent strings is compared, so any string qxhelpex sent would show as
    // growth even if the same text were already recorded.
    const size_t sent = hostctl::SentStrings().size();
    EXPECT_EQ(hostctl::EvalLisp(L"(qxhelpex)"), L"nil");
    EXPECT_EQ(hostctl::EvalLisp(L"(qxhelpex \"anything\" 1)"), L"nil");
    EXPECT_EQ(hostctl::SentStrings().size(), sent);
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
    EXPECT_TRUE(hostctl::StartedProcesses().empty());
}

TEST_F(ModuleTest, QxHelpOpensTheNamedHelpTopic)
{
    hostctl::EvalLisp(L"(qxhelp \"QxJG.chm::/beam.htm\")");
    // Of the three calls only the one given a string reaches the help viewer, so exactly one help
    // call is recorded and it names that topic.
    hostctl::EvalLisp(L"(qxhelp 12)");  // no topic to open
    hostctl::EvalLisp(L"(qxhelp)");
    const auto calls = hostctl::HelpCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(L"QxJG.chm::/beam.htm"), std::wstring::npos) << calls[0];
}

// The host keeps LISP functions per drawing: a drawing opened after the load gets
// them from its drawing-loaded message, and the unload takes them out of every drawing.
TEST_F(ModuleTest, LispFunctionsFollowEveryDrawing)
{
    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::Pump();
    hostctl::EvalLisp(L"(qxhelp \"QxJG.chm::/beam.htm\")");
    // One call, because the help record covers this host session and no help call ran earlier in
    // this test.
    EXPECT_EQ(hostctl::HelpCalls().size(), 1u);
    EXPECT_EQ(hostctl::EvalLisp(L"(qxhelpex)"), L"nil");
    EXPECT_FALSE(Contains(hostctl::CommandLineHistory(), L"no function definition"));

    ASSERT_TRUE(hostctl::UnloadModule(ModuleFile()));
    hostctl::Pump();
    EXPECT_EQ(hostctl::Leftovers(), std::vector<std::wstring>{});
    for (int drawing : {0, 1}) {
        ASSERT_TRUE(hostctl::SwitchDrawing(drawing));
        // Both the set-up drawing (0) and the new one (1) must report the function undefined, so
        // the unload removed it from every drawing and not only the current one.
        EXPECT_EQ(hostctl::EvalLisp(L"(qxhelp \"x\")"), L"; 错误: no function definition: QXHELP") << drawing;
    }
}

TEST_F(ModuleTest, UnknownFunctionCodeIsReportedAsAnError)
{
    // Function code 2 is one the module does not handle; its error text must come back both as the
    // call's result and on the command line.
    const std::wstring result = hostctl::InvokeFunctionCode(ModuleFile(), 2);
    EXPECT_NE(result.find(L"Received nonexistent function code."), std::wstring::npos) << result;
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"Received nonexistent function code."));
}

TEST_F(ModuleTest, EachOpenedDrawingRunsTheDrawingLoadedSteps)
{
    // The fixture opened one drawing before loading the module, so one drawing-loaded string is
    // already there.
    EXPECT_EQ(CountContaining(hostctl::SentStrings(), kDrawingLoadedString), 1);

    ASSERT_TRUE(hostctl::NewDrawing());  // a second drawing
    hostctl::Pump();
    EXPECT_EQ(CountContaining(hostctl::SentStrings(), kDrawingLoadedString), 2);

    ASSERT_TRUE(hostctl::CloseDrawing());  // one of two: nothing happens
    hostctl::Pump();
    EXPECT_EQ(CountContaining(hostctl::SentStrings(), kDrawingLoadedString), 2);

    ASSERT_TRUE(hostctl::CloseDrawing());  // the last one
    hostctl::Pump();
    EXPECT_EQ(hostctl::DrawingCount(), 0);

    ASSERT_TRUE(hostctl::NewDrawing());  // opening again
    hostctl::Pump();
    // Closing the last drawing does not unload the module: a new drawing runs the steps a third
    // time and the commands are still registered.
    EXPECT_EQ(CountContaining(hostctl::SentStrings(), kDrawingLoadedString), 3);
    EXPECT_TRUE(hostctl::HasCommand(L"QXMAINMNU"));
}

TEST_F(ModuleTest, MarkerBlockExistsExactlyWhileLoaded)
{
    // RunSelf starts this program again with --probe-shm, so the block is looked up from another
    // process: 0 when it opened, 2 when it did not.
    EXPECT_EQ(RunSelf(L"--probe-shm=KorvathQuickDes"), 0u);
    ASSERT_TRUE(hostctl::UnloadModule(ModuleFile()));
    hostctl::Pump();
    EXPECT_EQ(RunSelf(L"--probe-shm=KorvathQuickDes"), 2u);
}

TEST_F(ModuleTest, UnloadLeavesNothingForTheHostToCleanUp)
{
    hostctl::NewDrawing();
    // The clock is moved on by 30000 so the timers started at load get their turns before the
    // drawing closes and the module unloads.
    hostctl::AdvanceClock(30000);  // the menu timers have run; the menu-group one stopped itself
    hostctl::CloseDrawing();
    ASSERT_TRUE(hostctl::UnloadModule(ModuleFile()));
    hostctl::Pump();
    EXPECT_EQ(hostctl::Leftovers(), std::vector<std::wstring>{});
}

TEST_F(ModuleTest, UnloadingLeavesNoTimerRunning)
{
    ASSERT_FALSE(hostctl::RunningTimers().empty());  // the menu and script-loader timers started at load
    ASSERT_TRUE(hostctl::UnloadModule(ModuleFile()));
    hostctl::Pump();
    EXPECT_TRUE(hostctl::RunningTimers().empty());
    // Nothing may fire into the unloaded library: a callback there would crash the host.
    const size_t history = hostctl::CommandLineHistory().size();
    // Moving the clock on after the unload gives any timer left behind its chance to fire; an
    // unchanged history length shows none did.
    hostctl::AdvanceClock(30000);
    EXPECT_EQ(hostctl::CommandLineHistory().size(), history);
}

}  // namespace
