// host.exe: the stand-in host as a program.
//   host.exe [/load <module>]... [/timing <breakdown.txt>]   interactive, with one new drawing
//   host.exe /script <file.scr> [/out <transcript>] [/screenshot <file.png>] [/load <module>]...
//            [/timing <breakdown.txt>]
#include "host/hostctl.h"

#include <string>
#include <vector>

namespace {

// Converts UTF-16 to UTF-8 in two passes: the first call, with no buffer, returns the byte count,
// and the second fills a string of exactly that size. Empty input returns at once and skips both
// calls.
std::string Utf8(const std::wstring& s)
{
    if (s.empty()) return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Writes the text as UTF-8 bytes straight to the standard handle with WriteFile, so no console
// code-page translation happens. It does nothing when the process has no such handle, and it
// ignores write failures.
void Write(DWORD stdHandle, const std::wstring& text)
{
    HANDLE out = ::GetStdHandle(stdHandle);
    if (!out || out == INVALID_HANDLE_VALUE) return;
    std::string bytes = Utf8(text);
    DWORD written = 0;
    ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// CREATE_ALWAYS creates or truncates the file, with no sharing. The result is true only when every
// UTF-8 byte was written.
bool WriteFileText(const std::wstring& path, const std::wstring& text)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::string bytes = Utf8(text);
    DWORD written = 0;
    BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == bytes.size();
}

// The breakdown with the host gone: its quitting is in it too.
std::wstring Breakdown()
{
    std::wstring text;
    // Every line gets its own newline, the last one included.
    for (const auto& line : hostctl::TimingBreakdown()) text += line + L"\n";
    return text;
}

}  // namespace

// Exit codes: 2 for a bad argument, 3 when the host cannot start, and 5 when an output file cannot
// be written. Otherwise the code is the one the message loop or the script returned.
int wmain(int argc, wchar_t** argv)
{
    std::wstring script, out, screenshot, timing;
    std::vector<std::wstring> loads;
    for (int i = 1; i < argc; ++i) {
        std::wstring arg = argv[i];
        // Switches match without regard to case. A switch given as the last argument has no value,
        // so it falls to the unknown-argument branch: "host.exe /out" exits with 2.
        bool hasValue = i + 1 < argc;
        if (_wcsicmp(arg.c_str(), L"/script") == 0 && hasValue) script = argv[++i];
        else if (_wcsicmp(arg.c_str(), L"/out") == 0 && hasValue) out = argv[++i];
        else if (_wcsicmp(arg.c_str(), L"/screenshot") == 0 && hasValue) screenshot = argv[++i];
        else if (_wcsicmp(arg.c_str(), L"/load") == 0 && hasValue) loads.push_back(argv[++i]);
        else if (_wcsicmp(arg.c_str(), L"/timing") == 0 && hasValue) timing = argv[++i];
        else {
            Write(STD_ERROR_HANDLE, L"host.exe: unknown argument " + arg + L"\n");
            return 2;
        }
    }

    hostctl::Options options;
    options.scripted = !script.empty();
    // Interactive runs always show the window; scripted runs show it only when a screenshot is
    // asked for.
    options.showWindow = script.empty() || !screenshot.empty();
    options.screenshot = screenshot;
    options.timing = !timing.empty();
    if (!hostctl::Start(options)) {
        Write(STD_ERROR_HANDLE, L"host.exe: the host could not start\n");
        return 3;
    }
    if (script.empty()) {
        // The drawing is made before any module loads, so it already exists when they load.
        hostctl::NewDrawing();
        for (const auto& path : loads) hostctl::LoadModule(path);
        int code = hostctl::RunMessageLoop();
        hostctl::Stop();
        // The breakdown is written after Stop, so it covers the shutdown. "code ? code : 5" keeps
        // an earlier nonzero code and replaces only success with 5.
        if (!timing.empty() && !WriteFileText(timing, Breakdown())) code = code ? code : 5;
        return code;
    }

    // Scripted runs load the modules before the script starts and open no drawing here.
    for (const auto& path : loads) hostctl::LoadModule(path);
    std::wstring transcript;
    int code = hostctl::RunScriptAndQuit(script, transcript);
    // The script may already have stopped the host.
    if (hostctl::IsRunning()) hostctl::Stop();
    // With no /out the transcript goes to standard output.
    if (out.empty()) Write(STD_OUTPUT_HANDLE, transcript);
    else if (!WriteFileText(out, transcript)) code = code ? code : 5;
    if (!timing.empty() && !WriteFileText(timing, Breakdown())) code = code ? code : 5;
    if (code == 1 || code == 2) {
        // The last transcript line names the file and line.
        size_t last = transcript.find_last_of(L'\n', transcript.size() >= 2 ? transcript.size() - 2 : 0);
        // The search starts two characters from the end, so the transcript's final newline is
        // skipped. With "a\nb\n" (size 5) it starts at 3, finds the newline at 1, and writes
        // "b\n". With no newline at all, the whole transcript is written.
        Write(STD_ERROR_HANDLE, transcript.substr(last == std::wstring::npos ? 0 : last + 1));
    }
    return code;
}
