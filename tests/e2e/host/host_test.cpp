// The host's own behaviour: command stack, typed input, the command queue, copy-data
// input, timers, variables, profiles and the menu bar.
#include "support.h"

#include "platform/framework/wfx.h"
#include "platform/host/seam.h"

#include <cstdio>
#include <cstring>

namespace hosttest {
namespace {

// Names of the handlers in the order they ran; cleared in each CommandTest SetUp.
std::vector<std::wstring> g_calls;
// Records "foo-end" after its send returns. The expected order foo, foo-end, bar therefore shows
// that the send only queued BAR.
void Foo()
{
    g_calls.push_back(L"foo");
    // Sent while a handler runs: must wait until the handler returns.
    acDocManagerPtr()->sendStringToExecute(acDocManagerPtr()->curDocument(), L"BAR ");
    g_calls.push_back(L"foo-end");
}
void Bar() { g_calls.push_back(L"bar"); }
void Other() { g_calls.push_back(L"other"); }

// Before each test, registers FOO and BAR in TESTGRP. A failed ASSERT here stops the test before
// its body runs.
class CommandTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        g_calls.clear();
        ASSERT_EQ(Stack()->addCommand(L"TESTGRP", L"FOO", L"FOO", ACRX_CMD_MODAL, &Foo), Acad::eOk);
        ASSERT_EQ(Stack()->addCommand(L"TESTGRP", L"BAR", L"BAR", ACRX_CMD_MODAL, &Bar), Acad::eOk);
    }
};

// The system registry's entries report their classes through the runtime class tree. The command
// stack is not a linker, and an unknown key gives null.
TEST_F(CommandTest, RegistryEntriesAreOfTheirClasses)
{
    AcRxObject* linker = acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER);
    AcRxObject* stack = acrxSysRegistry()->at(ACRX_COMMAND_DOCK);
    ASSERT_TRUE(linker && stack);
    EXPECT_TRUE(linker->isA()->isDerivedFrom(AcRxDynamicLinker::desc()));
    EXPECT_TRUE(stack->isA()->isDerivedFrom(AcEdCommandStack::desc()));
    EXPECT_FALSE(stack->isA()->isDerivedFrom(AcRxDynamicLinker::desc()));
    EXPECT_EQ(acrxSysRegistry()->at(L"NoSuchEntry"), nullptr);
}

TEST_F(CommandTest, GlobalNamesAreUniqueWithoutRegardToCase)
{
    // Global names clash without regard to case, across groups ("foo" in OTHERGRP) and within one
    // ("Bar" in TESTGRP).
    EXPECT_EQ(Stack()->addCommand(L"OTHERGRP", L"foo", L"foo", 0, &Other), Acad::eDuplicateKey);
    EXPECT_EQ(Stack()->addCommand(L"TESTGRP", L"Bar", L"Bar", 0, &Other), Acad::eDuplicateKey);
    // A null handler is refused as invalid input, so OTHERGRP stays empty after these three
    // refusals.
    EXPECT_EQ(Stack()->addCommand(L"OTHERGRP", L"BAZ", L"BAZ", 0, nullptr), Acad::eInvalidInput);
    // A group lists its commands in the order they were added.
    EXPECT_EQ(hostctl::CommandGroup(L"TESTGRP"), (std::vector<std::wstring>{L"FOO", L"BAR"}));
    EXPECT_TRUE(hostctl::CommandGroup(L"OTHERGRP").empty());
    EXPECT_TRUE(hostctl::HasCommand(L"fOo"));
}

TEST_F(CommandTest, RemovingAGroupTakesItsCommands)
{
    ASSERT_EQ(Stack()->addCommand(L"OTHERGRP", L"BAZ", L"BAZ", 0, &Other), Acad::eOk);
    // The group name is matched without regard to case, and only that group's commands go: BAZ in
    // OTHERGRP stays.
    EXPECT_EQ(Stack()->removeGroup(L"testgrp"), Acad::eOk);
    EXPECT_FALSE(hostctl::HasCommand(L"FOO"));
    EXPECT_TRUE(hostctl::HasCommand(L"BAZ"));
    // A second removal of the same group finds nothing.
    EXPECT_EQ(Stack()->removeGroup(L"TESTGRP"), Acad::eKeyNotFound);
    // The removed name runs nothing, and the unknown-command line shows it uppercased.
    hostctl::Type(L"foo ");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"未知命令\"FOO\"。按 F1 查看帮助。"));
}

