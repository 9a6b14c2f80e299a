#include "menus/supportpath.h"

#include <algorithm>
#include <string_view>
#include <vector>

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

// One element of the path: its text, and its extent in the value with the ";" that
// closes it (the last element may lack one).
struct Element {
    std::wstring_view text;
    bool closed;
    size_t start, end;
};

std::vector<Element> Elements(const std::wstring& value)
{
    std::vector<Element> elements;
    for (size_t start = 0; start < value.size();) {
        const size_t semicolon = value.find(L';', start);
        const bool closed = semicolon != std::wstring::npos;
        const size_t textEnd = closed ? semicolon : value.size();
        const size_t end = closed ? semicolon + 1 : value.size();
        elements.push_back({std::wstring_view(value).substr(start, textEnd - start), closed, start, end});
        start = end;
    }
    return elements;
}

// The value without the elements `drop` picks, each taken out with its own ";".
template <class Drop>
std::wstring WithoutElements(const std::wstring& value, Drop drop)
{
    std::wstring result;
    for (const Element& e : Elements(value)) {
        if (!drop(e))
            result.append(value, e.start, e.end - e.start);
    }
    return result;
}

}  // namespace

std::optional<std::wstring> AddSupportPathEntry(const std::wstring& value, const std::wstring& folder)
{
    const std::wstring trimmed = WithoutTrailingBackslash(folder);
    // A folder holding ";" cannot be one element of the path.
    if (!FitsRead(value) || trimmed.find(L';') != std::wstring::npos)
        return std::nullopt;
    const auto elements = Elements(value);
    if (std::any_of(elements.begin(), elements.end(), [&](const Element& e) { return e.closed && e.text == trimmed; }))
        return std::nullopt;
    std::wstring result = trimmed + L";" + value;
    if (result.size() >= kSupportPathWriteChars)
        return std::nullopt;
    return result;
}

std::optional<std::wstring> RemoveSupportPathEntry(const std::wstring& value, const std::wstring& folder)
{
    const std::wstring trimmed = WithoutTrailingBackslash(folder);
    // An empty folder or prefix would match every element; one holding ";" matches none.
    if (!FitsRead(value) || trimmed.empty() || trimmed == L"*" || trimmed.find(L';') != std::wstring::npos)
        return std::nullopt;
    if (trimmed.back() != L'*')
        return WithoutElements(value, [&](const Element& e) { return e.closed && e.text == trimmed; });

    const std::wstring_view prefix = std::wstring_view(trimmed).substr(0, trimmed.size() - 1);
    return WithoutElements(value, [&](const Element& e) { return e.text.starts_with(prefix); });
}
