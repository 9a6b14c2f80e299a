// Folder derivations from file names. Pure text functions: no Windows calls.
#pragma once

#include <string>

struct HostFileParts {
    std::wstring folder;  // up to and including the last backslash, or the whole name
    std::wstring name;    // text after the backslash, cut at its first "."; empty when no backslash
    bool found = false;   // a backslash was found
};

// Splits a program file name. The backslash is searched from the last character
// down to index 1, so a backslash in the first place never counts.
HostFileParts SplitHostFileName(const std::wstring& fileName);

// The folder of a file: up to and including the last backslash (searched down to
// index 1), or the whole name when there is none.
std::wstring FolderOfFile(const std::wstring& fileName);

// The parent of a folder that ends with a backslash: D:\A\Sys\ gives D:\A\.
// When no backslash is left above the folder, only the first character remains.
std::wstring ParentFolder(const std::wstring& folder);

// The main design program's folder from the registry value "Location": the
// value with a backslash appended, whether or not it already ends with one.
std::wstring FolderFromLocation(const std::wstring& location);

// The fallback beside the module folder: D:\A\Sys\ gives D:\A\Vks\; a folder at a
// drive root gives its first character only.
std::wstring SiblingVksFolder(const std::wstring& moduleFolder);