TEST_F(CommandTest, TypedTokensEndAtBlankOrEnter)
{
    // lastLine is the expected last history line, or null when typing must print nothing at all.
    struct Case {
        const wchar_t* typed;
        std::vector<std::wstring> calls;
        const wchar_t* lastLine;
    };
    // "bar bar\r" runs BAR twice, and "_BAR\n" shows that the underscore prefix is accepted. The
    // blank inside the LISP string "a b" does not end the token, and "(bar)" is a LISP call, not
    // the BAR command.
    const Case cases[] = {
        {L"bar ", {L"bar"}, L"命令: bar"},
        {L"_BAR\n", {L"bar"}, L"命令: _BAR"},
        {L"bar bar\r", {L"bar", L"bar"}, L"命令: bar"},
        {L"xyz ", {}, L"未知命令\"XYZ\"。按 F1 查看帮助。"},
        {L"ba", {}, nullptr},  // no blank yet: nothing runs
        {L"(setq s \"a b\") ", {}, L"\"a b\""},
        {L"(strcat \"x\" ", {}, nullptr},  // LISP waits for its parentheses
        {L"(bar)\n", {}, L"; 错误: no function definition: BAR"},
    };
    for (const Case& c : cases) {
        // Labels each failure with the typed text, so the failing row of the table can be found.
        SCOPED_TRACE(testing::Message() << "typed: " << ::testing::PrintToString(std::wstring(c.typed)));
        g_calls.clear();
        // Taken before typing; it is compared when lastLine is null.
        const size_t before = hostctl::CommandLineHistory().size();
        hostctl::Type(c.typed);
        hostctl::Pump();
        EXPECT_EQ(g_calls, c.calls);
        auto history = hostctl::CommandLineHistory();
        if (c.lastLine) {
            ASSERT_FALSE(history.empty());
            EXPECT_EQ(history.back(), c.lastLine);
        } else {
            EXPECT_EQ(history.size(), before);
        }
        // The cancel character clears what "ba" or the unclosed LISP left, so it does not run into
        // the next case.
        hostctl::Type(std::wstring(1, L'\x03'));  // whatever is left half-typed goes
    }
}

TEST_F(CommandTest, SentStringsRunAfterTheHandlerReturns)
{
    // BAR, sent from inside FOO's handler, runs only after FOO returns. The sent string is
    // recorded and echoed as if typed.
    hostctl::Type(L"FOO ");
    hostctl::Pump();
    EXPECT_EQ(g_calls, (std::vector<std::wstring>{L"foo", L"foo-end", L"bar"}));
    EXPECT_EQ(hostctl::SentStrings(), std::vector<std::wstring>{L"BAR "});
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"命令: BAR"));  // echoed
}

TEST_F(CommandTest, SentStringsWaitForThePump)
{
    // The last argument turns echo off, so the run leaves no "BAR" line in the history.
    acDocManagerPtr()->sendStringToExecute(Doc(), L"BAR ", false, true, false);
    // A sent string is only queued: nothing runs until the pump.
    EXPECT_TRUE(g_calls.empty());
    hostctl::Pump();
    EXPECT_EQ(g_calls, std::vector<std::wstring>{L"bar"});
    EXPECT_FALSE(Contains(hostctl::CommandLineHistory(), L"BAR"));  // echo off
    // Without a document the send is refused.
    EXPECT_NE(acDocManagerPtr()->sendStringToExecute(nullptr, L"BAR "), Acad::eOk);
}

