/*
 * Converts between wide strings and UTF-8 by hand, one unit or sequence at a time. Also escapes
 * text for HTML, reads and writes whole files (throwing on failure), and joins strings with a
 * separator.
 */
#include "helpdocs/gen/text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::string Utf8(std::wstring_view text)
{
    std::string out;
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // U+00E9 (below 0x800) gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring Wide(std::string_view utf8)
{
    std::wstring out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // extra counts continuation bytes from the lead's high bits; a stray continuation byte
        // (10xxxxxx) or a lead of 0xF8 and above gives -1.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence that would run past the end yields U+FFFD for its lead byte, and decoding
        // resumes at the next byte.
        if (extra < 0 || i + extra >= utf8.size()) {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        // 0x3F >> extra keeps the lead's payload bits (5, 4 or 3); 0xC3 0xA9 gives (3 << 6) | 0x29
        // = 0xE9.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}

std::string Escape(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string Join(const std::vector<std::string>& parts, const std::string& glue)
{
    std::string out;
    // Glue goes before a part only once out is non-empty: {"A","B"} with " › " gives "A › B", and
    // empty leading parts add no glue.
    for (const std::string& part : parts) out += (out.empty() ? "" : glue) + part;
    return out;
}
