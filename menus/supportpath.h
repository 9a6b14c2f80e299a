// Editing the host's support search path ("ACAD"), a list of folders each
// followed by ";". Pure text functions, no Windows calls.
#pragma once

#include <optional>
#include <string>

// The path is read into this many characters (terminator included) and a new
// value may be this long; a value that does not fit is refused, never cut, so a
// support path is never written back shortened.
inline constexpr size_t kSupportPathReadChars = 5000;
inline constexpr size_t kSupportPathWriteChars = 6000;

// The value with `folder` (one trailing backslash dropped) put in front as
// "folder;". No value when nothing is to change: an element equal to the folder
// (case-sensitive) and closed by ";" is already there, the folder holds ";" (it
// cannot be one element), or the old or new value would not fit.
std::optional<std::wstring> AddSupportPathEntry(const std::wstring& value, const std::wstring& folder);

// The value without `folder` (one trailing backslash dropped); only whole
// elements go, each with its ";". A folder ending in "*" is a prefix: every
// element that begins with it goes. Otherwise every element equal to the folder
// and closed by ";" goes; a last element without ";" stays. No value when the old
// value would not fit, or the folder or prefix is empty or holds ";".
std::optional<std::wstring> RemoveSupportPathEntry(const std::wstring& value, const std::wstring& folder);
