// The module's pull-down menus in the host's menu bar, kept there by timer 3333;
// the host menu group "vexo" (timer 4444 and the menu-switching commands); the
// module's host profile; folders in the host's support path.
#pragma once

#include <windows.h>

#include <string>

class CMyMenuItem;

// Copies a host profile to "qxHT" and makes it current.
void CreateModuleProfile();
// Appends the records of "..\Cfg\QxJGMainmnu0.mnu" to the pull-down record list; 1, or 0 without the file.
int ReadPullDownRecords();
// Puts the pull-downs into the host's menu bar when "QX工具" is missing there.
void InstallPullDown();
// Takes the pull-downs out of the host's menu bar and empties the record list.
void RemovePullDown();
// The first pull-down record with that command id, or null: how chosen entries find their command.
const CMyMenuItem* FindPullDownItem(UINT id);

// Puts the folder in front of the host's support path, unless it is there already.
void AddSupportPathFolder(const std::wstring& folder);
// Takes the folder (or, ending in "*", every folder under that prefix) out of the support path.
void RemoveSupportPathFolder(const std::wstring& folder);

// Timer 3333 on the host's main window: installs the pull-downs again.
void CALLBACK OnPullDownTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
// Timer 4444 on the host's main window: reloads the menu group "vexo", then stops itself.
void CALLBACK OnMenuGroupTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

// Commands QXMAINMNU, QXHTGJ and QXZDHT.
void QxMainMnu();
void QxHtgj();
void QxZdht();
