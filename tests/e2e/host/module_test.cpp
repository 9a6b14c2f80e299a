// Modules as the host sees them: message order, LISP functions, services, and what an
// unloaded module leaves behind (nothing may call into it afterwards).
#include "support.h"

#include <fstream>
#include <sstream>

namespace hosttest {
namespace {

// A private WM_APP message that the fixture's message filter logs as "filtered".
constexpr UINT kFilteredMessage = WM_APP + 0x77;

class ModuleTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        fixture_ = HostFolder() + L"hostfixture.arx";
    }
    // The fixture's lines from the command line, without the "[fx] " mark.
    std::vector<std::wstring> FixtureLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& line : hostctl::CommandLineHistory()) {
            // A prefix test; substr(5) drops the five-character mark.
            if (line.rfind(L"[fx] ", 0) == 0) lines.push_back(line.substr(5));
        }
        return lines;
    }
    std::wstring fixture_;
};

TEST_F(ModuleTest, MessagesArriveInTheHostsOrder)
{
    // Loading while Drawing1 is open logs init for it, and each drawing opened afterwards logs a
    // load-dwg with the document count.
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    ASSERT_TRUE(hostctl::NewDrawing());
    ASSERT_TRUE(hostctl::OpenDrawing(fixture_));  // any existing file stands for a drawing
    EXPECT_EQ(hostctl::GetVariable(L"DWGPREFIX"), HostFolder());
    ASSERT_TRUE(hostctl::SwitchDrawing(0));
    ASSERT_TRUE(hostctl::CloseDrawing());
    // SwitchDrawing logs nothing; closing Drawing1 still reports docs=3, and the count drops to 2
    // only afterwards.
    EXPECT_EQ(FixtureLines(), (std::vector<std::wstring>{
                                  L"init Drawing1.dwg docs=1",
                                  L"load-dwg Drawing1.dwg docs=1",
                                  L"load-dwg Drawing2.dwg docs=2",
                                  L"load-dwg " + fixture_ + L" docs=3",
                                  L"close-dwg Drawing1.dwg docs=3",  // still counted while it closes
                              }));
    EXPECT_EQ(hostctl::DrawingCount(), 2);
    // A failed open leaves the document count unchanged.
    EXPECT_FALSE(hostctl::OpenDrawing(HostFolder() + L"no-such.dwg"));
    EXPECT_EQ(hostctl::DrawingCount(), 2);
}

TEST_F(ModuleTest, QuittingTellsTheModulesThenClosesDrawingsThenUnloads)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring log = std::wstring(temp) + L"zk_fx_quit.log";
    ::DeleteFileW(log.c_str());
    ::SetEnvironmentVariableW(L"ZK_FX_LOG", log.c_str());
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::Stop();
    ::SetEnvironmentVariableW(L"ZK_FX_LOG", nullptr);

    std::wifstream in(log.c_str());
    std::vector<std::wstring> lines;
    for (std::wstring line; std::getline(in, line);) lines.push_back(line);
    // Skips at most the first three lines; min keeps the iterator in range if the file is shorter.
    const std::vector<std::wstring> tail(lines.begin() + std::min<size_t>(lines.size(), 3), lines.end());
    // Quit comes first, then the drawings close newest first, and unload comes last.
    EXPECT_EQ(tail, (std::vector<std::wstring>{L"quit", L"close-dwg Drawing2.dwg docs=2",
                                                L"close-dwg Drawing1.dwg docs=1", L"unload"}));
    // TearDown stops again: harmless.
    hostctl::Options options;
    options.registryKey = RegistryKey();
    // Starting again with the same key gives TearDown a running host to stop.
    ASSERT_TRUE(hostctl::Start(options));
}

TEST_F(ModuleTest, LoadingTwiceOrLoadingWhatIsNoModuleIsReported)
{
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    // A second load of the same file fails and is reported by file name.
    EXPECT_FALSE(hostctl::LoadModule(fixture_));
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"hostfixture.arx 已经加载。"));
    EXPECT_EQ(acedArxLoad((HostFolder() + L"wfx.dll").c_str()), RTERROR);  // no entry point
    EXPECT_EQ(acedArxLoad(L"Z:\\no\\such.arx"), RTERROR);
    // A missing file is reported by its path and leaves the list of loaded modules as it was.
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"无法加载 Z:\\no\\such.arx。"));
    EXPECT_EQ(hostctl::LoadedModules(), std::vector<std::wstring>{L"hostfixture.arx"});

    // The caller frees the returned list; here it holds one string entry, the fixture's file name.
    resbuf* loaded = acedArxLoaded();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->restype, RTSTR);
    EXPECT_STREQ(loaded->resval.rstring, L"hostfixture.arx");
    EXPECT_EQ(loaded->rbnext, nullptr);
    acutRelRb(loaded);
}

