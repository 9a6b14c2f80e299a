// Stand-in for the programs the toolbox starts: the main design program, the
// calculation programs it opens, the calculation tools and the demonstration films,
// all built from this one source. It records what it was given in "<its own file>.txt"
// and ends: its command line, current folder and show command, what the module left
// for it (the command file, the presence block and the signal blocks), and the
// environment it was given.
//
// As the main design program ("VK50.EXE") it also opens a calculation first: given the
// one argument "VKOPEN{<code>,NODATA}" with a code of kCalcTable, it starts that code's
// program from its own folder with the command line
//     "<program>" <code>
// (the table's file name and code, e.g. "QxGJG.exe" MS), its own folder as the current
// folder, shown normally (show command 5), no handles inherited. The record then ends
// with "opened: <program> <code>", or "opened: none (...)" saying why nothing started
// (unknown code, program missing, start failed). Any other argument is only recorded.
#include "companions/programs/openrequest.h"
#include "tools/handofflayout.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::wstring OwnFileName()
{
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return buffer;
}

// The folder of this program, ending in a backslash.
std::wstring OwnFolder()
{
    const std::wstring file = OwnFileName();
    return file.substr(0, file.find_last_of(L'\\') + 1);
}

bool IsMainProgram()
{
    const std::wstring file = OwnFileName();
    return CompareStringOrdinal(file.c_str() + file.find_last_of(L'\\') + 1, -1, kMainProgram, -1, TRUE) == CSTR_EQUAL;
}

std::wstring Hex(const std::string& bytes)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::wstring CommandFile()
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring path = temp + std::wstring(kCmdFilePrefix) + L"0" + kCmdFileSuffix;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return L"absent";
    std::string bytes;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
        bytes.append(chunk, n);
    std::fclose(file);
    return Hex(bytes);
}

// The 32-bit values of a named block at the given offsets; empty when it does not exist.
std::wstring BlockValues(const std::wstring& name, std::initializer_list<long> offsets)
{
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, name.c_str());
    if (!mapping)
        return {};
    std::wstring text = L"absent";
    if (const auto* view = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0))) {
        text.clear();
        for (long offset : offsets) {
            int32_t value = 0;
            CopyMemory(&value, view + offset, sizeof(value));
            text += (text.empty() ? L"" : L" ") + std::to_wstring(value);
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return text;
}

// The environment the program was given, a variable a line ("env: NAME=value"); the
// drive folders the system keeps as "=C:=..." are left out.
std::wstring Environment()
{
    std::wstring text;
    wchar_t* block = GetEnvironmentStringsW();
    if (!block)
        return text;
    for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
        if (entry[0] != L'=')
            text += L"env: " + std::wstring(entry) + L"\n";
    }
    FreeEnvironmentStringsW(block);
    return text;
}

std::wstring Record()
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    const std::wstring presence = BlockValues(kPresenceName, {0});

    std::wstring text = L"command line: " + std::wstring(GetCommandLineW()) + L"\n";
    text += L"folder: " + std::wstring(folder) + L"\n";
    text += L"show: " + (startup.dwFlags & STARTF_USESHOWWINDOW ? std::to_wstring(startup.wShowWindow) : L"default") + L"\n";
    text += L"presence: " + (presence.empty() ? L"absent" : presence) + L"\n";
    text += L"command file: " + CommandFile() + L"\n";
    // Each signal block: its number, the host window and the state (1 = the active host).
    for (int number = kSigFileFirst; number <= kSigFileLast; ++number) {
        const std::wstring values = BlockValues(SigFileName(number), {kSigOffsetWindow, kSigOffsetState});
        if (!values.empty())
            text += L"signal " + std::to_wstring(number) + L": " + values + L"\n";
    }
    return text + Environment();
}

// Written whole under another name first, so a reader never sees half a record.
void WriteRecord(const std::wstring& text)
{
    const std::wstring target = OwnFileName() + L".txt";
    const std::wstring partial = target + L".part";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    FILE* file = _wfopen(partial.c_str(), L"wb");
    if (!file)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The argument comes from outside: it only picks a row of the table. The program is the
// row's plain file name in this program's folder, and the command line holds the row's
// texts, never the argument's.
std::wstring OpenCalculation(int argc, wchar_t* argv[])
{
    std::vector<std::wstring_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const OpenRequest request = ReadOpenRequest(arguments);
    if (request.kind == OpenRequest::None)
        return {};
    if (request.kind == OpenRequest::UnknownCode)
        return L"opened: none (unknown code)\n";
    const CalcRow* row = request.row;
    const std::wstring program = row->program;
    const std::wstring folder = OwnFolder();
    const std::wstring path = folder + program;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return L"opened: none (" + program + L" missing)\n";
    std::wstring commandLine = CalcCommandLine(*row);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;  // 5, as the module's own starts
    PROCESS_INFORMATION started{};
    const std::wstring workFolder = folder.substr(0, folder.size() - 1);
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workFolder.c_str(),
                        &startup, &started)) {
        const DWORD error = GetLastError();
        return L"opened: none (" + program + L" did not start, error " + std::to_wstring(error) + L")\n";
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return L"opened: " + program + L" " + row->code + L"\n";
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    std::wstring record = Record();
    if (IsMainProgram())
        record += OpenCalculation(argc, argv);
    WriteRecord(record);
    return 0;
}
