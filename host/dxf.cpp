// The ASCII DXF reader: HEADER for $DIMSTYLE and $TEXTSTYLE, TABLES for the DIMSTYLE
// and STYLE tables; everything else is passed over.
#include "host/dxf.h"

#include <cwctype>

namespace zkhost {

namespace {

// iswspace also removes the '\r' left by CRLF line ends.
std::wstring Trim(const std::wstring& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::iswspace(s[a])) ++a;
    while (b > a && std::iswspace(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Accepts an optional minus sign and at most six characters in all, so the value stays between
// -99999 and 999999 and cannot overflow; for example " -3 " gives -3.
bool ParseCode(const std::wstring& s, int& code)
{
    std::wstring t = Trim(s);
    if (t.empty() || t.size() > 6) return false;
    size_t i = t[0] == L'-' ? 1 : 0;
    // A lone "-" is no number.
    if (i == t.size()) return false;
    code = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < L'0' || t[i] > L'9') return false;
        code = code * 10 + (t[i] - L'0');
    }
    if (t[0] == L'-') code = -code;
    return true;
}

}  // namespace

DrawingStyles DefaultStyles()
{
    DrawingStyles styles;
    styles.dimStyles = {L"ISO-25", L"Standard"};
    styles.textStyles = {{L"Standard", false}};
    styles.dimStyle = L"ISO-25";
    styles.textStyle = L"Standard";
    return styles;
}

std::optional<DrawingStyles> ReadDxfStyles(const std::wstring& text)
{
    // Lines are split at '\n' only; the parser reads them in pairs, a group code and then a value.
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The result starts empty, not from DefaultStyles, so a file with no header leaves dimStyle
    // and textStyle empty.
    DrawingStyles styles;
    enum class Entry { None, DimStyle, Style } entry = Entry::None;
    std::wstring section, table, headerVariable;
    bool expectSectionName = false, expectTableName = false, sawEof = false;
    for (size_t i = 0; i < lines.size() && !sawEof; i += 2) {
        if (i + 1 >= lines.size()) {
            if (Trim(lines[i]).empty()) break;  // a final line end
            return std::nullopt;
        }
        int code = 0;
        if (!ParseCode(lines[i], code)) return std::nullopt;
        std::wstring value = lines[i + 1];
        // The value's trailing '\r' is dropped for CRLF files; code lines rely on Trim instead.
        if (!value.empty() && value.back() == L'\r') value.pop_back();
        const std::wstring word = Trim(value);
        // Group 0 starts a new object, so the current entry ends. A STYLE entry pushes an empty
        // TextStyle, which a later group 2 names.
        if (code == 0) {
            entry = Entry::None;
            if (word == L"SECTION") expectSectionName = true;
            else if (word == L"ENDSEC") section.clear();
            else if (word == L"TABLE") expectTableName = true;
            else if (word == L"ENDTAB") table.clear();
            else if (word == L"EOF") sawEof = true;
            else if (section == L"TABLES" && table == L"DIMSTYLE" && word == L"DIMSTYLE") entry = Entry::DimStyle;
            else if (section == L"TABLES" && table == L"STYLE" && word == L"STYLE") {
                entry = Entry::Style;
                styles.textStyles.push_back({});
            }
            continue;
        }
        // SECTION and TABLE are followed by their name in group 2, so that group is taken as the
        // name before any other rule sees it.
        if (code == 2 && expectSectionName) {
            section = word;
            expectSectionName = false;
            continue;
        }
        if (code == 2 && expectTableName) {
            table = word;
            expectTableName = false;
            continue;
        }
        // In HEADER, group 9 names a variable and the groups after it hold its value: "9 /
        // $DIMSTYLE" followed by "2 / ISO-25" sets dimStyle to ISO-25.
        if (section == L"HEADER") {
            if (code == 9) headerVariable = word;
            else if (code == 2 && headerVariable == L"$DIMSTYLE") styles.dimStyle = word;
            else if (code == 7 && headerVariable == L"$TEXTSTYLE") styles.textStyle = word;
            continue;
        }
        // DIMSTYLE entries with empty names are dropped; repeated names are kept.
        if (entry == Entry::DimStyle && code == 2 && !word.empty()) styles.dimStyles.push_back(word);
        if (entry == Entry::Style && code == 2) styles.textStyles.back().name = word;
        if (entry == Entry::Style && code == 70) {
            int flags = 0;
            // An unreadable group 70 leaves shapeFile false.
            if (ParseCode(word, flags)) styles.textStyles.back().shapeFile = (flags & 1) != 0;
        }
    }
    // Styles already read are discarded when the file never reached EOF.
    if (!sawEof) return std::nullopt;
    // A STYLE entry without a name (the unnamed shape entries of a drawing) is no style.
    std::erase_if(styles.textStyles, [](const TextStyle& s) { return s.name.empty(); });
    return styles;
}

}  // namespace zkhost
