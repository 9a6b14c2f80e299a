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
// "folder;". No value when nothing is to change: the entry is already present
// (case-sensitive), or the old or new value would not fit.
std::optional<std::wstring> AddSupportPathEntry(const std::wstring& value, const std::wstring& folder);

// The value without `folder` (one trailing backslash dropped). A folder ending
// in "*" is a prefix: every entry that begins with it goes, up to and including
// its ";". Otherwise every "folder;" goes; a last element without ";" stays.
// No value when the old value would not fit or the folder or prefix is empty.
std::optional<std::wstring> RemoveSupportPathEntry(const std::wstring& value, const std::wstring& folder);
