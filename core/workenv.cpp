/*
 * Finds the host program's folder and name, this module's folder and its configuration folder from
 * the paths of the loaded files, then derives the other folders from these and from the settings
 * files. GetModuleParentFolder, the fallback of GetVK50Path and WriteFontPathIni read
 * g_strModulePath or g_strHostPath. Both stay empty until InitHostAndModulePaths fills them, so it
 * must run first.
 */
#include "core/workenv.h"

#include "core/modulestate.h"
#include "core/paths.h"
#include "core/settings.h"

#include <windows.h>

namespace {

constexpr DWORD kFileNameLimit = 512;
constexpr wchar_t kDefaultWorkFolder[] = L"C:\\QxWork\\";
constexpr wchar_t kVksKey[] = L"SOFTWARE\\Korvath\\ZadIru\\VKS";

std::wstring ModuleFileName(HMODULE module)
{
    wchar_t buffer[kFileNameLimit] = {};
    const DWORD length = GetModuleFileNameW(module, buffer, kFileNameLimit);
    // When the name fills the buffer the call returns the limit, so the string is cut to 511
    // characters to stay inside the buffer.
    return std::wstring(buffer, length < kFileNameLimit ? length : kFileNameLimit - 1);
}

// "Location" read into 512 bytes; false when the key or value is missing, the
// value is not text, does not fit or is not terminated, or is empty (an empty
// value would make the drive root the program's folder).
bool ReadVksLocation(std::wstring& location)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kVksKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // 256 wide characters make the 512 bytes passed as the size.
    wchar_t buffer[256] = {};
    DWORD size = sizeof(buffer);
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueExW(key, L"Location", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    // The size comes back in bytes. A stored "D:\V" with its terminator gives 10 bytes, which is 5
    // characters, and the last of them is the null.
    const size_t chars = size / sizeof(wchar_t);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ) || chars == 0 ||
        buffer[chars - 1] != L'\0' || buffer[0] == L'\0')
        return false;
    location = buffer;
    return true;
}

}  // namespace

void InitHostAndModulePaths()
{
    // The instance handle belongs to the host program, and g_hModule below belongs to this
    // library. When no backslash is found, g_strHostName keeps its earlier value.
    const HostFileParts host = SplitHostFileName(ModuleFileName(AfxGetInstanceHandle()));
    g_strHostPath = host.folder.c_str();
    if (host.found)
        g_strHostName = host.name.c_str();
    g_strModulePath = FolderOfFile(ModuleFileName(g_hModule)).c_str();
    G_strExePath = g_strModulePath + L"..\\Cfg\\";
}

void EnsureWorkFolder()
{
    const std::wstring folder = ReadIniString(IniKey::CurWorkPath);
    // CreateDirectoryW makes only the last level and fails without harm when the folder already
    // exists.
    if (!folder.empty()) {
        CreateDirectoryW(folder.c_str(), nullptr);
        return;
    }
    // An empty setting is replaced by the default folder, and AutoRun is reset to 0 along with it.
    WriteIniString(IniKey::CurWorkPath, kDefaultWorkFolder);
    WriteIniString(IniKey::AutoRun, L"0");
    CreateDirectoryW(L"C:\\QxWork", nullptr);
}

std::wstring GetVK50Path()
{
    std::wstring location;
    // The registry value takes priority, and the Vks folder beside the module is used only when
    // the value cannot be read.
    if (ReadVksLocation(location))
        return FolderFromLocation(location);
    return SiblingVksFolder(g_strModulePath.GetString());
}

std::wstring GetModuleParentFolder()
{
    return ParentFolder(g_strModulePath.GetString());
}

void WriteFontPathIni()
{
    // userdefine is always written empty. With a host folder of C:\H\, support becomes
    // C:\H\Support\.
    WriteIniString(IniKey::FontUserDefine, L"");
    WriteIniString(IniKey::FontSupport, (g_strHostPath + L"Support\\").GetString());
    WriteIniString(IniKey::FontUserSupport, (g_strHostPath + L"UserDataCache\\Support\\").GetString());
    WriteIniString(IniKey::FontFonts, (g_strHostPath + L"Fonts\\").GetString());
}

int GetCurToolBarShow()
{
    return ReadIniInt(IniKey::CurToolBarShow);
}

void SetCurToolBarShow(int value)
{
    WriteIniInt(IniKey::CurToolBarShow, value);
}
