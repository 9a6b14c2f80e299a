// Hand-off to the main design program: the command file, the presence block, the
// signal block of this host, and the command that starts the program.
#pragma once

#include "tools/handofflayout.h"

#include <string>

// Full name of this host's signal block; empty when it has none.
extern std::wstring g_strSigFileName;

// Writes the record as "~VK50_<nId>.CMD" in the temporary folder. 1 when written,
// 0 when the file cannot be opened.
int WriteVK50Cmd(const CVK50Cmd& cmd);
// Creates (or opens) "KorvathDizAv50" and marks it; it stays open while the module is loaded.
void MarkPresenceBlock();

// Sets every existing signal block's state to 0.
void SigFileResetAll();
// Takes the lowest free signal block for this host and marks it active. Called at load.
void SigFileRegister();
// Marks this host as the one the user works in: every other block 0, this one 1.
void SigFileSetActive();
// Gives the block up, so its number is free again. Called at unload.
void SigFileRelease();

// QXGJJS: starts the main design program, "VK50.exe 1".
void QxGjjs();