TEST_F(CommandTest, CancelCharacterEndsAWaitingCommand)
{
    // After one point LINE waits for the next one, and CMDNAMES names it.
    hostctl::Type(L"LINE 0,0 ");
    EXPECT_EQ(hostctl::ActiveCommand(), L"LINE");
    EXPECT_EQ(hostctl::GetVariable(L"cmdnames"), L"LINE");
    // What the module's command-string sender does: two cancels, then the command.
    acDocManagerPtr()->sendStringToExecute(Doc(), L"\x03\x03" L"BAR ");
    hostctl::Pump();
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
    EXPECT_EQ(g_calls, std::vector<std::wstring>{L"bar"});
    auto history = hostctl::CommandLineHistory();
    // The cancel mark is printed on the same line as the prompt it ended.
    EXPECT_EQ(history[static_cast<size_t>(IndexOf(history, L"*取消*"))], L"指定下一点或 [放弃(U)]: *取消*");
}

TEST_F(CommandTest, LineTakesPointsUntilEnter)
{
    // A 2D point and a 3D point are both taken. "nonsense" prints the invalid-point line, and LINE
    // keeps waiting.
    hostctl::Type(L"line 1,2 3,4,5 nonsense ");
    EXPECT_EQ(hostctl::ActiveCommand(), L"LINE");
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"点无效。"));
    // Enter ends LINE, so another command can start right after.
    hostctl::Type(L"\n");
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
    hostctl::Type(L"ARRAY ");
    EXPECT_EQ(hostctl::ActiveCommand(), L"ARRAY");
}

TEST_F(CommandTest, CopyDataKindOneIsTypedInput)
{
    HWND main = adsw_acadMainWnd();
    // Wraps the data in a COPYDATASTRUCT with the kind as dwData, and sends it to the main window.
    auto send = [main](ULONG_PTR kind, const void* data, DWORD bytes) {
        COPYDATASTRUCT cds{kind, bytes, const_cast<void*>(data)};
        return ::SendMessageW(main, WM_COPYDATA, reinterpret_cast<WPARAM>(main), reinterpret_cast<LPARAM>(&cds));
    };
    const wchar_t text[] = L"BAR ";
    // sizeof(text) is 5 wchar_t, 10 bytes with the NUL. The input runs within SendMessage, as
    // g_calls shows right after.
    EXPECT_EQ(send(1, text, sizeof(text)), TRUE);
    EXPECT_EQ(g_calls, std::vector<std::wstring>{L"bar"});
    EXPECT_EQ(hostctl::TypedInputs(), std::vector<std::wstring>{L"BAR "});

    // Refused: odd size, no NUL inside the size, another kind.
    EXPECT_EQ(send(1, text, sizeof(text) - 1), TRUE);
    // 8 bytes hold "BAR " with no NUL.
    EXPECT_EQ(send(1, text, 4 * sizeof(wchar_t)), TRUE);
    // A kind other than 1 is not taken at all: FALSE.
    EXPECT_EQ(send(2, text, sizeof(text)), FALSE);
    // Only the first, well-formed message was recorded and run.
    EXPECT_EQ(hostctl::TypedInputs().size(), 1u);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(CommandTest, AcedCommandRunsSynchronously)
{
    // acedCommand runs the command before it returns, so g_calls is filled at once.
    EXPECT_EQ(acedCommand(RTSTR, L"_bar", RTNONE), RTNORM);
    EXPECT_EQ(g_calls, std::vector<std::wstring>{L"bar"});
    EXPECT_EQ(acedCommand(RTSTR, L"_line", RTSTR, L"0,0", RTNONE), RTNORM);
    EXPECT_EQ(hostctl::ActiveCommand(), L"LINE");  // still waiting for its next point
    // An empty string acts as Enter and ends the waiting LINE.
    EXPECT_EQ(acedCommand(RTSTR, L"", RTNONE), RTNORM);
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
    // An unknown command name gives RTERROR.
    EXPECT_EQ(acedCommand(RTSTR, L"nosuch", RTNONE), RTERROR);
}

TEST_F(HostTest, PrintfFollowsTheHostsFormatRules)
{
    // As the host's own compiler reads them: %s takes a wide string in a wide format.
    acutPrintf(L"\n%s|%d|%ls|%.2f", L"宽字", 5, L"x", 2.5);
    EXPECT_EQ(hostctl::CommandLineHistory().back(), L"宽字|5|x|2.50");
    // Text without a leading newline continues the last history line. The trailing newline does
    // not make an empty last line.
    acutPrintf(L"+%s\n", L"more");
    EXPECT_EQ(hostctl::CommandLineHistory().back(), L"宽字|5|x|2.50+more");
}

// Modules read the toolbox's GBK text files through the C runtime.
TEST_F(HostTest, RuntimeReadsCodePage936Text)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // Writes raw bytes in binary mode, then reads them back in text mode so that the runtime
    // converts them to wide characters.
    std::wstring path = std::wstring(temp) + L"zk_gbk.txt";
    const char gbk[] = "\xD6\xD0\xCE\xC4\n";  // 中文
    FILE* out = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    // sizeof - 1 leaves out the array's terminating NUL, so the file holds 5 bytes.
    std::fwrite(gbk, 1, sizeof(gbk) - 1, out);
    std::fclose(out);
    FILE* in = _wfopen(path.c_str(), L"rt");
    ASSERT_NE(in, nullptr);
    wchar_t line[16] = {};
    // A buffer of 16 wide characters is ample for two characters and the newline.
    ASSERT_NE(std::fgetws(line, 16, in), nullptr);
    std::fclose(in);
    EXPECT_STREQ(line, L"中文\n");
}

