#include "tools/help.h"

#include "core/modulestate.h"
#include "core/resources.h"
#include "platform/framework/wfx.h"
#include "platform/host/arxhost.h"
#include "platform/host/seam.h"

#include <string_view>

namespace {

enum class HelpWay {
    ShellOpen,     // the document's own program opens it
    WebPage,       // the browser opens the address
    CompiledHelp,  // HTML Help
    Program,       // a program found on the system's search path
    Office,        // a program found through its App Paths entry
};

struct HelpRow {
    const wchar_t* command;
    HelpWay way;
    const wchar_t* target;  // below the module folder for documents; an address; a program's file name
};

constexpr HelpRow kHelpTable[] = {
    {L"QXHLP", HelpWay::ShellOpen, L"..\\Hlp\\澄岭结构快速设计软件说明书.pdf"},
    {L"QXBANHLP", HelpWay::CompiledHelp, L"..\\Hlp\\Vk50_LB.chm"},
    {L"QXGUIFAN", HelpWay::CompiledHelp, L"..\\Hlp\\设计规范.chm"},
    {L"QXURL", HelpWay::WebPage, kOnlineManualUrl},
    {L"LGF_HNT", HelpWay::CompiledHelp, L"..\\Hlp\\混凝土结构设计规范_GB_50010-2010.chm"},
    {L"LGF_HZ", HelpWay::CompiledHelp, L"..\\Hlp\\建筑结构荷载规范_GB_50009-2012.chm"},
    {L"LGF_KZ", HelpWay::CompiledHelp, L"..\\Hlp\\建筑抗震设计规范_GB_50011-2010.chm"},
    {L"LGF_DJ", HelpWay::CompiledHelp, L"..\\Hlp\\建筑地基基础设计规范_GB_50007-2011.chm"},
    {L"LGF_QT", HelpWay::CompiledHelp, L"..\\Hlp\\砌体结构设计规范_GB_50003-2011.chm"},
    {L"LGF_GJG", HelpWay::CompiledHelp, L"..\\Hlp\\钢结构设计规范.chm"},
    {L"LGF_ZJ", HelpWay::CompiledHelp, L"..\\Hlp\\建筑桩基技术规范.chm"},
    {L"LGF_BG", HelpWay::CompiledHelp, L"..\\Hlp\\biaoge.chm"},
    {L"QXNOTEPAD", HelpWay::Program, L"notepad.exe"},
    {L"QXCALC", HelpWay::Program, L"calc.exe"},
    {L"QXEXPL", HelpWay::Program, L"EXPLORER.EXE"},
    {L"QXWORD", HelpWay::Office, L"Winword.exe"},
    {L"QXEXCEL", HelpWay::Office, L"Excel.exe"},
};

constexpr UINT kHelpDisplayTopic = 0;  // the HTML-help command that opens a topic
constexpr int kShowNormal = 1;
constexpr wchar_t kAppPaths[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

void ShellOpen(const std::wstring& target)
{
    HostShellOpen(nullptr, target.c_str(), nullptr, nullptr, kShowNormal);
}

void StartProgram(const std::wstring& commandLine)
{
    if (!commandLine.empty())
        HostStartProcess(nullptr, commandLine.c_str(), nullptr);
}

// The program's folder from its App Paths entry ("Path", read into 512 bytes and
// expected to end with a backslash) followed by its file name; empty when there is none.
std::wstring OfficeProgramPath(const wchar_t* program)
{
    wchar_t folder[256] = {};
    DWORD size = sizeof(folder);
    const std::wstring key = std::wstring(kAppPaths) + program;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"Path", RRF_RT_REG_SZ, nullptr, folder, &size) != ERROR_SUCCESS ||
        !folder[0])
        return L"";
    return std::wstring(folder) + program;
}

void Run(const HelpRow& row)
{
    switch (row.way) {
    case HelpWay::ShellOpen: ShellOpen((g_strModulePath + row.target).GetString()); break;
    case HelpWay::WebPage: ShellOpen(row.target); break;
    case HelpWay::CompiledHelp: OpenCompiledHelp((g_strModulePath + row.target).GetString()); break;
    case HelpWay::Program: StartProgram(row.target); break;
    case HelpWay::Office:
        if (const std::wstring path = OfficeProgramPath(row.target); !path.empty())
            StartProgram(QuotedProgram(path));
        break;
    }
}

}  // namespace

void RunHelpCommand(const wchar_t* command)
{
    for (const HelpRow& row : kHelpTable) {
        if (std::wstring_view(command) == row.command) {
            Run(row);
            return;
        }
    }
}

void OpenCompiledHelp(const std::wstring& file)
{
    HostHtmlHelp(nullptr, file.c_str(), kHelpDisplayTopic, 0);
}

std::wstring QuotedProgram(const std::wstring& path)
{
    if (path.find(L'"') != std::wstring::npos)
        return L"";  // no file name holds one
    return L"\"" + path + L"\"";
}

void ShowAboutBox()
{
    ModuleResourceScope resources;
    CDialog about(IDD_ABOUT, CWnd::FromHandle(adsw_acadMainWnd()));
    about.DoModal();
}
