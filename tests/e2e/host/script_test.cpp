// Script mode: the scenarios of tests/scenarios/host-*.scr print their transcripts, and a
// bad script stops with a message naming its file and line.
#include "support.h"

#include <fstream>
#include <iterator>
#include <regex>

#ifndef ZK_SCENARIO_DIR
#error "ZK_SCENARIO_DIR names the scenario folder"
#endif

namespace hosttest {
namespace {

// Runs the host program as a user would and checks its exit code and the files it writes. Scripts
// and expected transcripts are read as UTF-8 with carriage returns removed, so comparisons don't
// depend on line-ending style. RunHost waits up to two minutes for the child and reports 999 when
// the process cannot be started. In-process scripts go through hostctl::RunScript from the
// HostTest fixture instead. TranscriptsMatch runs every host-*.scr file in the scenario folder and
// compares its output with the .out file of the same stem.
std::wstring ReadUtf8(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first call passes no output buffer, so it only measures how many wide characters the
    // bytes decode to. The second call fills a string of exactly that size. An empty or missing
    // file gives n of 0 and an empty string.
    int n = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    // Removing every '\r' lets expected text written with "\n" match output that uses CRLF line
    // ends.
    std::erase(text, L'\r');
    return text;
}

// Runs host.exe as a user would; returns its exit code.
DWORD RunHost(const std::wstring& arguments)
{
    // The executable path is quoted so that a host folder containing spaces still parses as one
    // argument.
    std::wstring commandLine = L"\"" + HostFolder() + L"host.exe\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // 999 marks a process that never started; it differs from the 0 the passing cases expect.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 999;
    ::WaitForSingleObject(pi.hProcess, 120000);
    // If the 120-second wait runs out, the child is still running and GetExitCodeProcess reports
    // STILL_ACTIVE, which is nonzero, so a hung host fails the exit-code checks.
    DWORD code = 999;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return code;
}

TEST_F(HostTest, ABadDirectiveStopsTheScriptNamingFileAndLine)
{
    const std::wstring script = TempFile(L"bad.scr", L"# comment\nLINE\n@bogus x\nXYZ\n");
    std::wstring transcript;
    EXPECT_NE(hostctl::RunScript(script, transcript), 0);
    EXPECT_NE(transcript.find(script + L":3: "), std::wstring::npos) << transcript;
    EXPECT_EQ(transcript.find(L"XYZ"), std::wstring::npos);  // nothing after the bad line ran

    transcript.clear();
    // A script that does not exist also gives a nonzero result, and its file name must appear in
    // the transcript.
    EXPECT_NE(hostctl::RunScript(HostFolder() + L"no-such.scr", transcript), 0);
    EXPECT_NE(transcript.find(L"no-such.scr"), std::wstring::npos);
}

TEST(HostProgram, ExitCodeTellsWhetherTheScriptRan)
{
    const std::wstring out = TempFile(L"out.txt", L"");
    const std::wstring good = TempFile(L"good.scr", L"@new\nXYZ\n");
    EXPECT_EQ(RunHost(L"/script \"" + good + L"\" /out \"" + out + L"\""), 0u);
    // The whole transcript must match exactly: the echoed command, then the host's unknown-command
    // message.
    EXPECT_EQ(ReadUtf8(out), L"命令: XYZ\n未知命令\"XYZ\"。按 F1 查看帮助。\n");
    const std::wstring bad = TempFile(L"bad2.scr", L"@new\n@frobnicate\n");
    EXPECT_NE(RunHost(L"/script \"" + bad + L"\" /out \"" + out + L"\""), 0u);
    EXPECT_NE(ReadUtf8(out).find(bad + L":2: "), std::wstring::npos);
}

// The breakdown names each span with what happened in it, indented under it: the drawing's
// window under the line that opened it, the module's image under its load, its messages.
TEST(HostProgram, TimingBreaksDownWhatTheHostDidForAModule)
{
    const std::wstring out = TempFile(L"timed.txt", L"");
    const std::wstring timing = TempFile(L"timing.txt", L"");
    // The @load path is absolute, built from the host folder, so the fixture module is found
    // whatever the working directory is.
    const std::wstring script = TempFile(L"timed.scr", L"@new\n@load " + HostFolder() + L"hostfixture.arx\nXYZ\n");
    ASSERT_EQ(RunHost(L"/script \"" + script + L"\" /out \"" + out + L"\" /timing \"" + timing + L"\""), 0u);
    EXPECT_NE(ReadUtf8(out).find(L"未知命令\"XYZ\""), std::wstring::npos) << "the script ran as without timing";

    const std::wstring breakdown = ReadUtf8(timing);
    auto has = [&](const std::wstring& pattern) {
        // A failed match returns an AssertionFailure that carries the pattern, so the failing
        // EXPECT shows which regex did not match.
        return std::regex_search(breakdown, std::wregex(pattern)) ? ::testing::AssertionSuccess()
                                                                  : ::testing::AssertionFailure() << pattern;
    };
    // Matches a duration with exactly two decimals, e.g. "12.34 ms".
    const std::wstring ms = L"[0-9]+\\.[0-9]{2} ms";
    EXPECT_TRUE(has(L"(^|\n)start " + ms + L" at " + ms + L"\n"));
    // Two spaces of indent mark a child span. The "(  .*\n)*" part allows any other child lines
    // between the @new line and its window line.
    EXPECT_TRUE(has(L"\nscript @new " + ms + L" at " + ms + L"\n(  .*\n)*  window ZkDrawingWindow \"[^\"]*\" " + ms + L" at "));
    EXPECT_TRUE(has(L"\n  load hostfixture.arx " + ms + L" at " + ms + L"\n(    .*\n)*    image hostfixture.arx at " + ms));
    EXPECT_TRUE(has(L"\n  message 1 hostfixture.arx " + ms + L" at "));
    // "(  )+" accepts any depth, because message 2 arrives while the host shuts down and need not
    // sit at the same level as message 1.
    EXPECT_TRUE(has(L"\n(  )+message 2 hostfixture.arx " + ms + L" at "));  // while the host quits
    EXPECT_TRUE(has(L"\n(  )+free hostfixture.arx " + ms + L" at "));
}

// Every host scenario prints the transcript stored beside it.
TEST(HostScenarios, TranscriptsMatch)
{
    const std::wstring folder = ZK_SCENARIO_DIR;
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((folder + L"\\host-*.scr").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "no scenarios in " << ::testing::PrintToString(folder);
    int count = 0;
    do {
        std::wstring name = found.cFileName;
        SCOPED_TRACE(::testing::PrintToString(name));
        std::wstring script = folder + L"\\" + name;
        // Drops the four-character ".scr" extension, so host-foo.scr is compared with
        // host-foo.out.
        std::wstring expected = folder + L"\\" + name.substr(0, name.size() - 4) + L".out";
        // Every scenario reuses one output file, which TempFile recreates empty before each run.
        std::wstring out = TempFile(L"scenario.out", L"");
        EXPECT_EQ(RunHost(L"/script \"" + script + L"\" /out \"" + out + L"\""), 0u);
        EXPECT_EQ(ReadUtf8(out), ReadUtf8(expected));
        ++count;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace hosttest
