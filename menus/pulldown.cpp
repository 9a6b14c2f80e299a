#include "menus/pulldown.h"

#include "core/boundary.h"
#include "core/files.h"
#include "core/lispquote.h"
#include "core/modulestate.h"
#include "core/senders.h"
#include "core/settings.h"
#include "menus/menuindex.h"
#include "menus/menuitem.h"
#include "menus/supportpath.h"
#include "platform/host/seam.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr wchar_t kToolsCaption[] = L"QX工具";  // the pull-down whose presence means "installed"
constexpr int kFewestHostMenus = 5;              // fewer entries: the host shows its no-drawing menu bar
constexpr DWORD kMenuLoadPauseMs = 500;
constexpr int kMenuGroupTries = 10;              // the eleventh failure stops the timer
constexpr wchar_t kSupportPathEnv[] = L"ACAD";
// Wide enough for any environment value, so a long path is seen whole and refused, not cut.
constexpr size_t kEnvReadChars = 32768;
constexpr wchar_t kProfileName[] = L"qxHT";

CMyMenuItemList g_pullDownItems;
// The records by the ids of the last build; emptied with the list.
MenuIdIndex g_pullDownIds;
std::unique_ptr<CMenu> g_pullDownMenu;
// The popups of g_pullDownMenu that went into the host's menu bar: how the module
// knows its own entries when the file lacks "QX工具", and takes out all of them.
std::vector<HMENU> g_appendedPopups;
BOOL g_bSavedAutoMenuEnable = TRUE;
bool g_bAutoMenuSwitchedOff = false;  // the saved flag is the host's own, not our FALSE
int g_nMenuGroupTries = 0;

std::wstring CfgPath(const wchar_t* name)
{
    return (g_strModulePath + L"..\\Cfg\\" + name).GetString();
}

// The first menu-bar entry whose caption equals the text exactly, or -1.
int FindMenuCaption(const CMenu& bar, const std::wstring& caption)
{
    const int count = bar.GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        CString text;
        bar.GetMenuString(static_cast<UINT>(pos), text, MF_BYPOSITION);
        if (!text.IsEmpty() && text == caption.c_str())
            return pos;
    }
    return -1;
}

bool HasToolsCaption(const CMenu& bar)
{
    const int count = bar.GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        CString text;
        bar.GetMenuString(static_cast<UINT>(pos), text, MF_BYPOSITION);
        if (CompareStringOrdinal(text, -1, kToolsCaption, -1, TRUE) == CSTR_EQUAL)
            return true;
    }
    return false;
}

bool IsAppendedPopup(HMENU popup)
{
    return popup && std::find(g_appendedPopups.begin(), g_appendedPopups.end(), popup) != g_appendedPopups.end();
}

bool HoldsAppendedPopup(const CMenu& bar)
{
    const int count = bar.GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        if (IsAppendedPopup(::GetSubMenu(bar.m_hMenu, pos)))
            return true;
    }
    return false;
}

// Takes out, without destroying, the first entry captioned like each record, then
// whatever the module appended that is still there.
void RemoveModuleEntries(CFrameWnd& frame, CMenu& bar)
{
    for (INT_PTR i = 0; i < g_pullDownItems.GetSize(); ++i) {
        const int pos = FindMenuCaption(bar, g_pullDownItems.GetAt(i)->text.GetString());
        if (pos >= 0)
            bar.RemoveMenu(static_cast<UINT>(pos), MF_BYPOSITION);
    }
    for (int pos = bar.GetMenuItemCount() - 1; pos >= 0; --pos) {
        if (IsAppendedPopup(::GetSubMenu(bar.m_hMenu, pos)))
            bar.RemoveMenu(static_cast<UINT>(pos), MF_BYPOSITION);
    }
    frame.DrawMenuBar();
}

CMenu* FrameMenuBar(CFrameWnd& frame)
{
    CMenu* bar = frame.GetMenu();
    return bar && bar->m_hMenu ? bar : nullptr;
}

