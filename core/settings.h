// Every settings-file key the module reads or writes, in one table, and the
// functions that read and write them through the Windows private-profile calls.
#pragma once

#include <string>

enum class IniKey {
    CurWorkPath,         // "VK50.INI": the user's work folder
    AutoRun,             // "VK50.INI"
    CurDesPath,          // "QxJGHT.INI": this module's folder
    CurToolBarShow,      // "QxJGHT.INI": 1 builds and restores the toolbars at start-up
    CurScrMenuType,      // "QxJGHT.INI": menu-group source selection, scale-bar start state
    CfgCurScrMenuType,   // "..\Cfg\QxJGHT.INI": the menu-group timer's switch
    TipStartUp,          // "QxJGHT.INI" [Tip]
    TipFilePos,
    TipTimeStamp,
    FontUserDefine,      // "FontPath.ini" beside the module
    FontSupport,
    FontUserSupport,
    FontFonts,
};

struct IniRow {
    IniKey key;
    const wchar_t* file;          // passed to the profile functions as written
    bool besideModule;            // the file name is prefixed with the module folder
    const wchar_t* readSection;
    const wchar_t* writeSection;  // same section; some writers spell it differently
    const wchar_t* name;
    const wchar_t* defaultText;
    int defaultInt;
};

const IniRow& IniRowOf(IniKey key);
// The file name handed to the profile functions for a row.
std::wstring IniFileOf(const IniRow& row);

int ReadIniInt(IniKey key);
std::wstring ReadIniString(IniKey key);  // read into 1024 characters
void WriteIniString(IniKey key, const std::wstring& value);
void WriteIniInt(IniKey key, int value);  // as decimal text
