// Editing the support path. The input is the path value, a line break, the folder.
// Only whole elements are added or removed, nothing is ever cut, adding is undone by
// removing, and each edit done once is done for good.
#include "menus/supportpath.h"
#include "tests/fuzz/fuzzsupport.h"

#include <algorithm>

namespace {

// The elements of a value, each with the ";" that closes it (the last may lack one).
std::vector<std::wstring> Elements(const std::wstring& value)
{
    std::vector<std::wstring> elements;
    for (size_t start = 0; start < value.size();) {
        const size_t end = std::min(value.find(L';', start), value.size() - 1) + 1;
        elements.push_back(value.substr(start, end - start));
        start = end;
    }
    return elements;
}

std::wstring Trimmed(const std::wstring& folder)
{
    return folder.ends_with(L'\\') ? folder.substr(0, folder.size() - 1) : folder;
}

bool HasClosedElement(const std::wstring& value, const std::wstring& text)
{
    const auto elements = Elements(value);
    return std::find(elements.begin(), elements.end(), text + L";") != elements.end();
}

void CheckAdd(const std::wstring& value, const std::wstring& folder)
{
    const std::wstring trimmed = Trimmed(folder);
    const auto added = AddSupportPathEntry(value, folder);
    const bool refused = value.size() >= kSupportPathReadChars || trimmed.find(L';') != std::wstring::npos ||
                         HasClosedElement(value, trimmed) ||
                         trimmed.size() + 1 + value.size() >= kSupportPathWriteChars;
    ZK_REQUIRE(added.has_value() == !refused);
    if (!added)
        return;
    ZK_REQUIRE(*added == trimmed + L";" + value);
    ZK_REQUIRE(!AddSupportPathEntry(*added, folder));
    // Removing it again gives what removing gave before it was added.
    if (added->size() < kSupportPathReadChars && !trimmed.empty() && trimmed != L"*")
        ZK_REQUIRE(RemoveSupportPathEntry(*added, folder) == RemoveSupportPathEntry(value, folder));
}

void CheckRemove(const std::wstring& value, const std::wstring& folder)
{
    const std::wstring trimmed = Trimmed(folder);
    const auto removed = RemoveSupportPathEntry(value, folder);
    const bool refused = value.size() >= kSupportPathReadChars || trimmed.empty() || trimmed == L"*" ||
                         trimmed.find(L';') != std::wstring::npos;
    ZK_REQUIRE(removed.has_value() == !refused);
    if (!removed)
        return;
    const bool prefix = trimmed.ends_with(L'*');
    const std::wstring_view stem = std::wstring_view(trimmed).substr(0, trimmed.size() - (prefix ? 1 : 0));
    auto goes = [&](const std::wstring& element) {
        return prefix ? element.starts_with(stem) : element == trimmed + L";";
    };
    // The elements left are those of the value that do not match, in their order.
    std::vector<std::wstring> kept = Elements(value);
    std::erase_if(kept, goes);
    ZK_REQUIRE(Elements(*removed) == kept);
    ZK_REQUIRE(RemoveSupportPathEntry(*removed, folder) == removed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring input = zkfuzz::WideText(data, size);
    const size_t lineEnd = input.find(L'\n');
    const std::wstring value = input.substr(0, lineEnd);
    const std::wstring folder = lineEnd == std::wstring::npos ? std::wstring() : input.substr(lineEnd + 1);
    CheckAdd(value, folder);
    CheckRemove(value, folder);
    return 0;
}
