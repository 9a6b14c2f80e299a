// The toolbox's companion modules and its LISP package: the fixed set loaded at
// start-up with the support path, single load requests (also from other modules
// through qxappload), and "lispkit.vlx" loaded into every drawing that opens.
#pragma once

#include "core/helpers.h"

#include "platform/framework/cstring.h"

#include <windows.h>

#include <string>

// Classes of a companion file, by the text after the last "." of its name.
enum CompanionFileClass : int { kOtherFile = 0, kLispScript = 1, kHostApplication = 2 };

// Start-up: the font settings file, the support path and the companion modules, in their order.
void LoadCompanionModules();

// Makes the named companion ready before one of its commands is sent: after a drawing
// was opened, first the one-time initialisation commands; then a LISP script is
// loaded, a host application loaded unless the host lists it already. Always 1.
int LoadCompanion(const std::wstring& name);

// 1 when the host lists the file name among its loaded applications (case ignored),
// 0 when not, 2 when the host gives no list.
int IsArxLoaded(const std::wstring& name);

// The class of the path; fileName receives the text after its last backslash.
int ClassifyCompanionFile(const std::wstring& path, std::wstring& fileName);

// Drawing loaded: restarts both phases of the "lispkit.vlx" loader with the count at 0.
void StartLispkitLoader();
// Unload: neither phase may fire into an unloaded module.
void StopLispkitLoader();

// Timer 5555, 100 ms: sends the load expression until the host takes it (at most five times).
void CALLBACK OnLispkitLoadTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
// Timer 55555, 8000 ms: checks "IS_LISPKIT_LOAD" and sends again, at most four times.
void CALLBACK OnLispkitCheckTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

// For the toolbox's other modules: LoadCompanion with a name of the caller's.
extern "C" ZK_MODULE_API void qxappload(CString name);
