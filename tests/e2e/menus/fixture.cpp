#include "support.h"

#include "host/hostctl.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace menus_e2e {

namespace {

fs::path ProgramFolder()
{
    wchar_t buffer[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return fs::path(buffer).parent_path();
}

std::string ToCodePage(const std::wstring& text, UINT codePage)
{
    const int size = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

}  // namespace

std::wstring FreshTree()
{
    static int serial = 0;
    static const fs::path base = [] {
        const fs::path folder = fs::temp_directory_path() / L"zk-e2e-menus";
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        return folder;
    }();
    const fs::path target = base / std::to_wstring(++serial) / L"root";
    fs::create_directories(target);
    fs::copy(ProgramFolder() / L".." / L"root", target, fs::copy_options::recursive);
    return target.wstring() + L"\\";
}

void WriteGbkFile(const std::wstring& path, const std::wstring& text)
{
    std::wstring crlf;
    for (wchar_t c : text) {
        if (c == L'\n')
            crlf += L'\r';
        crlf += c;
    }
    std::ofstream(fs::path(path), std::ios::binary) << ToCodePage(crlf, 936);
}

std::wstring ReadGbkFile(const std::wstring& path)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const int size = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

void StartHostWithModule(const std::wstring& tree, int drawings, const std::wstring& acadver)
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);  // flush the profile cache
    for (const wchar_t* name : {L"VK50.INI", L"QxJGHT.INI"}) {
        wchar_t folder[MAX_PATH] = {};
        GetWindowsDirectoryW(folder, MAX_PATH);
        DeleteFileW((std::wstring(folder) + L"\\" + name).c_str());
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
    hostctl::Options options;
    options.registryKey = kHostKey;
    options.acadver = acadver;
    hostctl::Start(options);
    for (int i = 0; i < drawings; ++i)
        hostctl::NewDrawing();
    hostctl::LoadModule(tree + L"Sys\\Zembrika.arx");
    hostctl::Pump();
}

std::vector<std::wstring> ModuleMenus()
{
    std::vector<std::wstring> result;
    bool found = false;
    for (const std::wstring& caption : hostctl::MenuBar()) {
        found = found || caption.rfind(L"QX", 0) == 0 || caption.rfind(L"qx", 0) == 0;
        if (found)
            result.push_back(caption);
    }
    return result;
}

}  // namespace menus_e2e
