// The calculation programs, the toolbox's small tools and the demonstration films:
// the commands that start them.
#pragma once

#include <optional>
#include <string>

// Starts a calculation. Without a folder the main design program opens it by its
// code through the host's STARTAPP; with one, the program in that folder is started
// directly with the command file written for it. Returns 1 in every case.
int LaunchCalcTool(const std::wstring& program, const std::wstring& code,
                   const std::optional<std::wstring>& folder, const std::optional<std::wstring>& extra);

// A code-only launcher command of the launcher table, by command name.
void RunCalcCommand(const wchar_t* command);
// A demonstration command of the demonstration table, by command name.
void RunDemoCommand(const wchar_t* command);

// LGH_QJD: the wall tool, started from the tool folder with the command file.
void LghQjd();
// QXXJ, QXMG, QXSSPRO: tools started directly.
void QxXj();
void QxMg();
void QxSsPro();
