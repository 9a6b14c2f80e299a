/*
 * Reads C++ table initialisers as text instead of compiling them. BraceTokens splits one brace
 * list into open, close, comma, string and word tokens, skipping comments and joining adjacent
 * literals. TableRows then walks those tokens into rows of fields, resolving names through the map
 * that StringConstantsOf builds. CommandTableOf, ProgramStartedBy and DefinesOf instead match
 * regular expressions over lines or function text. Malformed text raises std::runtime_error.
 */
#include "helpdocs/gen/sourcetable.h"

#include <regex>
#include <stdexcept>

namespace {

enum class TokenKind { Open, Close, Comma, String, Word };

struct Token {
    TokenKind kind;
    std::string text;
};

// The text of the literal whose opening quote is at `pos`; `pos` ends after the closing one.
std::string ReadLiteral(std::string_view s, size_t& pos)
{
    std::string text;
    for (++pos; pos < s.size() && s[pos] != '"'; ++pos) {
        if (s[pos] != '\\') {
            text += s[pos];
            continue;
        }
        // A backslash as the last character ends the loop, and the check below then throws for
        // want of a closing quote.
        if (++pos == s.size()) break;
        switch (s[pos]) {
        // Only \n and \t are translated; any other escaped character is kept as itself, so "\x41"
        // gives "x41".
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        default: text += s[pos];  // \\ and \" and \'
        }
    }
    if (pos >= s.size()) throw std::runtime_error("unterminated string in a table");
    ++pos;
    return text;
}

// The tokens of the brace list that opens at `open`, up to its matching close.
std::vector<Token> BraceTokens(std::string_view s, size_t open)
{
    std::vector<Token> tokens;
    std::string word;
    const auto flushWord = [&] {
        if (!word.empty()) tokens.push_back({TokenKind::Word, word});
        word.clear();
    };
    int depth = 0;
    for (size_t pos = open; pos < s.size();) {
        const char c = s[pos];
        if (s.substr(pos, 2) == "//") {
            pos = s.find('\n', pos);
            if (pos == std::string_view::npos) break;
        } else if (s.substr(pos, 2) == "/*") {
            pos = s.find("*/", pos);
            if (pos == std::string_view::npos) break;
            pos += 2;
        } else if (c == '"' || (c == 'L' && word.empty() && pos + 1 < s.size() && s[pos + 1] == '"')) {
            flushWord();
            if (c == 'L') ++pos;
            std::string text = ReadLiteral(s, pos);
            if (!tokens.empty() && tokens.back().kind == TokenKind::String)
                tokens.back().text += text;  // adjacent literals join
            else
                tokens.push_back({TokenKind::String, std::move(text)});
        } else if (c == '{' || c == '}' || c == ',') {
            flushWord();
            tokens.push_back({c == '{' ? TokenKind::Open : c == '}' ? TokenKind::Close : TokenKind::Comma, {}});
            ++pos;
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            // Returning at depth 0 keeps the matching Close as the last token, which TableRows
            // relies on by stopping one short of the end.
            if (depth == 0) return tokens;
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            flushWord();
            ++pos;
        } else {
            word += c;
            ++pos;
        }
    }
    throw std::runtime_error("unbalanced braces in a table");
}

// A literal is a string field. A word naming a known constant becomes that constant's text, still
// marked as a string. Any other word is kept as written and marked not a string.
SourceField ScalarField(const Token& token, const StringConstants& constants)
{
    if (token.kind == TokenKind::String) return {token.text, {}, true};
    if (const auto it = constants.find(token.text); it != constants.end()) return {it->second, {}, true};
    return {token.text, {}, false};
}

// One field from `pos` (inside a row) up to the comma or brace that ends it.
SourceField ReadField(const std::vector<Token>& tokens, size_t& pos, const StringConstants& constants)
{
    if (tokens[pos].kind == TokenKind::Open) {
        SourceField list;
        for (++pos; pos < tokens.size() && tokens[pos].kind != TokenKind::Close; ++pos) {
            if (tokens[pos].kind != TokenKind::Comma) list.items.push_back(ScalarField(tokens[pos], constants).text);
        }
        ++pos;
        return list;
    }
    SourceField field = ScalarField(tokens[pos], constants);
    // A word made of several tokens (a call, a cast) is kept as written, joined by blanks.
    for (++pos; pos < tokens.size() && (tokens[pos].kind == TokenKind::Word || tokens[pos].kind == TokenKind::String);
         ++pos)
        field = {field.text + " " + tokens[pos].text, {}, false};
    return field;
}

}  // namespace

