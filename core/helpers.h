// Small helpers shared by the whole module; the first three are exported for
// the toolbox's other modules.
#pragma once

#include <cstddef>

#ifndef ZK_MODULE_API
#ifdef ZEMBRIKA_BUILD
#define ZK_MODULE_API __declspec(dllexport)
#else
#define ZK_MODULE_API __declspec(dllimport)
#endif
#endif

// Shows the text in a message box with an OK button; the code is not used.
ZK_MODULE_API void tell_error(int code, const wchar_t* text);
// Error reports of the menu builder and others: this module drops them.
ZK_MODULE_API void tell_error1(int code, const wchar_t* format, ...);
// 1 when the file opens for reading, else 0 (folders and unreadable files give 0).
ZK_MODULE_API int if_file_exist(const wchar_t* path);

// Reads a text system variable into the caller's buffer of `capacity` characters.
// Returns 5100, or 0 leaving the buffer untouched when the variable is not text
// or the value and its terminator do not fit.
int GetVarString(const wchar_t* name, wchar_t* buffer, size_t capacity);