// The submenus of the first group of the built menu go to the end of the host's bar.
void AppendFirstGroupPopups(CMenu& bar, const CMenu& built)
{
    CMenu* group = built.GetSubMenu(0);
    if (!group)
        return;
    const int count = group->GetMenuItemCount();
    for (int pos = 0; pos < count; ++pos) {
        CMenu* popup = group->GetSubMenu(pos);
        if (!popup)
            continue;
        CString caption;
        group->GetMenuString(static_cast<UINT>(pos), caption, MF_BYPOSITION);
        if (bar.AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup->m_hMenu), caption))
            g_appendedPopups.push_back(popup->m_hMenu);
    }
}

void DestroyPullDownMenu()
{
    g_pullDownMenu.reset();
    g_appendedPopups.clear();
}

void DeleteCompiledMenuGroup()
{
    for (const wchar_t* name : {L"vexo.mnr", L"vexo.mnc", L"vexo.cui"})
        DeleteFileW(g_strModulePath + name);
}

void UnloadMenuGroup()
{
    acedCommand(RTSTR, L"_menuunload", RTSTR, L"vexo", RTNONE);
    DeleteCompiledMenuGroup();
}

void LoadMenuGroup()
{
    const std::wstring source = CfgPath(L"Vexo.mns");
    SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL);
    const wchar_t* from = ReadIniInt(IniKey::CurScrMenuType) != 0 ? L"Vexo.m" : L"Vexo.m0";
    ReplaceFileWith(CfgPath(from), source);
    HostPause(kMenuLoadPauseMs);
    const std::wstring loadPath = CfgPath(L"vexo.mns");
    acedCommand(RTSTR, L"_menuload", RTSTR, loadPath.c_str(), RTNONE);
}

void ReloadMenuGroup()
{
    UnloadMenuGroup();
    LoadMenuGroup();
}

bool SendToCurrentDocument(const std::wstring& text)
{
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* document = manager ? manager->curDocument() : nullptr;
    if (!document)
        return false;
    return manager->sendStringToExecute(document, text.c_str(), true, false, true) == Acad::eOk;
}

void MenuGroupTick(HWND hwnd, UINT_PTR id)
{
    DeleteCompiledMenuGroup();
    HWND main = adsw_acadMainWnd();
    SetForegroundWindow(main);
    SetFocus(main);
    SendToCurrentDocument(L"(command \"_menuunload\" \"VEXO\") ");
    HostPause(kMenuLoadPauseMs);
    const std::wstring load = L"(if (not(menugroup \"vexo\")) (command \"_menuload\" " +
                              LispString((g_strModulePath + L"..\\Cfg\\vexo.mns").GetString()) + L")) ";
    if (!SendToCurrentDocument(load)) {
        if (g_nMenuGroupTries++ == kMenuGroupTries)
            HostKillTimer(hwnd, id);
        return;
    }
    HostKillTimer(hwnd, id);
    if (ReadIniInt(IniKey::CfgCurScrMenuType) == 1)
        WriteIniString(IniKey::CfgCurScrMenuType, L"0");
    SendCommandString(L"showblbar ");
    ReloadMenuGroup();
}

std::wstring ReadSupportPath(bool& ok)
{
    std::vector<wchar_t> buffer(kEnvReadChars, L'\0');
    ok = acedGetEnv(kSupportPathEnv, buffer.data(), buffer.size()) == RTNORM;
    buffer.back() = L'\0';
    return ok ? std::wstring(buffer.data()) : std::wstring();
}

}  // namespace

void CreateModuleProfile()
{
    AcApProfileManager* profiles = acProfileManagerPtr();
    if (!profiles)
        return;
    std::vector<std::wstring> names;
    profiles->ProfileListNames(names);
    if (names.empty())
        return;
    std::wstring source = names.front();
    for (const std::wstring& name : names) {
        if (name.find(L"<<") != std::wstring::npos) {
            source = name;
            break;
        }
    }
    profiles->ProfileCopy(kProfileName, source.c_str(), L"");
    profiles->ProfileSetCurrent(kProfileName);
}

