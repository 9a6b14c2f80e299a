#include "core/paths.h"

namespace {

// Index of the last backslash at index 1 or later, or 0 when there is none.
size_t LastBackslashFromOne(const std::wstring& text)
{
    for (size_t i = text.size(); i-- > 1;) {
        if (text[i] == L'\\')
            return i;
    }
    return 0;
}

// Drops the trailing backslash, then walks back to the next backslash, never
// looking at index 0. Returns the length kept including that backslash, or 0
// when there is none.
size_t ParentLength(const std::wstring& folder)
{
    for (size_t i = folder.size() < 2 ? 0 : folder.size() - 2; i >= 1; --i) {
        if (folder[i] == L'\\')
            return i + 1;
    }
    return 0;
}

// The walk's result when no backslash was found: only the first character.
std::wstring FirstCharacter(const std::wstring& folder)
{
    return folder.substr(0, folder.size() < 2 ? 0 : 1);
}

}  // namespace

HostFileParts SplitHostFileName(const std::wstring& fileName)
{
    const size_t slash = LastBackslashFromOne(fileName);
    if (slash == 0)
        return {fileName, L"", false};
    std::wstring name = fileName.substr(slash + 1);
    const size_t dot = name.find(L'.');
    if (dot != std::wstring::npos)
        name.resize(dot);
    return {fileName.substr(0, slash + 1), name, true};
}

std::wstring FolderOfFile(const std::wstring& fileName)
{
    const size_t slash = LastBackslashFromOne(fileName);
    return slash == 0 ? fileName : fileName.substr(0, slash + 1);
}

std::wstring ParentFolder(const std::wstring& folder)
{
    const size_t kept = ParentLength(folder);
    return kept ? folder.substr(0, kept) : FirstCharacter(folder);
}

std::wstring FolderFromLocation(const std::wstring& location)
{
    return location + L"\\";
}

std::wstring SiblingVksFolder(const std::wstring& moduleFolder)
{
    const size_t kept = ParentLength(moduleFolder);
    return kept ? moduleFolder.substr(0, kept) + L"Vks\\" : FirstCharacter(moduleFolder);
}