TEST_F(HostTest, MenuGroupsLoadFromLegacySources)
{
    // A .mns source names its group on a ***MENUGROUP= line; the second file has no such line.
    std::wstring source = TempFile(L"vexo.mns", L"//\r\n***MENUGROUP=Vexo\r\n***POP1\r\n");
    std::wstring empty = TempFile(L"nogroup.mns", L"***POP1\r\n");
    // menugroup matches without regard to case and gives the name as the file writes it, or nil
    // when no such group is loaded.
    EXPECT_EQ(hostctl::EvalLisp(L"(menugroup \"vexo\")"), L"nil");
    EXPECT_EQ(acedCommand(RTSTR, L"_menuload", RTSTR, source.c_str(), RTNONE), RTNORM);
    EXPECT_EQ(hostctl::EvalLisp(L"(menugroup \"VEXO\")"), L"\"Vexo\"");
    // Unloading through a LISP command call removes the group again.
    hostctl::Type(L"(command \"_menuunload\" \"VEXO\") ");
    EXPECT_EQ(hostctl::EvalLisp(L"(menugroup \"vexo\")"), L"nil");

    // Only lines printed from here on are searched, so earlier messages cannot satisfy the checks
    // below.
    const size_t before = hostctl::CommandLineHistory().size();
    acedCommand(RTSTR, L"menuload", RTSTR, empty.c_str(), RTNONE);
    acedCommand(RTSTR, L"menuload", RTSTR, L"Z:\\no\\such.mns", RTNONE);
    auto history = hostctl::CommandLineHistory();
    EXPECT_TRUE(Contains({history.begin() + static_cast<long>(before), history.end()}, L"没有菜单组名"));
    EXPECT_TRUE(Contains({history.begin() + static_cast<long>(before), history.end()}, L"无法打开菜单文件"));
    // Neither failed load leaves a group behind.
    EXPECT_EQ(hostctl::Print(L"menugroups"), L"");
}

// ---------------------------------------------------------------------------

std::vector<std::pair<UINT_PTR, DWORD>> g_ticks;
// Records the id and the virtual-clock time of each tick, and checks that it came as WM_TIMER.
void CALLBACK RecordTick(HWND, UINT msg, UINT_PTR id, DWORD tick)
{
    EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
    g_ticks.emplace_back(id, tick);
}

TEST_F(HostTest, TimersFireInTimeOrderOnTheVirtualClock)
{
    g_ticks.clear();
    HWND main = adsw_acadMainWnd();
    HostSetTimer(main, 1, 100, &RecordTick);
    HostSetTimer(main, 2, 250, &RecordTick);
    EXPECT_EQ(hostctl::RunningTimers(), (std::vector<std::wstring>{L"main:1 100", L"main:2 250"}));
    // 99 ms reaches no due time.
    hostctl::AdvanceClock(99);
    EXPECT_TRUE(g_ticks.empty());
    // The clock goes from 99 to 500. Timer 1 is due at 100, 200, 300, 400 and 500, and timer 2 at
    // 250 and 500; at 500, timer 1 fires first.
    hostctl::AdvanceClock(401);
    const std::vector<std::pair<UINT_PTR, DWORD>> expected = {{1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400},
                                                              {1, 500}, {2, 500}};
    EXPECT_EQ(g_ticks, expected);

    // Keyed by window and id: setting again replaces; killing stops.
    g_ticks.clear();
    // Setting id 1 again replaces it and counts its period from now (500), so its next tick is at
    // 1500. Timer 2 is killed once; the second kill finds nothing.
    HostSetTimer(main, 1, 1000, &RecordTick);
    EXPECT_TRUE(HostKillTimer(main, 2));
    EXPECT_FALSE(HostKillTimer(main, 2));
    hostctl::AdvanceClock(1000);
    EXPECT_EQ(g_ticks, (std::vector<std::pair<UINT_PTR, DWORD>>{{1, 1500}}));
    EXPECT_EQ(hostctl::RunningTimers(), std::vector<std::wstring>{L"main:1 1000"});
}

