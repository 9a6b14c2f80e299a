#include "menus/menuindex.h"

#include <windows.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr size_t kUtf16Units = 0x10000;

// CompareStringOrdinal ignoring case compares UTF-16 units one by one through the system's
// upper-case table. All units sorted once with that very function, each run of equal units
// named by its first, give a fold that holds equal exactly what the function holds equal,
// without a second case table that might differ from it (a few milliseconds, once).
const std::vector<wchar_t>& CaseClasses()
{
    static const std::vector<wchar_t> classes = [] {
        auto less = [](wchar_t a, wchar_t b) { return CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_LESS_THAN; };
        std::vector<wchar_t> units(kUtf16Units);
        std::iota(units.begin(), units.end(), wchar_t{0});
        std::sort(units.begin(), units.end(), less);
        std::vector<wchar_t> result(kUtf16Units);
        wchar_t name = units.front();
        for (size_t i = 0; i < units.size(); ++i) {
            if (i > 0 && less(units[i - 1], units[i]))
                name = units[i];
            result[units[i]] = name;
        }
        return result;
    }();
    return classes;
}

std::wstring FoldCase(std::wstring text)
{
    const std::vector<wchar_t>& classes = CaseClasses();
    for (wchar_t& c : text)
        c = classes[c];
    return text;
}

}  // namespace

MenuIdIndex::MenuIdIndex(const CMyMenuItemList& list)
{
    m_byId.reserve(static_cast<size_t>(list.GetSize()));
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CMyMenuItem* item = list.GetAt(i);
        if (item->id != 0)
            m_byId.emplace(item->id, item);  // keeps the first
    }
}

CMyMenuItem* MenuIdIndex::Find(UINT id) const
{
    const auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
}

MenuCaptionIndex::MenuCaptionIndex(const CMyMenuItemList& list)
{
    m_byCaption.reserve(static_cast<size_t>(list.GetSize()));
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        m_byCaption.emplace(FoldCase(list.GetAt(i)->text.GetString()), list.GetAt(i));  // keeps the first
}

const CMyMenuItem* MenuCaptionIndex::Find(const std::wstring& caption) const
{
    const auto found = m_byCaption.find(FoldCase(caption));
    return found == m_byCaption.end() ? nullptr : found->second;
}
