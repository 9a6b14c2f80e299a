/*
 * Decides whether a style name can be typed as one prompt answer, and builds the refusal line for
 * a name that cannot. The line shows the name through Shown, which masks control characters and
 * cuts long names.
 */
#include "scalebar/stylename.h"

#include <algorithm>

namespace {

constexpr size_t kShownNameLength = 64;

// C0, DEL, C1, and the Unicode line and paragraph separators.
bool IsControl(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::wstring Shown(const std::wstring& name)
{
    std::wstring shown = name.substr(0, kShownNameLength);
    std::replace_if(shown.begin(), shown.end(), IsControl, L'?');
    if (name.size() > kShownNameLength) {
        // Cutting at 64 can leave a lone high surrogate at the end. It is dropped so that the
        // ellipsis does not follow half a character.
        if (shown.back() >= 0xD800 && shown.back() <= 0xDBFF)
            shown.pop_back();  // half a character
        shown += L'…';
    }
    return shown;
}

}  // namespace

bool IsPlainCommandAnswer(const std::wstring& name)
{
    if (name.empty() || name[0] == L'(' || name[0] == L'!')
        return false;
    return std::none_of(name.begin(), name.end(), [](wchar_t c) { return c == L' ' || IsControl(c); });
}

std::wstring StyleRefusalLine(StyleKind kind, const std::wstring& name)
{
    const wchar_t* what = kind == StyleKind::Dimension ? L"标注样式" : L"文字样式";
    return L"\n" + std::wstring(what) + L"“" + Shown(name) + L"”的名称无法作为命令行输入，不能从比例条设为当前。\n";
}
