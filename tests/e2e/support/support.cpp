/*
 * Sets up and inspects the end-to-end environment. Each call to FreshTree gets its own copy of the
 * installation tree under the temp folder. The toolbox's settings files in the Windows folder are
 * flushed and deleted, or read through the profile API. Text files are written and read in code
 * page 936, and the scripted host is started from a clean state before the module loads. Bar
 * windows are found by walking this thread's windows, and RunSelf relaunches the test program as a
 * child process.
 */
#include "support.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace e2e {

namespace {

fs::path ProgramFile()
{
    wchar_t buffer[MAX_PATH] = {};
    // The full path of the running executable; FreshTree uses it both to name the base folder and
    // to find the tree to copy.
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return buffer;
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

std::wstring FreshTree()
{
    static int serial = 0;
    static const fs::path base = [] {
        const fs::path folder = fs::temp_directory_path() / (L"zk-" + ProgramFile().stem().wstring());
        std::error_code ignored;
        // Runs once per process and clears trees left by an earlier run; errors such as a locked
        // file are ignored rather than thrown.
        fs::remove_all(folder, ignored);
        return folder;
    }();
    const fs::path target = base / std::to_wstring(++serial) / L"root";
    fs::create_directories(target);
    // Copies the root folder that sits beside the executable's folder into the new, already
    // created target, recursively.
    fs::copy(ProgramFile().parent_path() / L".." / L"root", target, fs::copy_options::recursive);
    // The trailing backslash lets callers append relative paths directly, as ModuleFileIn does
    // with "Sys\\Zembrika.arx".
    return target.wstring() + L"\\";
}

std::wstring ModuleFileIn(const std::wstring& tree)
{
    return tree + L"Sys\\Zembrika.arx";
}

std::wstring WindowsIni(const std::wstring& name)
{
    wchar_t folder[MAX_PATH] = {};
    GetWindowsDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\" + name;
}

void RemoveWindowsIniFiles()
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);  // flush the profile cache
    for (const wchar_t* name : {L"VK50.INI", L"QxJGHT.INI"})
        DeleteFileW(WindowsIni(name).c_str());
}

std::wstring ReadIni(const std::wstring& file, const std::wstring& section, const std::wstring& key)
{
    wchar_t buffer[1024] = {};
    // The "<absent>" default lets tests tell a missing key from an empty value; longer values are
    // cut to 1023 characters.
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<absent>", buffer, 1024, file.c_str());
    return buffer;
}

std::wstring ReadFileText(const std::wstring& path)
{
    const std::string text = ReadBytes(path);
    // Each byte becomes one wide character, with no code-page conversion; a missing file gives "".
    return std::wstring(text.begin(), text.end());
}

void WriteGbkFile(const std::wstring& path, const std::wstring& text)
{
    std::wstring crlf;
    for (wchar_t c : text) {
        // Bare "\n" gains a preceding CR, so "a\nb" becomes "a\r\nb"; text that already holds
        // "\r\n" would get a second CR.
        if (c == L'\n')
            crlf += L'\r';
        crlf += c;
    }
    // The first call only measures the output size; the second call converts into a buffer of
    // exactly that size.
    const int size = WideCharToMultiByte(936, 0, crlf.data(), static_cast<int>(crlf.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(936, 0, crlf.data(), static_cast<int>(crlf.size()), bytes.data(), size, nullptr, nullptr);
    std::ofstream(fs::path(path), std::ios::binary) << bytes;
}

std::wstring ReadGbkFile(const std::wstring& path)
{
    const std::string text = ReadBytes(path);
    const int size = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

void StartHostWithModule(const std::wstring& registryKey, const std::wstring& tree, int drawings,
                         const std::wstring& acadver)
{
    // The settings files and registry key are cleared before Start, so the host and module begin
    // without state from earlier tests.
    RemoveWindowsIniFiles();
    RegDeleteTreeW(HKEY_CURRENT_USER, registryKey.c_str());
    hostctl::Options options;
    options.registryKey = registryKey;
    options.acadver = acadver;
    hostctl::Start(options);
    // Drawings are opened before the module loads, so it loads into a host that already has them.
    for (int i = 0; i < drawings; ++i)
        hostctl::NewDrawing();
    hostctl::LoadModule(ModuleFileIn(tree));
    // Pumping lets the host process the load's queued messages before the caller checks anything.
    hostctl::Pump();
}

HWND BarDialog(const std::wstring& title)
{
    struct Search {
        std::wstring title;
        HWND found = nullptr;
    } search{title};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND top, LPARAM param) -> BOOL {
            // Walks every descendant of each top-level window, so a dialog docked in the frame is
            // found as well as one inside a floating tool window.
            EnumChildWindows(
                top,
                [](HWND window, LPARAM param) -> BOOL {
                    auto* search = reinterpret_cast<Search*>(param);
                    wchar_t text[64] = {}, name[16] = {};
                    GetWindowTextW(window, text, 64);
                    GetClassNameW(window, name, 16);
                    if (search->title == text && std::wstring(name) == L"#32770")
                        search->found = window;
                    // Returning FALSE after the first match stops both enumerations, so the first
                    // match wins.
                    return search->found == nullptr;
                },
                param);
            return reinterpret_cast<Search*>(param)->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring Doubled(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text) {
        out += c;
        // For example, C:\a\b becomes C:\\a\\b.
        if (c == L'\\')
            out += c;
    }
    return out;
}

DWORD RunSelf(const std::wstring& argument)
{
    const std::wstring self = ProgramFile().wstring();
    std::wstring commandLine = L"\"" + self + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // Returns 1000 when the process cannot be started; these sentinels are outside normal small
    // exit codes.
    if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 1000;
    // Waits at most 30 seconds; a child still running after that reports STILL_ACTIVE as its exit
    // code.
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 1001;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

int CountContaining(const std::vector<std::wstring>& lines, const std::wstring& text)
{
    int count = 0;
    for (const std::wstring& line : lines)
        count += line.find(text) != std::wstring::npos ? 1 : 0;
    return count;
}

}  // namespace e2e
