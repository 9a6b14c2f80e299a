/*
 * Quotes text for embedding in LISP expressions built by the module.
 */
#include "core/lispquote.h"

std::wstring LispString(const std::wstring& text)
{
    std::wstring literal = L"\"";
    for (wchar_t c : text) {
        if (c == L'\\' || c == L'"')
            literal += L'\\';
        literal += c;
    }
    literal += L'"';
    return literal;
}

std::wstring DoubleBackslashes(const std::wstring& text)
{
    std::wstring result;
    for (wchar_t c : text) {
        result += c;
        if (c == L'\\')
            result += c;
    }
    return result;
}