int ReadPullDownRecords()
{
    return ReadMenuFile(CfgPath(L"QxJGMainmnu0.mnu"), g_pullDownItems, kMainMenuLineChars);
}

void InstallPullDown()
{
    AcApDocManager* manager = acDocManagerPtr();
    if (!manager || manager->documentCount() == 0)
        return;
    CMDIFrameWnd* frame = acedGetAcadFrame();
    CMenu* bar = frame ? FrameMenuBar(*frame) : nullptr;
    if (!bar)
        return;
    if (bar->GetMenuItemCount() < kFewestHostMenus) {
        RemoveModuleEntries(*frame, *bar);
        return;
    }
    // Our own popups count as installed too, so a file without "QX工具" is appended once per bar.
    if (HasToolsCaption(*bar) || HoldsAppendedPopup(*bar))
        return;

    DestroyPullDownMenu();
    g_pullDownMenu = BuildMenu(g_pullDownItems);
    g_pullDownIds = MenuIdIndex(g_pullDownItems);
    if (!g_pullDownMenu)
        return;
    // The host's frame knows none of our ids and would grey every entry. A second
    // installation must not save our own FALSE over the host's setting.
    if (!g_bAutoMenuSwitchedOff) {
        g_bSavedAutoMenuEnable = frame->m_bAutoMenuEnable;
        g_bAutoMenuSwitchedOff = true;
    }
    frame->m_bAutoMenuEnable = FALSE;
    AppendFirstGroupPopups(*bar, *g_pullDownMenu);
    frame->DrawMenuBar();
}

void RemovePullDown()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    // Entries go before the menu is destroyed: the bar must not keep popups that are gone.
    if (CMenu* bar = frame ? FrameMenuBar(*frame) : nullptr)
        RemoveModuleEntries(*frame, *bar);
    DestroyPullDownMenu();
    if (!frame)
        return;
    if (g_bAutoMenuSwitchedOff)
        frame->m_bAutoMenuEnable = g_bSavedAutoMenuEnable;
    g_bAutoMenuSwitchedOff = false;
    g_pullDownIds = MenuIdIndex();
    g_pullDownItems.DeleteAll();
}

const CMyMenuItem* FindPullDownItem(UINT id)
{
    return g_pullDownIds.Find(id);
}

void AddSupportPathFolder(const std::wstring& folder)
{
    bool read = false;
    // A path that cannot be read whole is left alone: a value built from nothing would replace it.
    const std::wstring value = ReadSupportPath(read);
    if (!read)
        return;
    if (const auto changed = AddSupportPathEntry(value, folder))
        acedSetEnv(kSupportPathEnv, changed->c_str());
}

void RemoveSupportPathFolder(const std::wstring& folder)
{
    bool read = false;
    const std::wstring value = ReadSupportPath(read);
    if (!read)
        return;
    if (const auto changed = RemoveSupportPathEntry(value, folder))
        acedSetEnv(kSupportPathEnv, changed->c_str());
}

void CALLBACK OnPullDownTimer(HWND, UINT, UINT_PTR, DWORD)
{
    RunGuarded(L"timer 3333", [] { InstallPullDown(); });
}

void CALLBACK OnMenuGroupTimer(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    RunGuarded(L"timer 4444", [&] { MenuGroupTick(hwnd, id); });
}

void QxMainMnu()
{
    InstallPullDown();
}

void QxHtgj()
{
    acedCommand(RTSTR, L"qxmnu", RTNONE);
    WriteIniString(IniKey::CfgCurScrMenuType, L"0");
    acedCommand(RTSTR, L"qxmnu", RTNONE);
    acutPrintf(L"\n==菜单切换到【工具集】==\n");
    RemovePullDown();
    ReadPullDownRecords();
    ReloadMenuGroup();
}

void QxZdht()
{
    WriteIniString(IniKey::CfgCurScrMenuType, L"0");
    ReloadMenuGroup();
    acutPrintf(L"\n【自动绘图】目前只支持AutoCAD2000～2006\n");
}
