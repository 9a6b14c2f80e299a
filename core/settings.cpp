/*
 * Maps each IniKey to a row that gives its file, its read and write sections, its value name and
 * its defaults, and reads or writes that row through the Windows private-profile calls. IniRowOf
 * finds the row by a linear search and IniFileOf adds the module folder in front of names marked
 * besideModule. Every read and write function goes through these two, so a new key needs an enum
 * value and a table row, and nothing else.
 */
#include "core/settings.h"

#include "core/modulestate.h"

#include <windows.h>


namespace {

constexpr wchar_t kVk50[] = L"VK50.INI";
constexpr wchar_t kQxJght[] = L"QxJGHT.INI";
constexpr wchar_t kCfgQxJght[] = L"..\\Cfg\\QxJGHT.INI";
constexpr wchar_t kFontPath[] = L"FontPath.ini";
constexpr wchar_t kWork[] = L"CurWorkSeting";
constexpr wchar_t kWorkLower[] = L"CurworkSeting";  // the same section, as some writers spell it

// There are thirteen rows, one for each IniKey value. Only the CfgCurScrMenuType row writes under
// a different spelling, and section names in the profile calls ignore case, so it reaches the same
// section. Every default is empty text or 0.
constexpr IniRow kIniTable[] = {
    {IniKey::CurWorkPath, kVk50, false, kWork, kWork, L"CurWorkPath", L"", 0},
    {IniKey::AutoRun, kVk50, false, kWork, kWork, L"AutoRun", L"", 0},
    {IniKey::CurDesPath, kQxJght, false, kWork, kWork, L"CurDesPath", L"", 0},
    {IniKey::CurToolBarShow, kQxJght, false, kWork, kWork, L"CurToolBarShow", L"", 0},
    {IniKey::CurScrMenuType, kQxJght, false, kWork, kWork, L"CurScrMenuType", L"", 0},
    {IniKey::CfgCurScrMenuType, kCfgQxJght, false, kWork, kWorkLower, L"CurScrMenuType", L"", 0},
    {IniKey::TipStartUp, kQxJght, false, L"Tip", L"Tip", L"StartUp", L"", 0},
    {IniKey::TipFilePos, kQxJght, false, L"Tip", L"Tip", L"FilePos", L"", 0},
    {IniKey::TipTimeStamp, kQxJght, false, L"Tip", L"Tip", L"TimeStamp", L"", 0},
    {IniKey::FontUserDefine, kFontPath, true, L"FontPath", L"FontPath", L"userdefine", L"", 0},
    {IniKey::FontSupport, kFontPath, true, L"FontPath", L"FontPath", L"support", L"", 0},
    {IniKey::FontUserSupport, kFontPath, true, L"FontPath", L"FontPath", L"Usersupport", L"", 0},
    {IniKey::FontFonts, kFontPath, true, L"FontPath", L"FontPath", L"Fonts", L"", 0},
};

// GetPrivateProfileStringW cuts longer values to fit these 1024 characters, terminator included.
constexpr DWORD kStringBuffer = 1024;

}  // namespace

const IniRow& IniRowOf(IniKey key)
{
    for (const IniRow& row : kIniTable) {
        if (row.key == key)
            return row;
    }
    // This line is reached only for a key that has no row, and then it falls back to the first
    // row.
    return kIniTable[0];  // every key has a row
}

std::wstring IniFileOf(const IniRow& row)
{
    return row.besideModule ? (g_strModulePath + row.file).GetString() : std::wstring(row.file);
}

int ReadIniInt(IniKey key)
{
    const IniRow& row = IniRowOf(key);
    // A missing value gives the row's default of 0, and text such as "12abc" reads as 12.
    return static_cast<int>(
        GetPrivateProfileIntW(row.readSection, row.name, row.defaultInt, IniFileOf(row).c_str()));
}

std::wstring ReadIniString(IniKey key)
{
    const IniRow& row = IniRowOf(key);
    wchar_t buffer[kStringBuffer] = {};
    GetPrivateProfileStringW(row.readSection, row.name, row.defaultText, buffer, kStringBuffer,
                             IniFileOf(row).c_str());
    return buffer;
}

void WriteIniString(IniKey key, const std::wstring& value)
{
    const IniRow& row = IniRowOf(key);
    WritePrivateProfileStringW(row.writeSection, row.name, value.c_str(), IniFileOf(row).c_str());
}

void WriteIniInt(IniKey key, int value)
{
    // Stored as decimal text: 5 becomes "5".
    WriteIniString(key, std::to_wstring(value));
}