TEST_F(HostTest, AWindowsTimersGoWithIt)
{
    g_ticks.clear();
    // A window of its own, with the title that RunningTimers shows for it.
    HWND window = ::CreateWindowExW(0, L"STATIC", L"条", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HostSetTimer(window, 1, 100, &RecordTick);
    EXPECT_EQ(hostctl::RunningTimers(), std::vector<std::wstring>{L"条:1 100"});
    ::DestroyWindow(window);
    // After the window is destroyed, its timer never fires and is no longer listed.
    hostctl::AdvanceClock(500);
    EXPECT_TRUE(g_ticks.empty());
    EXPECT_TRUE(hostctl::RunningTimers().empty());
}

TEST_F(HostTest, PauseMovesTheClockWithoutFiring)
{
    g_ticks.clear();
    HostSetTimer(adsw_acadMainWnd(), 9, 100, &RecordTick);
    // The pause moves the clock 500 ms without firing the timer.
    HostPause(500);
    EXPECT_TRUE(g_ticks.empty());
    EXPECT_EQ(hostctl::Clock(), 500u);
    // The overdue timer fires once at the next advance, not once for each missed 100 ms.
    hostctl::AdvanceClock(0);  // the overdue tick runs at the next advance
    EXPECT_EQ(g_ticks.size(), 1u);
}

TEST_F(HostTest, MessageBoxesAreRecordedAndAnsweredWithTheDefaultButtonOrTheScriptsAnswer)
{
    // Each box gets its default button: the first one unless an MB_DEFBUTTON flag picks another.
    // Caption, text and answer are recorded.
    EXPECT_EQ(HostMessageBox(nullptr, L"文字", L"标题", MB_OK), IDOK);
    EXPECT_EQ(HostMessageBox(nullptr, L"t", L"c", MB_YESNO), IDYES);
    EXPECT_EQ(HostMessageBox(nullptr, L"t", L"c", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    ASSERT_EQ(hostctl::MessageBoxes().size(), 3u);
    EXPECT_EQ(hostctl::MessageBoxes()[0].caption, L"标题");
    EXPECT_EQ(hostctl::MessageBoxes()[0].text, L"文字");
    EXPECT_EQ(hostctl::MessageBoxes()[2].answer, IDCANCEL);

    // Answers go to the next boxes in turn; one the box does not have gives its default.
    std::wstring transcript;
    // Queues three answers, one for each of the next boxes in turn; "No" shows that button names
    // are matched without regard to case.
    EXPECT_EQ(hostctl::RunScript(TempFile(L"answer.scr", L"@answer no\n@answer No\n@answer retry\n"), transcript), 0)
        << transcript;
    EXPECT_EQ(HostMessageBox(nullptr, L"t", L"c", MB_YESNO), IDNO);
    // An OK box has no No button, so it takes its default.
    EXPECT_EQ(HostMessageBox(nullptr, L"t", L"c", MB_OK), IDOK);
    EXPECT_EQ(HostMessageBox(nullptr, L"t", L"c", MB_RETRYCANCEL | MB_DEFBUTTON2), IDRETRY);
    // No answer is left queued, so this box gets its default, Yes.
    EXPECT_EQ(HostMessageBox(nullptr, L"t", L"c", MB_YESNO), IDYES);
    EXPECT_EQ(hostctl::MessageBoxes().back().answer, IDYES);
    // An answer naming no button fails the script, and the transcript names the file and line.
    EXPECT_NE(hostctl::RunScript(TempFile(L"answer.scr", L"@answer maybe\n"), transcript), 0);
    EXPECT_NE(transcript.find(L"answer.scr:1: 没有这个按钮 maybe"), std::wstring::npos) << transcript;

    // The start is recorded with its command line.
    EXPECT_TRUE(HostStartProcess(L"C:\\x\\a.exe", L"a.exe /b", L"C:\\x"));
    ASSERT_EQ(hostctl::StartedProcesses().size(), 1u);
    EXPECT_EQ(hostctl::StartedProcesses()[0].commandLine, L"a.exe /b");
}

// ---------------------------------------------------------------------------

TEST_F(HostTest, VariablesReadAsTextAndUnknownOnesFail)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
    };
    // Names are matched without regard to case. Each value comes back as an RTSTR string that the
    // caller frees.
    for (const Case& c : {Case{L"acadver", L"19.1s (LMS Tech)"}, Case{L"DIMSTYLE", L"ISO-25"},
                          Case{L"textstyle", L"Standard"}, Case{L"CMDNAMES", L""}, Case{L"DWGNAME", L"Drawing1.dwg"}}) {
        resbuf rb{};
        ASSERT_EQ(acedGetVar(c.name, &rb), RTNORM) << c.name;
        EXPECT_EQ(rb.restype, RTSTR);
        EXPECT_STREQ(rb.resval.rstring, c.value);
        acutDelString(rb.resval.rstring);
    }
    resbuf rb{};
    // An unknown variable gives RTERROR.
    EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
    resbuf value{};
    value.restype = RTSTR;
    value.resval.rstring = const_cast<wchar_t*>(L"Mine");
    // DIMSTYLE can be set by a module.
    EXPECT_EQ(acedSetVar(L"DIMSTYLE", &value), RTNORM);
    EXPECT_EQ(hostctl::GetVariable(L"DIMSTYLE"), L"Mine");
    // ACADVER cannot be set by a module, though the test control can set it.
    EXPECT_EQ(acedSetVar(L"ACADVER", &value), RTERROR);  // read-only for modules
    hostctl::SetVariable(L"acadver", L"16.1s");
    EXPECT_EQ(hostctl::GetVariable(L"ACADVER"), L"16.1s");
}

TEST_F(HostTest, ProfilesKeepTheirOwnEnvironment)
{
    AcApProfileManager* profiles = acProfileManagerPtr();
    std::vector<std::wstring> names;
    // A new host has a single unnamed profile; its ACAD value is the host folder's Support
    // directory.
    ASSERT_EQ(profiles->ProfileListNames(names), 1);
    EXPECT_EQ(names[0], L"<<未命名配置>>");
    const std::wstring support = hostctl::GetEnvValue(L"ACAD");
    EXPECT_EQ(support, HostFolder() + L"Support");

    // Copying under a name that exists, or from a source that does not exist, is refused; so is
    // making an unknown profile current.
    EXPECT_EQ(profiles->ProfileCopy(L"qxHT", names[0].c_str(), L""), Acad::eOk);
    EXPECT_EQ(profiles->ProfileCopy(L"qxHT", names[0].c_str(), L""), Acad::eDuplicateKey);
    EXPECT_EQ(profiles->ProfileCopy(L"x", L"NoSuchProfile", L""), Acad::eKeyNotFound);
    EXPECT_EQ(profiles->ProfileSetCurrent(L"NoSuchProfile"), Acad::eKeyNotFound);
    EXPECT_EQ(profiles->ProfileSetCurrent(L"qxHT"), Acad::eOk);
    EXPECT_EQ(hostctl::GetEnvValue(L"ACAD"), support);  // copied with the profile

    // Written only to qxHT, the current profile; switching back shows the unnamed one's own value.
    EXPECT_EQ(acedSetEnv(L"ACAD", L"C:\\A;C:\\B"), RTNORM);
    EXPECT_EQ(profiles->ProfileSetCurrent(names[0].c_str()), Acad::eOk);
    EXPECT_EQ(hostctl::GetEnvValue(L"ACAD"), support);  // the other profile is untouched
    EXPECT_EQ(profiles->ProfileSetCurrent(L"qxHT"), Acad::eOk);

    // "C:\A;C:\B" needs 10 characters with its NUL, so 5 are too few and the buffer is left as it
    // was.
    wchar_t small[5];
    std::wmemset(small, L'#', 5);
    EXPECT_EQ(acedGetEnv(L"ACAD", small, 5), RTERROR);  // too long: refused, not cut
    EXPECT_EQ(std::wstring(small, 5), L"#####");
    wchar_t exact[11];
    // 11 characters hold the 9 of the value and its NUL.
    EXPECT_EQ(acedGetEnv(L"ACAD", exact, 11), RTNORM);
    EXPECT_STREQ(exact, L"C:\\A;C:\\B");
    EXPECT_EQ(acedGetEnv(L"NoSuchValue", exact, 11), RTERROR);
}

TEST_F(HostTest, ProfilesLiveInTheHostsRegistryKey)
{
    // Written to the current, unnamed profile.
    acedSetEnv(L"Marker", L"1");
    HKEY key = nullptr;
    // The value is kept under the host's key, below Profiles, the profile name and General.
    std::wstring path = RegistryKey() + L"\\Profiles\\<<未命名配置>>\\General";
    ASSERT_EQ(::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t value[8] = {};
    // The size is in bytes: 8 wchar_t are 16.
    DWORD size = sizeof(value);
    EXPECT_EQ(::RegQueryValueExW(key, L"Marker", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size), ERROR_SUCCESS);
    ::RegCloseKey(key);
    EXPECT_STREQ(value, L"1");
}

// ---------------------------------------------------------------------------

TEST_F(HostTest, MenuBarHasElevenEntriesWithADrawingAndFourWithout)
{
    // A drawing is open from the fixture, so the full bar of 11 entries shows.
    EXPECT_EQ(hostctl::MenuBar().size(), 11u);
    EXPECT_EQ(hostctl::MenuBar().front(), L"文件(&F)");
    EXPECT_EQ(hostctl::MenuBar().back(), L"帮助(&H)");

    // A module's entry is dropped when the host rebuilds its bar, but stays the module's.
    CMenu* bar = acedGetAcadFrame()->GetMenu();
    HMENU mine = ::CreatePopupMenu();
    ::AppendMenuW(mine, MF_STRING, 2305, L"item");
    // The module's own popup makes the count 12.
    bar->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(mine), L"QX工具");
    EXPECT_EQ(hostctl::MenuBar().size(), 12u);

    // Closing the last drawing rebuilds the bar with four entries and drops the popup. The popup's
    // handle stays valid, so the module destroys it itself.
    ASSERT_TRUE(hostctl::CloseDrawing());
    EXPECT_EQ(hostctl::MenuBar(), (std::vector<std::wstring>{L"文件(&F)", L"视图(&V)", L"窗口(&W)", L"帮助(&H)"}));
    EXPECT_TRUE(::IsMenu(mine));
    ::DestroyMenu(mine);

    // Names keep counting after Drawing1 is closed, so the second of these new drawings is
    // Drawing3.
    ASSERT_TRUE(hostctl::NewDrawing());
    ASSERT_TRUE(hostctl::NewDrawing());
    EXPECT_EQ(hostctl::MenuBar().size(), 11u);
    EXPECT_EQ(hostctl::GetVariable(L"DWGNAME"), L"Drawing3.dwg");
}

TEST_F(HostTest, OnlyOneHostPerProcess)
{
    hostctl::Options options;
    options.registryKey = RegistryKey();
    // A second Start in the same process fails and leaves the running host as it is.
    EXPECT_FALSE(hostctl::Start(options));
    EXPECT_TRUE(hostctl::IsRunning());
}

}  // namespace
}  // namespace hosttest

