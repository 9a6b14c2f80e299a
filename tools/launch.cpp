/*
 * Starts the calculation programs, the demonstration films and the small tools of the toolbox
 * folder. LaunchCalcTool is the common path: it marks the presence block and gives the base folder
 * a trailing backslash. Without a folder it sends a STARTAPP call asking the main design program
 * to open the calculation by code. With a folder it writes the command file and starts the program
 * itself. Commands are looked up in kCalcTable and kDemoTable, and an unknown command does
 * nothing.
 */
#include "tools/launch.h"

#include "core/helpers.h"
#include "core/lispquote.h"
#include "core/modulestate.h"
#include "core/senders.h"
#include "core/settings.h"
#include "core/workenv.h"
#include "platform/host/seam.h"
#include "tools/calctable.h"
#include "tools/handoff.h"

#include <windows.h>

#include <cwchar>

namespace {

struct DemoRow {
    const wchar_t* command;
    const wchar_t* code;  // the film is "Demo\DM_<code>.EXE"
};

// For example, "LDMBL" starts "<module folder>Demo\DM_BL.EXE".
constexpr DemoRow kDemoTable[] = {
    {L"LDMGJHT", L"GJHT"}, {L"LDMBL", L"BL"}, {L"LDMGJ", L"GJ"},
    {L"LDMWZ", L"WZ"},     {L"LDMTX", L"TX"}, {L"LDMCC", L"CC"},
};

constexpr wchar_t kToolFolder[] = L"..\\Sys\\ToolBox\\";
constexpr wchar_t kStartFailed[] = L"功能启动失败!\n请检查【澄岭结构工具箱】软件是否安装正确。";

// Linear search by exact wcscmp; returns the first match, or null.
template <class Row, size_t N>
const Row* FindRow(const Row (&table)[N], const wchar_t* command)
{
    for (const Row& row : table) {
        if (std::wcscmp(row.command, command) == 0)
            return &row;
    }
    return nullptr;
}

// The command file's texts are 8-bit, in the thread's code page.
std::string ToThreadCodePage(const std::wstring& text)
{
    // An empty text returns at once, because the conversion call rejects a zero length.
    if (text.empty())
        return {};
    // The first call only measures the size in bytes, and the second fills a string of exactly
    // that size.
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                         0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

void OpenInMainProgram(const std::wstring& baseFolder, const std::wstring& code)
{
    const std::wstring program = baseFolder + kMainProgram;
    // If the program file is missing, the error is shown and nothing is sent. For example, base
    // "D:\VK50\" and code "DJ" send STARTAPP of "D:\VK50\VK50.EXE" with "VKOPEN{DJ,NODATA}".
    if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        tell_error(0, kStartFailed);
        return;
    }
    // The folder comes from the registry: quoted, so it stays one LISP string.
    SendCommandString((L"(STARTAPP " + LispString(program) + L" " + LispString(VkOpenArgument(code)) +
                       L")\n").c_str());
}

void StartInFolder(const std::wstring& baseFolder, const std::wstring& program, const std::wstring& code,
                   const std::optional<std::wstring>& extra)
{
    const std::wstring workPath = ReadIniString(IniKey::CurWorkPath);
    // Only three texts are filled; nId, nValue and the extras keep their defaults, so the file is
    // always "~VK50_0.CMD".
    CVK50Cmd cmd;
    cmd.strExeFolder = ToThreadCodePage(g_strModulePath.GetString());
    cmd.strWorkPath = ToThreadCodePage(workPath);
    cmd.strCalcCode = ToThreadCodePage(code);
    WriteVK50Cmd(cmd);  // the program starts without it too

    // The program's own name comes first on the command line. For example, LghQjd gives
    // "QxWall.exe From,VEXO".
    const std::wstring commandLine = extra ? program + L" " + *extra : program;
    SetCurrentDirectoryW(GetModuleParentFolder().c_str());
    if (!HostStartProcess((baseFolder + program).c_str(), commandLine.c_str(), nullptr))
        tell_error(0, kStartFailed);
    // "<work path>.out" is deleted after the start attempt, whether or not the start succeeded.
    DeleteFileW((workPath + L".out").c_str());
}

// QXXJ and QXMG: started from the module folder, which becomes the host's current folder.
void StartToolDirect(const std::wstring& relativePath)
{
    SetCurrentDirectoryW(g_strModulePath);
    // The command line is the relative path itself, for example "..\Sys\ToolBox\QxXuanJin.exe".
    HostStartProcess(g_strModulePath + relativePath.c_str(), relativePath.c_str(), nullptr);
}

}  // namespace

int LaunchCalcTool(const std::wstring& program, const std::wstring& code,
                   const std::optional<std::wstring>& folder, const std::optional<std::wstring>& extra)
{
    MarkPresenceBlock();
    std::wstring baseFolder = folder ? *folder : GetVK50Path();
    if (baseFolder.empty() || baseFolder.back() != L'\\')
        baseFolder += L'\\';
    if (folder)
        StartInFolder(baseFolder, program, code, extra);
    else
        OpenInMainProgram(baseFolder, code);
    return 1;
}

void RunCalcCommand(const wchar_t* command)
{
    // Passes neither a folder nor an extra, so every table command goes through the main design
    // program.
    if (const CalcRow* row = FindCalcByCommand(command))
        LaunchCalcTool(row->program, row->code, std::nullopt, std::nullopt);
}

void RunDemoCommand(const wchar_t* command)
{
    const DemoRow* row = FindRow(kDemoTable, command);
    if (!row)
        return;
    const std::wstring program = std::wstring(L"DM_") + row->code + L".EXE";
    HostStartProcess(g_strModulePath + L"Demo\\" + program.c_str(), program.c_str(), nullptr);
}

void LghQjd()
{
    // The folder is "<module folder>..\Sys\ToolBox\", so this takes the command-file path.
    LaunchCalcTool(L"QxWall.exe", L"QJD", (g_strModulePath + kToolFolder).GetString(), std::wstring(L"From,VEXO"));
}

void QxXj()
{
    StartToolDirect(std::wstring(kToolFolder) + L"QxXuanJin.exe");
}

void QxMg()
{
    StartToolDirect(std::wstring(kToolFolder) + L"QxMaoGu.exe");
}

void QxSsPro()
{
    // Unlike QxXj and QxMg, this leaves the current folder unchanged.
    HostStartProcess(g_strModulePath + kToolFolder + L"Secquery.exe", L"Secquery.exe", nullptr);
}
