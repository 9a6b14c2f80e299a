// Companion modules at start-up, load requests from other modules (qxappload) and
// the two-phase loader of the LISP package "lispkit.vlx".
#include "fixture.h"
#include "platform/framework/cstring.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace companions_e2e;

namespace {

// These are the two timers of the lispkit loader as TimerRuns sees them. The load timer runs the
// first phase, and the check timer, which starts once the load was sent, runs the second.
constexpr UINT_PTR kLoadTimer = 5555;
constexpr UINT_PTR kCheckTimer = 55555;

std::vector<std::wstring> SentSince(size_t from)
{
    // from is clamped to the size, so an index past the end gives an empty list instead of an
    // invalid iterator.
    const std::vector<std::wstring> sent = hostctl::SentStrings();
    return {sent.begin() + static_cast<std::ptrdiff_t>(std::min(from, sent.size())), sent.end()};
}

int LispkitSends()
{
    // This counts every sent string that names the package, so each load attempt counts once.
    return e2e::CountContaining(hostctl::SentStrings(), L"lispkit.vlx");
}

// As another module calls it: through the module's export, with a string of the caller's.
void QxAppLoad(const std::wstring& name)
{
    using QxAppLoadFn = void (*)(CString);
    const auto load = reinterpret_cast<QxAppLoadFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Zembrika.arx"), "qxappload")));
    ASSERT_NE(load, nullptr);
    load(CString(name.c_str()));
    // Pumping lets whatever the request posted reach the host before the caller checks.
    hostctl::Pump();
}

void WriteText(const std::wstring& path, const std::string& text)
{
    std::ofstream(fs::path(path), std::ios::binary) << text;
}

// Moves the tree below the named folders: ...\N\root\ becomes ...\N\<folders>\root\.
std::wstring MoveTreeUnder(const std::wstring& tree, const std::wstring& folders)
{
    const fs::path root(tree.substr(0, tree.size() - 1));
    const fs::path target = root.parent_path() / folders / L"root";
    fs::create_directories(target.parent_path());
    fs::rename(root, target);
    return target.wstring() + L"\\";
}

using StartUp = CompanionsTest;

TEST_F(StartUp, LoadsTheCompanionsInOrderAndSkipsAMissingOneSilently)
{
    fs::remove(fs::path(Sys() + L"glimpse10.arx"));  // this tree lacks one companion
    Start();
    const std::vector<std::wstring> expected = {
        L"[Plotcore] loaded", L"[Plotkit] loaded", L"[Plotkit1] loaded", L"[Plotkit3] loaded",
        L"[Plotkit4] loaded", L"[Ironkit] loaded", L"[Flatkit] loaded", L"[QxAcadMenuTool] loaded",
        L"[QxAcadMenuTool] I_QxAcadShowMenuTool 3 ", L"[Quirx] loaded", L"[QxCK] loaded",
        L"[Keyentry10] loaded", L"[Plotkit2] loaded", L"[QxAcadMenuTool] lsp_SetScreenPopWndDeep 1",
    };
    const std::vector<std::wstring> recorded = Recorded();
    // The sizes are asserted first so that recorded[i] stays in range. starts_with lets a line
    // carry more after the expected part.
    ASSERT_EQ(recorded.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(recorded[i].starts_with(expected[i])) << recorded[i];
    EXPECT_FALSE(e2e::Contains(hostctl::LoadedModules(), L"glimpse10"));
    EXPECT_TRUE(hostctl::MessageBoxes().empty());

    // The loaded companions serve what the toolbox sends them.
    hostctl::Type(L"VK5QUIT ");
    hostctl::Pump();
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[Plotkit] VK5QUIT"));
    using SetDrawBiLiFn = int (*)(int);
    const auto setDrawBiLi = reinterpret_cast<SetDrawBiLiFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Plotkit.arx"), "SetDrawBiLi")));
    ASSERT_NE(setDrawBiLi, nullptr);
    setDrawBiLi(125);
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[Plotkit] SetDrawBiLi 125"));
}

TEST_F(StartUp, SupportPathKeepsTheModuleFolderUnlessTheDrawingLivesThere)
{
    const std::wstring sys = tree_ + L"Sys";
    // Every ACAD path must start with the module's SYS and Cfg folders. The bare Sys entry stays
    // only while the drawing lives elsewhere.
    const std::wstring ours = sys + L"\\..\\SYS;" + sys + L"\\..\\Cfg;";
    struct Case {
        const wchar_t* what;
        bool drawingInModuleFolder;
    } const cases[] = {
        {L"new drawing in the host folder", false},
        {L"drawing in the module folder", true},
    };
    WriteText(Sys() + L"plan.dwg", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh registry key and fresh ini files, so the first case leaves
        // nothing to the second.
        e2e::RemoveWindowsIniFiles();
        RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
        hostctl::Options options;
        options.registryKey = kHostKey;
        ASSERT_TRUE(hostctl::Start(options));
        ASSERT_TRUE(c.drawingInModuleFolder ? hostctl::OpenDrawing(Sys() + L"plan.dwg") : hostctl::NewDrawing());
        ASSERT_TRUE(hostctl::LoadModule(e2e::ModuleFileIn(tree_)));
        const std::wstring path = hostctl::GetEnvValue(L"ACAD");
        EXPECT_TRUE(path.starts_with(ours)) << path;
        EXPECT_EQ(path.find(L";" + sys + L";") == std::wstring::npos, c.drawingInModuleFolder) << path;
        hostctl::Stop();
    }
}

using LoadRequest = CompanionsTest;

TEST_F(LoadRequest, FirstRequestAfterADrawingOpensSendsTheInitialisationOnly)
{
    Start();
    size_t from = hostctl::SentStrings().size();
    QxAppLoad(L"");
    // The first request after a drawing opens sends these two strings, in this order. A second
    // request for the same drawing sends nothing, and a new drawing makes the pair go out again.
    const std::vector<std::wstring> initialisation = {L"\x03\x03INIDRAW ", L"\x03\x03LREBL_BAR "};
    EXPECT_EQ(SentSince(from), initialisation);
    EXPECT_TRUE(e2e::Contains(hostctl::CommandLineHistory(), L"[Plotkit] INIDRAW"));

    from = hostctl::SentStrings().size();
    QxAppLoad(L"");
    EXPECT_TRUE(SentSince(from).empty());

    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::Pump();
    from = hostctl::SentStrings().size();
    QxAppLoad(L"");
    EXPECT_EQ(SentSince(from), initialisation);
}

TEST_F(LoadRequest, EachKindOfFileIsLoadedItsOwnWay)
{
    Start();
    QxAppLoad(L"");  // the initialisation is out of the way
    // QxCK is unloaded so that the upper-case request really loads it. The lower-case one then
    // sends nothing, since names are compared in any case. The companions already loaded send
    // nothing, even when named without an extension.
    ASSERT_TRUE(hostctl::UnloadModule(Sys() + L"QxCK.arx"));
    hostctl::Pump();
    const std::wstring sys = e2e::Doubled(Sys());
    struct Case {
        const wchar_t* name;
        std::vector<std::wstring> sent;
    } const cases[] = {
        {L"Tools\\Beam.LSP", {L"\x03\x03(load \"" + sys + L"Tools\\\\Beam.LSP\")\n"}},
        {L"QXCK.ARX", {L"\x03\x03(arxload \"" + sys + L"QXCK.ARX\") "}},
        {L"qxck.arx", {}},  // loaded by the request before, whatever the case
        {L"Plotkit1.arx", {}},
        {L"Plotcore.dbx", {}},
        {L"Ironkit", {}},
    };
    // The .lsp name goes into a LISP string with its backslashes doubled and ends in a line feed.
    // The .arx name ends in a blank.
    for (const Case& c : cases) {
        const size_t from = hostctl::SentStrings().size();
        QxAppLoad(c.name);
        EXPECT_EQ(SentSince(from), c.sent) << c.name;
    }
    EXPECT_EQ(e2e::CountContaining(hostctl::CommandLineHistory(), L"[QxCK] loaded"), 2);  // at start-up, on request
}

TEST_F(LoadRequest, ANameCannotEndTheStringOrAddAnExpression)
{
    Start();
    QxAppLoad(L"");
    for (const wchar_t* name : {L"x\") (setq BROKEN T) (princ \".lsp", L"x\") (setq BROKEN T) (\"y.arx",
                                L"x\\\") (setq BROKEN T) (\\\".lsp"}) {
        QxAppLoad(name);
        // Each name tries to close the string and add a setq. BROKEN stays nil, and the three
        // failed loads show that each name reached LOAD as one argument.
        EXPECT_EQ(hostctl::EvalLisp(L"BROKEN"), L"nil") << name;
    }
    // Each request reached LISP as one file name, which the host could not load.
    EXPECT_EQ(e2e::CountContaining(hostctl::CommandLineHistory(), L"LOAD 失败"), 3);
}

TEST_F(LoadRequest, ModuleFolderWithBackslashTAndNReachesLispIntact)
{
    // Under "tools\new", undoubled backslashes would be read by LISP as a tab and a line feed.
    // Both a .lsp load and an arxload must still reach the files.
    tree_ = MoveTreeUnder(tree_, L"tools\\new");
    WriteText(Sys() + L"probe.lsp", "(setq PROBE_LOADED T)\n");
    Start();
    QxAppLoad(L"");
    QxAppLoad(L"probe.lsp");
    EXPECT_EQ(hostctl::EvalLisp(L"PROBE_LOADED"), L"T");
    ASSERT_TRUE(hostctl::UnloadModule(Sys() + L"QxCK.arx"));
    hostctl::Pump();
    QxAppLoad(L"QxCK.arx");
    EXPECT_TRUE(e2e::Contains(hostctl::LoadedModules(), L"QxCK.arx"));
}

using LispkitLoader = CompanionsTest;

TEST_F(LispkitLoader, LoadsOnceAndTheCheckStopsWhenTheSymbolIsSet)
{
    Start();
    // The symbol is unset before the first tick. After 100 ms one send has set it, the load timer
    // has stopped and the check timer runs.
    EXPECT_EQ(hostctl::EvalLisp(L"IS_LISPKIT_LOAD"), L"nil");
    hostctl::AdvanceClock(100);
    EXPECT_EQ(LispkitSends(), 1);
    EXPECT_EQ(hostctl::EvalLisp(L"IS_LISPKIT_LOAD"), L"T");
    EXPECT_FALSE(TimerRuns(kLoadTimer));
    EXPECT_TRUE(TimerRuns(kCheckTimer));

    // The check timer stops on its own once the symbol is set, and no further send follows.
    hostctl::AdvanceClock(8000);
    EXPECT_FALSE(TimerRuns(kCheckTimer));
    EXPECT_EQ(LispkitSends(), 1);
}

TEST_F(LispkitLoader, EveryOpenedDrawingGetsItsOwnLoad)
{
    Start();
    hostctl::AdvanceClock(8100);
    ASSERT_TRUE(hostctl::NewDrawing());
    hostctl::Pump();
    // Each drawing has its own LISP symbols, so a new drawing starts unloaded and restarts the
    // load timer.
    EXPECT_EQ(hostctl::EvalLisp(L"IS_LISPKIT_LOAD"), L"nil");
    EXPECT_TRUE(TimerRuns(kLoadTimer));
    hostctl::AdvanceClock(100);
    EXPECT_EQ(hostctl::EvalLisp(L"IS_LISPKIT_LOAD"), L"T");
    EXPECT_EQ(LispkitSends(), 2);
}

TEST_F(LispkitLoader, GivesUpAfterTheFifthCheckWhenTheSymbolNeverComes)
{
    // Without the package the symbol never comes. By 39999 ms five sends have gone out and the
    // check still runs, and at 40000 ms it stops.
    fs::remove(Sys() + L"lispkit.vlx");
    Start();
    hostctl::AdvanceClock(39999);
    EXPECT_EQ(LispkitSends(), 5);  // the first phase's, then four more
    EXPECT_TRUE(TimerRuns(kCheckTimer));
    hostctl::AdvanceClock(1);
    EXPECT_FALSE(TimerRuns(kCheckTimer));
    hostctl::AdvanceClock(16000);
    EXPECT_EQ(LispkitSends(), 5);
}

TEST_F(LispkitLoader, WithoutADrawingTheFirstPhaseStopsAtItsFifthTry)
{
    Start();
    // With no drawing open, the load timer still runs at 400 ms and has stopped by 500 ms. Nothing
    // is sent, and the check timer never starts.
    ASSERT_TRUE(hostctl::CloseDrawing());
    hostctl::Pump();
    hostctl::AdvanceClock(400);
    EXPECT_TRUE(TimerRuns(kLoadTimer));
    hostctl::AdvanceClock(100);
    EXPECT_FALSE(TimerRuns(kLoadTimer));
    hostctl::AdvanceClock(40000);
    EXPECT_FALSE(TimerRuns(kCheckTimer));
    EXPECT_EQ(LispkitSends(), 0);
}

}  // namespace
