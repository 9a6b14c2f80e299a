#include "menus/supportpath.h"

namespace {

std::wstring WithoutTrailingBackslash(const std::wstring& folder)
{
    if (!folder.empty() && folder.back() == L'\\')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

bool FitsRead(const std::wstring& value)
{
    return value.size() < kSupportPathReadChars;
}

// Removes every non-overlapping occurrence, left to right.
std::wstring RemoveAll(const std::wstring& value, const std::wstring& what)
{
    std::wstring result;
    size_t from = 0;
    for (size_t at = value.find(what); at != std::wstring::npos; at = value.find(what, from)) {
        result.append(value, from, at - from);
        from = at + what.size();
    }
    result.append(value, from, std::wstring::npos);
    return result;
}

}  // namespace

std::optional<std::wstring> AddSupportPathEntry(const std::wstring& value, const std::wstring& folder)
{
    if (!FitsRead(value))
        return std::nullopt;
    const std::wstring entry = WithoutTrailingBackslash(folder) + L";";
    if (value.find(entry) != std::wstring::npos)
        return std::nullopt;
    std::wstring result = entry + value;
    if (result.size() >= kSupportPathWriteChars)
        return std::nullopt;
    return result;
}

std::optional<std::wstring> RemoveSupportPathEntry(const std::wstring& value, const std::wstring& folder)
{
    if (!FitsRead(value))
        return std::nullopt;
    const std::wstring trimmed = WithoutTrailingBackslash(folder);
    // An empty folder or prefix would match every entry (and never stop matching).
    if (trimmed.empty() || trimmed == L"*")
        return std::nullopt;
    if (trimmed.back() != L'*')
        return RemoveAll(value, trimmed + L";");

    const std::wstring prefix = trimmed.substr(0, trimmed.size() - 1);
    std::wstring result = value;
    for (size_t at = result.find(prefix); at != std::wstring::npos; at = result.find(prefix)) {
        const size_t semicolon = result.find(L';', at);
        const size_t end = semicolon == std::wstring::npos ? result.size() : semicolon + 1;
        result = RemoveAll(result, result.substr(at, end - at));
    }
    return result;
}
