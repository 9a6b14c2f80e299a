// The folders the module works with and the work folder it guarantees.
#pragma once

#include <string>

void InitHostAndModulePaths();  // g_strHostPath, g_strHostName, g_strModulePath, G_strExePath
void EnsureWorkFolder();        // the "CurWorkPath" folder exists (default C:\QxWork\)
std::wstring GetVK50Path();     // the main design program's folder, with trailing backslash
std::wstring GetModuleParentFolder();
void WriteFontPathIni();        // the host's font and support folders for the drawing modules
int GetCurToolBarShow();
void SetCurToolBarShow(int value);
