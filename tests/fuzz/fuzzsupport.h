// What every fuzz target shares: the input as wide text, and a property check that
// stops the run with the failed condition, so libFuzzer keeps the input as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zkfuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "property failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

// UTF-8 as far as it is valid; any other byte stands for itself (as Latin-1), so every
// input is some text and hand-written seeds may hold Chinese.
inline std::wstring WideText(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i < size;) {
        const uint8_t lead = data[i];
        const size_t extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : 0;
        char32_t code = lead & (0x3F >> extra);
        bool valid = extra > 0 && i + extra < size;
        for (size_t k = 1; valid && k <= extra; ++k) {
            valid = (data[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (data[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
        valid = valid && !(extra == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) &&
                !(extra == 3 && (code < 0x10000 || code > 0x10FFFF));
        text += static_cast<wchar_t>(valid ? code : lead);
        i += valid ? extra + 1 : 1;
    }
    return text;
}

inline std::string_view ByteText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// The parts of a text between separators; n separators give n + 1 parts.
template <class Char>
std::vector<std::basic_string<Char>> Split(std::basic_string_view<Char> text, Char separator)
{
    std::vector<std::basic_string<Char>> parts;
    for (;;) {
        const size_t end = text.find(separator);
        parts.emplace_back(text.substr(0, end));
        if (end == std::basic_string_view<Char>::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

}  // namespace zkfuzz

// A property of the code under test; a failure is a finding, not a skipped input.
#define ZK_REQUIRE(condition) ((condition) ? void() : zkfuzz::Fail(#condition, __FILE__, __LINE__))
