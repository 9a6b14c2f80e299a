// What a test must be able to control: timers and pauses, message boxes,
// popup menus, process starts, shell opens, HTML help and hot keys. Interactive hosts run
// these for real; a scripted host runs timers on its virtual clock, records
// every call and answers message boxes itself. Modal dialogs of the framework run in the
// loop the host installs (AfxSetModalLoop), so a script can answer them too.
#pragma once

#include "arxhost.h"

// Window timer on hwnd; the callback is called with hwnd, WM_TIMER, id and the tick count.
ARXHOST_API UINT_PTR HostSetTimer(HWND hwnd, UINT_PTR id, UINT periodMs, TIMERPROC callback);
ARXHOST_API BOOL HostKillTimer(HWND hwnd, UINT_PTR id);
// A pause inside a handler (Sleep); advances the virtual clock when scripted.
ARXHOST_API void HostPause(DWORD ms);
// Modal message box; scripted hosts record it and answer it with the answer a script
// gave for it, or else its default button.
ARXHOST_API int HostMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
// Popup menu at a screen point (TrackPopupMenu without TPM_RETURNCMD): `owner` gets the
// menu's messages and, once an entry is chosen, its WM_COMMAND. A scripted host opens it
// without showing it (the owner updates and draws every entry), keeps it open and leaves
// the choice to the script.
ARXHOST_API BOOL HostTrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner);
// CreateProcessW with the given command line and working folder; returns TRUE when started.
ARXHOST_API BOOL HostStartProcess(const wchar_t* application, const wchar_t* commandLine,
                                  const wchar_t* workFolder);
// ShellExecuteW with the "open" verb; returns the ShellExecute result value.
ARXHOST_API INT_PTR HostShellOpen(HWND owner, const wchar_t* file, const wchar_t* parameters,
                                  const wchar_t* folder, int show);
ARXHOST_API HWND HostHtmlHelp(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data);
ARXHOST_API BOOL HostRegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
ARXHOST_API BOOL HostUnregisterHotKey(HWND hwnd, int id);
