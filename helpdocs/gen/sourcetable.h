// Constant tables read from the module's C++ sources: the tables that live beside Windows
// code, so that a build-machine program cannot compile them in, are read from their
// initialisers instead, and the pages say what the module does, not a copy of it.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct SourceField {
    std::string text;                // a string (escapes resolved, UTF-8) or the token as written
    std::vector<std::string> items;  // a nested brace list: its fields' texts
    bool isString = false;
};
using SourceRow = std::vector<SourceField>;
using StringConstants = std::map<std::string, std::string>;

// `constexpr wchar_t kName[] = L"text";` (also `inline constexpr`) of a source.
StringConstants StringConstantsOf(std::string_view source);

// The rows of the braced initialiser `name[] = { {...}, ... };`. A field that names a
// string constant becomes its text. Throws when the table is missing or malformed.
std::vector<SourceRow> TableRows(std::string_view source, std::string_view name,
                                 const StringConstants& constants = {});

// The command table: each name in registration order under the comment that heads its group.
struct CommandEntry {
    std::string group;
    std::string name;
    std::string handler;  // the function it runs, or the table look-up it goes through
};
std::vector<CommandEntry> CommandTableOf(std::string_view source);

// The first string literal naming an ".exe" in the body of `void function()`; empty when none.
std::string ProgramStartedBy(std::string_view source, const std::string& function);

// `#define NAME number` lines of a resource header.
std::map<std::string, int> DefinesOf(std::string_view header);
