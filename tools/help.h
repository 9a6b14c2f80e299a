// Help and document commands: the manuals and design codes in <root>\Hlp\, the
// maker's online manual, Windows accessories, the office programs and the About box.
#pragma once

#include <string>

// The maker's online manual page (also the scale bar's online-page button).
inline constexpr wchar_t kOnlineManualUrl[] = L"https://help.zembrika.example/manual/";

// Runs the help command of that name from the help table; an unknown name does nothing.
void RunHelpCommand(const wchar_t* command);
// Opens a compiled-help file or topic ("file.chm" or "file.chm::/topic.htm"); "qxhelp" uses it.
void OpenCompiledHelp(const std::wstring& file);
// A program path taken from outside input as a command line of its own: quoted, so that
// a folder with a blank cannot start another program. Empty when it cannot be quoted.
std::wstring QuotedProgram(const std::wstring& path);

// A_VEXO: the About box, a modal dialog of the module's resources.
void ShowAboutBox();
