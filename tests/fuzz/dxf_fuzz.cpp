// The host's DXF styles reader. Styles read have names, trimmed; a drawing written from
// them reads back the same; and line ends of either kind read alike.
#include "host/dxf.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cwctype>

namespace {

using zkhost::DrawingStyles;
using zkhost::ReadDxfStyles;

// Two read results match when both are empty, or when their dim-style lists, current style names
// and each text style's name and shape-file flag agree in order.
bool Same(const std::optional<DrawingStyles>& x, const std::optional<DrawingStyles>& y)
{
    // An empty result matches only another empty result.
    if (!x || !y)
        return !x && !y;
    const DrawingStyles &a = *x, &b = *y;
    if (a.dimStyles != b.dimStyles || a.dimStyle != b.dimStyle || a.textStyle != b.textStyle ||
        a.textStyles.size() != b.textStyles.size())
        return false;
    for (size_t k = 0; k < a.textStyles.size(); ++k) {
        if (a.textStyles[k].name != b.textStyles[k].name || a.textStyles[k].shapeFile != b.textStyles[k].shapeFile)
            return false;
    }
    return true;
}

bool Trimmed(const std::wstring& name)
{
    // An empty name passes, so an unset current style is allowed; otherwise neither end may be
    // whitespace.
    return name.empty() || (!std::iswspace(name.front()) && !std::iswspace(name.back()));
}

bool IsName(const std::wstring& name)
{
    // A line feed inside a name would split its group value once written.
    return !name.empty() && Trimmed(name) && name.find(L'\n') == std::wstring::npos;
}

// The drawing a writer of ASCII DXF would make of the styles.
std::wstring Written(const DrawingStyles& styles)
{
    // Group 9 marks each header variable; code 2 carries the current dim style, 7 the text style.
    std::wstring dxf = L"0\nSECTION\n2\nHEADER\n9\n$DIMSTYLE\n2\n" + styles.dimStyle + L"\n9\n$TEXTSTYLE\n7\n" +
                       styles.textStyle + L"\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nDIMSTYLE\n";
    for (const std::wstring& name : styles.dimStyles)
        dxf += L"0\nDIMSTYLE\n2\n" + name + L"\n";
    dxf += L"0\nENDTAB\n0\nTABLE\n2\nSTYLE\n";
    for (const zkhost::TextStyle& style : styles.textStyles)
        dxf += L"0\nSTYLE\n2\n" + style.name + L"\n70\n" + (style.shapeFile ? L"1" : L"0") + L"\n";
    return dxf + L"0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
}

std::wstring WithCrLf(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text)
        out += c == L'\n' ? L"\r\n" : std::wstring(1, c);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zkfuzz::WideText(data, size);
    const auto styles = ReadDxfStyles(text);
    // Checked before the empty case, so a reader that accepts only one kind of line end is caught
    // too.
    ZK_REQUIRE(Same(ReadDxfStyles(WithCrLf(text)), styles));
    if (!styles)
        return 0;
    for (const std::wstring& name : styles->dimStyles)
        ZK_REQUIRE(IsName(name));
    for (const zkhost::TextStyle& style : styles->textStyles)
        ZK_REQUIRE(IsName(style.name));
    ZK_REQUIRE(Trimmed(styles->dimStyle) && Trimmed(styles->textStyle));
    // Writing the read styles and reading them again must give the same styles.
    ZK_REQUIRE(Same(ReadDxfStyles(Written(*styles)), styles));
    return 0;
}