StringConstants StringConstantsOf(std::string_view source)
{
    // Group 2 keeps the literal's escapes; wrapping it in quotes lets ReadLiteral resolve them the
    // same way as in tables.
    static const std::regex definition(R"re(constexpr\s+wchar_t\s+(\w+)\s*\[\s*\]\s*=\s*L"((?:[^"\\]|\\.)*)"\s*;)re");
    StringConstants constants;
    const std::string text(source);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), definition); it != std::sregex_iterator(); ++it) {
        const std::string quoted = "\"" + (*it)[2].str() + "\"";
        size_t pos = 0;
        constants[(*it)[1].str()] = ReadLiteral(quoted, pos);
    }
    return constants;
}

std::vector<SourceRow> TableRows(std::string_view source, std::string_view name, const StringConstants& constants)
{
    // The name goes into the pattern unescaped, so it must be a plain identifier. The \b keeps it
    // from matching as the tail of a longer name, as "Table" would inside "kTable".
    const std::regex head("\\b" + std::string(name) + R"re(\s*\[\s*\]\s*=\s*\{)re");
    const std::string text(source);
    std::smatch match;
    if (!std::regex_search(text, match, head)) throw std::runtime_error("no table " + std::string(name));
    // The match ends on the "{", so position + length - 1 is the brace BraceTokens starts from.
    const std::vector<Token> tokens = BraceTokens(source, match.position(0) + match.length(0) - 1);

    std::vector<SourceRow> rows;
    // The first and last tokens are the outer braces, so only what lies between them is read as
    // rows.
    for (size_t pos = 1; pos + 1 < tokens.size();) {
        if (tokens[pos].kind == TokenKind::Comma) {
            ++pos;
            continue;
        }
        if (tokens[pos].kind != TokenKind::Open) throw std::runtime_error("a row of " + std::string(name) + " is no brace list");
        SourceRow row;
        for (++pos; pos < tokens.size() && tokens[pos].kind != TokenKind::Close;) {
            if (tokens[pos].kind == TokenKind::Comma) {
                ++pos;
                continue;
            }
            row.push_back(ReadField(tokens, pos, constants));
        }
        ++pos;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CommandEntry> CommandTableOf(std::string_view source)
{
    // Lines are scanned from the one after the table's head up to the first line starting with
    // "};". A line that is a comment sets the group for the rows after it.
    const size_t begin = source.find("kCommandTable[] = {");
    const size_t end = source.find("\n};", begin);
    if (begin == std::string_view::npos || end == std::string_view::npos)
        throw std::runtime_error("no command table");
    // {L"NAME", &Guarded<Handler>}, {L"NAME", &Handler} or ByName<Dispatch, L"NAME">()
    static const std::regex row(R"re(ByName<(\w+),\s*L"([A-Za-z0-9_]+)">|\{L"([A-Za-z0-9_]+)",\s*&(?:Guarded<)?(\w+))re");
    std::vector<CommandEntry> commands;
    std::string group;
    size_t lineStart = source.find('\n', begin) + 1;
    while (lineStart < end) {
        const size_t lineEnd = source.find('\n', lineStart);
        const std::string line(source.substr(lineStart, lineEnd - lineStart));
        lineStart = lineEnd + 1;
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos && line.compare(first, 2, "//") == 0) {
            group = line.substr(line.find_first_not_of("/ \t", first));
            continue;
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), row); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            // A ByName match fills groups 1 and 2 (the look-up and the name). A brace row fills
            // groups 3 and 4 (the name and the handler), with any Guarded< skipped.
            commands.push_back(m[2].matched ? CommandEntry{group, m[2].str(), m[1].str()}
                                            : CommandEntry{group, m[3].str(), m[4].str()});
        }
    }
    return commands;
}

std::string ProgramStartedBy(std::string_view source, const std::string& function)
{
    const std::string text(source);
    const size_t begin = text.find("void " + function + "()");
    if (begin == std::string::npos) return {};
    // The body ends at the first "}" that starts a line, so the search covers the function up to a
    // closing brace in column 0.
    const size_t end = text.find("\n}", begin);
    const std::string body = text.substr(begin, end - begin);
    static const std::regex program(R"re(L"([^"]+\.(?:exe|EXE))")re");
    std::smatch match;
    return std::regex_search(body, match, program) ? match[1].str() : std::string();
}

std::map<std::string, int> DefinesOf(std::string_view header)
{
    // For example, "#define IDB_X 201" gives IDB_X → 201; a later line with the same name replaces
    // it.
    static const std::regex define(R"re(#define\s+(\w+)\s+(\d+))re");
    std::map<std::string, int> defines;
    const std::string text(header);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), define); it != std::sregex_iterator(); ++it)
        defines[(*it)[1].str()] = std::stoi((*it)[2].str());
    return defines;
}
