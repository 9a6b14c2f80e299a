/*
 * Builds the command-line text from the scale record, trims it while an array command runs, and
 * picks the common-value list a length cell offers. BuildCmdText scales the record's lengths by
 * nBaseBiLi / nCurBiLi and prints them in the format of the input mode. TextForCommandLine works
 * on a finished feed text. CommonValueList reads only the value it is given.
 */
#include "scalebar/feedtext.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

// A product beyond single precision: nothing is fed until the value is changed.
constexpr wchar_t kTooLargeCaption[] = L"换算值超出范围";

// Upper bounds of the common-value lists, each list taking the values up to its bound.
struct ValueListRow {
    float upTo;
    const wchar_t* list;
};
constexpr ValueListRow kValueLists[] = {
    {2.0f, L"0.1 ,0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 5.0"},
    {100.0f, L"0,2,5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,85,90,95,100,200"},
    {1000.0f, L"0,100,120,150,200,240,250,300,350,370,400,450,500,550,600,650,700,750,800,850,900,950,1000,2000"},
};
constexpr wchar_t kLargeValueList[] =
    L"0,1000,1500,2000,2500,3000,3500,4000,4500,5000,5500,6000,6500,7000,7500,8000,8500,9000,9500,10000";

std::wstring Format(const wchar_t* format, double a, double b = 0.0)
{
    wchar_t buffer[128];
    // swprintf reports a negative count when the output does not fit 128 characters, and then the
    // result is empty rather than cut. Single-value formats ignore the extra b argument.
    const int n = std::swprintf(buffer, std::size(buffer), format, a, b);
    return n < 0 ? std::wstring() : std::wstring(buffer, static_cast<size_t>(n));
}

}  // namespace

FeedText BuildCmdText(const CBiLiData& data)
{
    // The division is in float, so a scale of 0 gives inf, or nan if the base is 0 too, with no
    // trap; the isfinite check turns that into an empty text. With base 100 and current 50, k is
    // 2.
    const float k = static_cast<float>(data.nBaseBiLi) / static_cast<float>(data.nCurBiLi);
    if (!std::isfinite(k))
        return {L"", L"比例1:" + std::to_wstring(data.nCurBiLi) + L"无效"};
    const float length = data.fLength * k;
    const float second = data.nInputMode == 1 ? data.fDeltaY * k : data.fAngle;  // unused in mode 0
    // Mode 0 never prints the second value, so a bad angle or Δy there must not block the length.
    if (!std::isfinite(length) || (data.nInputMode != 0 && !std::isfinite(second)))
        return {L"", kTooLargeCaption};
    std::wstring text;
    switch (data.nInputMode) {
    // With fLength 12.5 and k 2 this gives "25.00", or "25.00 " when auto-enter is on.
    case 0: text = Format(data.bAutoEnter ? L"%.2f " : L"%.2f", length); break;
    case 1: text = Format(L"@%.2f,%.2f ", length, second); break;
    default: text = Format(L"@%.2f<%.2f ", length, second); break;
    }
    return {text, text};
}

std::wstring TextForCommandLine(const std::wstring& feedText, const std::wstring& cmdNames)
{
    std::wstring upper = cmdNames;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    // The command names are compared in upper case, so "arrayrect" also matches. Only a single
    // trailing blank is removed.
    if (upper.find(L"ARRAY") != std::wstring::npos && !feedText.empty() && feedText.back() == L' ')
        return feedText.substr(0, feedText.size() - 1);
    return feedText;
}

const wchar_t* CommonValueList(float value)
{
    for (const ValueListRow& row : kValueLists) {
        if (value <= row.upTo)
            return row.list;
    }
    return kLargeValueList;
}
