// Text helpers of the help generator: the tables hold wide strings, the pages are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string Utf8(std::wstring_view text);
std::wstring Wide(std::string_view utf8);  // an invalid byte becomes U+FFFD

// Text as HTML character data or attribute value.
std::string Escape(std::string_view text);

// A whole file's bytes; throws when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

std::string Join(const std::vector<std::string>& parts, const std::string& glue = "、");