namespace hosttest {
namespace {

// Ticks delivered by the real timer in the interactive test.
int g_realTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) { ++g_realTicks; }

// An interactive host runs timers for real and ends its loop when the frame closes.
TEST(InteractiveHost, RealTimersAndTheMessageLoop)
{
    hostctl::Options options;
    // Not scripted, so timers run on real time instead of the virtual clock.
    options.scripted = false;
    options.registryKey = L"Software\\ZembrikaHostTest\\interactive";
    ASSERT_TRUE(hostctl::Start(options));
    ASSERT_TRUE(hostctl::NewDrawing());
    g_realTicks = 0;
    HostSetTimer(adsw_acadMainWnd(), 5, 20, &CountTick);
    const DWORD start = ::GetTickCount();
    // Waits for two 20 ms ticks, up to 5 s of real time, waking on any input or every 50 ms. The
    // DWORD subtraction stays right even if GetTickCount wraps.
    while (g_realTicks < 2 && ::GetTickCount() - start < 5000) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        hostctl::Pump();
    }
    EXPECT_GE(g_realTicks, 2);
    EXPECT_TRUE(HostKillTimer(adsw_acadMainWnd(), 5));

    // Leaves LINE waiting before the posted WM_CLOSE ends the loop with 0.
    hostctl::Type(L"LINE ");
    ::PostMessageW(adsw_acadMainWnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(hostctl::RunMessageLoop(), 0);
    EXPECT_EQ(hostctl::ActiveCommand(), L"LINE");  // closing the frame only ends the loop
    // Both interactive tests use the same key, so each one deletes it at its end.
    hostctl::Stop();
    EXPECT_FALSE(hostctl::IsRunning());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, options.registryKey.c_str());
}

