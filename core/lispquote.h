// Text the module embeds in what it hands to the host's LISP. Pure text
// functions: no Windows calls.
#pragma once

#include <string>

// The text as a LISP string literal, quotes included. Every backslash and every
// double quote is escaped, so whatever the text holds (a folder such as D:\tools\,
// a name with a quote) it stays one string and can add no expression.
std::wstring LispString(const std::wstring& text);

// The text with every backslash written twice: the form in which the screen-menu
// module takes its file paths.
std::wstring DoubleBackslashes(const std::wstring& text);
