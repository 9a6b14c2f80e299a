// The scale bar's feed text. The input's first line holds the scale record's values in
// the order base, current scale, mode, length, Δy, angle, auto-enter (missing ones keep
// their defaults); the second line is the host's CMDNAMES. Whatever the values, no "inf"
// or "nan" reaches the command line, the text fits the buffer it is formatted in and has
// its mode's form, its numbers are the scaled lengths to two decimals, and finite values
// with finite products always give a text.
#include "scalebar/feedtext.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cmath>
#include <cwctype>
#include <optional>
#include <sstream>

namespace {

constexpr size_t kFormatBuffer = 128;  // the text is formatted into wchar_t[128]

// The text to feed, if BuildCmdText gives one; the button's caption is never empty.
std::optional<std::wstring> BuiltText(const CBiLiData& data)
{
    const FeedText built = BuildCmdText(data);
    ZK_REQUIRE(!built.caption.empty() && (built.text.empty() || built.caption == built.text));
    return built.text.empty() ? std::nullopt : std::optional(built.text);
}

CBiLiData ReadRecord(const std::string& line)
{
    CBiLiData data;
    std::istringstream in(line);
    std::string word;
    int* integers[] = {&data.nBaseBiLi, &data.nCurBiLi, &data.nInputMode};
    float* reals[] = {&data.fLength, &data.fDeltaY, &data.fAngle};
    for (int field = 0; field < 7 && in >> word; ++field) {
        if (field < 3)
            *integers[field] = static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
        else if (field < 6)
            *reals[field - 3] = std::strtof(word.c_str(), nullptr);
        else
            data.bAutoEnter = static_cast<int>(std::strtol(word.c_str(), nullptr, 10));
    }
    return data;
}

// A number as "%.2f" writes it; `rest` receives what follows.
bool ReadNumber(std::wstring_view text, double& value, std::wstring_view& rest)
{
    size_t i = text.starts_with(L'-') ? 1 : 0;
    const size_t digits = i;
    while (i < text.size() && std::iswdigit(text[i]))
        ++i;
    if (i == digits || i + 3 > text.size() || text[i] != L'.' || !std::iswdigit(text[i + 1]) ||
        !std::iswdigit(text[i + 2]))
        return false;
    value = std::wcstod(std::wstring(text.substr(0, i + 3)).c_str(), nullptr);
    rest = text.substr(i + 3);
    return true;
}

// The printed number is the exact product to two decimals; the products are formed in
// single precision, hence the relative slack.
bool Near(double printed, double exact)
{
    return std::fabs(printed - exact) <= 0.005 + std::fabs(exact) * 1e-6;
}

void CheckText(const CBiLiData& data, const std::wstring& text)
{
    ZK_REQUIRE(text.size() < kFormatBuffer);
    std::wstring lower = text;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(c));
    ZK_REQUIRE(lower.find(L"inf") == std::wstring::npos && lower.find(L"nan") == std::wstring::npos);

    const double k = static_cast<double>(data.nBaseBiLi) / data.nCurBiLi;
    std::wstring_view rest = text;
    double first = 0, second = 0;
    if (data.nInputMode == 0) {
        ZK_REQUIRE(ReadNumber(rest, first, rest));
        ZK_REQUIRE(rest == (data.bAutoEnter ? L" " : L""));
        ZK_REQUIRE(Near(first, data.fLength * k));
        return;
    }
    const wchar_t separator = data.nInputMode == 1 ? L',' : L'<';
    ZK_REQUIRE(rest.starts_with(L'@'));
    ZK_REQUIRE(ReadNumber(rest.substr(1), first, rest));
    ZK_REQUIRE(rest.starts_with(separator));
    ZK_REQUIRE(ReadNumber(rest.substr(1), second, rest));
    ZK_REQUIRE(rest == L" ");
    ZK_REQUIRE(Near(first, data.fLength * k));
    ZK_REQUIRE(Near(second, data.nInputMode == 1 ? data.fDeltaY * k : data.fAngle));
}

// Finite values whose single-precision products are finite always give a text.
bool Feedable(const CBiLiData& data)
{
    const float k = static_cast<float>(data.nBaseBiLi) / static_cast<float>(data.nCurBiLi);
    const float second = data.nInputMode == 0 ? 0.0f : data.nInputMode == 1 ? data.fDeltaY * k : data.fAngle;
    return std::isfinite(k) && std::isfinite(data.fLength * k) && std::isfinite(second);
}

void CheckArrayRule(const std::wstring& text, const std::wstring& cmdNames)
{
    std::wstring upper = cmdNames;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    const bool array = upper.find(L"ARRAY") != std::wstring::npos;
    const std::wstring fed = TextForCommandLine(text, cmdNames);
    if (array && text.ends_with(L' '))
        ZK_REQUIRE(fed + L" " == text);
    else
        ZK_REQUIRE(fed == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = zkfuzz::ByteText(data, size);
    const size_t lineEnd = input.find('\n');
    const CBiLiData record = ReadRecord(std::string(input.substr(0, lineEnd)));
    const std::wstring cmdNames =
        lineEnd == std::string_view::npos ? std::wstring() : zkfuzz::WideText(data + lineEnd + 1, size - lineEnd - 1);

    ZK_REQUIRE(CommonValueList(record.fLength) != nullptr);
    const std::optional<std::wstring> text = BuiltText(record);
    if (!text) {
        ZK_REQUIRE(!Feedable(record));
        return 0;
    }
    CheckText(record, *text);
    CheckArrayRule(*text, cmdNames);
    return 0;
}
