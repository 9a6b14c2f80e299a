/*
 * Sets up what the end-to-end tests share. TreeRoot copies the installation tree once into a
 * temporary folder, and ModuleFile and SysFile build paths inside that copy.
 * RemoveWindowsIniFiles, StartHost and the HostWithModule fixture give each test fresh settings
 * files, a fresh registry key and a started host with one drawing before the module loads. RunSelf
 * starts this program a second time for probes, and Contains and CountContaining search recorded
 * lines.
 */
#include "support.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace e2e {

namespace {

std::wstring ProgramFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return fs::path(buffer).parent_path().wstring();
}

}  // namespace

const std::wstring& TreeRoot()
{
    // The lambda runs only on the first call; it removes any earlier copy under the temp folder,
    // ignoring errors, so each run starts again from the tree next to the program's folder.
    static const std::wstring root = [] {
        const fs::path source = fs::path(ProgramFolder()) / L".." / L"root";
        const fs::path target = fs::temp_directory_path() / L"zk-e2e-core" / L"root";
        std::error_code ignored;
        fs::remove_all(target.parent_path(), ignored);
        fs::create_directories(target);
        fs::copy(source, target, fs::copy_options::recursive);
        // The trailing backslash lets callers append "Sys\\" and other names directly.
        return target.wstring() + L"\\";
    }();
    return root;
}

std::wstring ModuleFile() { return SysFile(L"Zembrika.arx"); }
std::wstring SysFile(const std::wstring& name) { return TreeRoot() + L"Sys\\" + name; }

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
    // A missing key reads as "<absent>", so tests can tell it apart from a key written empty.
    GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<absent>", buffer, 1024, file.c_str());
    return buffer;
}

std::wstring ReadFileText(const std::wstring& path)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // Each byte becomes one wchar_t of the same value, so bytes above 0x7F are widened, not
    // decoded; a missing file gives "".
    return std::wstring(text.begin(), text.end());
}

void StartHost(const std::wstring& acadver)
{
    // Deleting the key first means the host starts with no settings left from earlier tests.
    RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
    hostctl::Options options;
    options.registryKey = kHostKey;
    options.acadver = acadver;
    hostctl::Start(options);
    hostctl::NewDrawing();
    hostctl::Pump();
}

DWORD RunSelf(const std::wstring& argument)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + argument;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // 1000 means the process could not be started and 1001 that no exit code was read; if the
    // 30-second wait runs out, the code read is the one Windows reports for a process still
    // running.
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 1000;
    WaitForSingleObject(process.hProcess, 30000);
    DWORD code = 1001;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

bool Contains(const std::vector<std::wstring>& lines, const std::wstring& text)
{
    return CountContaining(lines, text) > 0;
}

int CountContaining(const std::vector<std::wstring>& lines, const std::wstring& text)
{
    int count = 0;
    for (const std::wstring& line : lines)
        count += line.find(text) != std::wstring::npos ? 1 : 0;
    return count;
}

void HostWithModule::SetUp()
{
    RemoveWindowsIniFiles();
    StartHost();
    // An ASSERT failing in SetUp stops the test before its body runs.
    ASSERT_TRUE(hostctl::LoadModule(ModuleFile()));
    hostctl::Pump();
}

void HostWithModule::TearDown()
{
    hostctl::Stop();
}

}  // namespace e2e