TEST_F(ModuleTest, ModuleFunctionsAnswerLisp)
{
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    EXPECT_EQ(hostctl::EvalLisp(L"(fxecho \"你好\")"), L"\"你好\"");
    // The function name matches in any case, and a number gives nil.
    EXPECT_EQ(hostctl::EvalLisp(L"(FXECHO 12)"), L"nil");
    EXPECT_EQ(hostctl::EvalLisp(L"(fxfail)"), L"; 错误: fx failure");
    // Typed at the command line, the same error becomes the last history line.
    hostctl::Type(L"(fxfail) ");
    EXPECT_EQ(hostctl::CommandLineHistory().back(), L"; 错误: fx failure");
    // Calling function code 7 directly gives the same error text as the LISP calls.
    EXPECT_EQ(hostctl::InvokeFunctionCode(fixture_, 7), L"; 错误: fx failure");

    EXPECT_TRUE(acrxServiceIsRegistered(L"FxService"));
    // The service symbol's address is cast to a function returning int and called.
    auto symbol = reinterpret_cast<int (*)()>(acrxGetServiceSymbolAddr(L"FxService", L"FxSymbol"));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol(), 4711);
    EXPECT_EQ(acrxGetServiceSymbolAddr(L"FxService", L"NoSuchSymbol"), nullptr);
}

// As in the real host, each drawing's LISP has its own module functions: the fixture
// defines its functions at load only, so a drawing opened later does not have them.
TEST_F(ModuleTest, ModuleFunctionsBelongToTheDrawingTheyWereDefinedIn)
{
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    ASSERT_TRUE(hostctl::NewDrawing());
    // The new drawing is the current one and lacks FXECHO; switching back to drawing 0 brings it
    // back.
    EXPECT_EQ(hostctl::EvalLisp(L"(fxecho 1)"), L"; 错误: no function definition: FXECHO");
    ASSERT_TRUE(hostctl::SwitchDrawing(0));
    EXPECT_EQ(hostctl::EvalLisp(L"(fxecho \"x\")"), L"\"x\"");
}

TEST_F(ModuleTest, AnExceptionFromAHandlerStopsAtTheHost)
{
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    // Two commands are typed in one string: FXTHROW's exception becomes an error line, and FXHELLO
    // still runs.
    hostctl::Type(L"FXTHROW FXHELLO ");
    auto history = hostctl::CommandLineHistory();
    EXPECT_TRUE(Contains(history, L"; 错误: FXTHROW: boom"));
    EXPECT_EQ(FixtureLines().back(), L"hello");  // the host goes on with the next command
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
}

TEST_F(ModuleTest, UnloadedModuleLeavesNothingThatCallsIntoIt)
{
    ASSERT_TRUE(hostctl::LoadModule(fixture_));
    // Advancing the clock by 100 fires the fixture's timer, which logs its id.
    hostctl::AdvanceClock(100);
    EXPECT_EQ(FixtureLines().back(), L"tick 4711");
    ::PostMessageW(adsw_acadMainWnd(), kFilteredMessage, 0, 0);
    hostctl::Pump();
    EXPECT_EQ(FixtureLines().back(), L"filtered");
    hostctl::Type(L"fxhello ");
    EXPECT_EQ(FixtureLines().back(), L"hello");

    // The fixture's child window, found by class and title under the host's main window.
    HWND window = ::FindWindowExW(adsw_acadMainWnd(), nullptr, L"STATIC", L"fx window");
    ASSERT_NE(window, nullptr);

    ASSERT_TRUE(hostctl::UnloadModule(L"HOSTFIXTURE.ARX"));  // by file name, any case
    EXPECT_EQ(FixtureLines().back(), L"unload");
    // Each leftover is the module's fault: reported, and dropped so nothing calls into it.
    const std::vector<std::wstring> leftovers{
        L"hostfixture.arx timer main:4711",   L"hostfixture.arx filter message",
        L"hostfixture.arx command FXGROUP FXHELLO", L"hostfixture.arx command FXGROUP FXTHROW",
        L"hostfixture.arx lisp FXECHO",       L"hostfixture.arx lisp FXFAIL",
        L"hostfixture.arx service FxService", L"hostfixture.arx hotkey 4712",
        L"hostfixture.arx window fx window"};
    // After unload the host reports each kind of registration left behind: timer, message filter,
    // commands, LISP functions, service, hotkey and window.
    EXPECT_EQ(hostctl::Leftovers(), leftovers);
    EXPECT_TRUE(Contains(hostctl::CommandLineHistory(), L"hostfixture.arx 卸载后遗留：timer main:4711"));
    // Each leftover is undone: the window is destroyed, timers stop, the commands and the service
    // are gone, and the DLL is unmapped.
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(hostctl::RunningTimers().empty());
    EXPECT_FALSE(hostctl::HasCommand(L"FXHELLO"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"FxService"));
    EXPECT_EQ(::GetModuleHandleW(L"hostfixture.arx"), nullptr);

    // The line count is kept so the check below can show that the timer, the filter and LISP add
    // no new fixture lines.
    const size_t lines = FixtureLines().size();
    hostctl::AdvanceClock(1000);
    ::PostMessageW(adsw_acadMainWnd(), kFilteredMessage, 0, 0);
    hostctl::Pump();
    EXPECT_EQ(hostctl::EvalLisp(L"(fxecho \"x\")"), L"; 错误: no function definition: FXECHO");
    EXPECT_EQ(FixtureLines().size(), lines);
    // The module is gone, so unloading it again fails.
    EXPECT_FALSE(hostctl::UnloadModule(fixture_));
}

}  // namespace
}  // namespace hosttest