int g_dialogMessages = 0;
int g_escapeTicks = 0;

// Counts messages for the dialog or any of its children, and returns false so that every message
// still reaches the dialog.
bool CountDialogMessages(MSG* msg)
{
    // Looked up by title on each message, since the dialog exists only while DoModal runs.
    if (HWND dialog = ::FindWindowW(nullptr, L"测试对话框"); dialog && (msg->hwnd == dialog || ::IsChild(dialog, msg->hwnd)))
        ++g_dialogMessages;
    return false;
}

// Presses Escape in the dialog once it shows; gives up with OK, so that a loop that
// ignores the key fails the test instead of hanging it.
void CALLBACK PressEscape(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer can fire before the dialog shows; those ticks do nothing and are not counted.
    HWND dialog = ::FindWindowW(nullptr, L"测试对话框");
    if (!dialog) return;
    // The first counted tick posts Escape to check box 1002, so the key arrives at a control, not
    // at the dialog. Once the count passes 40, about 2 s later at 50 ms a tick, OK is posted;
    // DoModal then returns IDOK and the test fails.
    if (++g_escapeTicks == 1) {
        ::PostMessageW(::GetDlgItem(dialog, 1002), WM_KEYDOWN, VK_ESCAPE, 1);
    } else if (g_escapeTicks > 40) {
        ::KillTimer(nullptr, timer);
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
}

// An interactive host's modal loop waits for real messages, passes them through the
// filters and gives the dialog its keys.
TEST(InteractiveHost, ModalDialogsTakeTheirKeysThroughTheFilters)
{
    hostctl::Options options;
    options.scripted = false;
    options.registryKey = L"Software\\ZembrikaHostTest\\interactive";
    ASSERT_TRUE(hostctl::Start(options));
    ASSERT_TRUE(hostctl::LoadModule(HostFolder() + L"hostfixture.arx"));
    ASSERT_TRUE(acedRegisterFilterWinMsg(&CountDialogMessages));
    g_dialogMessages = g_escapeTicks = 0;
    // A thread timer with no window, so it fires through the modal loop's own dispatch.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &PressEscape);

    // Template 101 comes from the fixture module loaded above.
    CDialog dialog(101, CWnd::FromHandle(adsw_acadMainWnd()));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // A count of one means no fallback tick was needed.
    EXPECT_EQ(g_escapeTicks, 1) << "Escape ended it";
    EXPECT_GT(g_dialogMessages, 0);
    // Only a scripted host records dialogs, so this one recorded none.
    EXPECT_TRUE(hostctl::Dialogs().empty()) << "only a scripted host answers dialogs";

    ::KillTimer(nullptr, timer);
    // The filter is removed before the host stops.
    acedRemoveFilterWinMsg(&CountDialogMessages);
    hostctl::Stop();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, options.registryKey.c_str());
}

}  // namespace
}  // namespace hosttest
