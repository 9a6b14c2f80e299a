/*
 * Turns one menu-file line into a record. MenuLineCounts decides whether a line yields a record at
 * all. ParseMenuLine then cuts the line to kMenuLineLookedAt characters and sends it one of two
 * ways: lines starting with "[" are group, submenu or separator markers, and all other lines are
 * commands of the form name, bracketed caption, command.
 */
#include "menus/menuline.h"

namespace {

bool IsBlank(wchar_t c)
{
    // Only spaces and tabs end a name or come before a command; IsWhite adds the line-break
    // characters for the blank-line test.
    return c == L' ' || c == L'\t';
}

bool IsWhite(wchar_t c)
{
    return IsBlank(c) || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

bool StartsWith(const std::wstring& s, const wchar_t* prefix)
{
    return s.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

// Text from `from` up to, not including, the next "]"; to the end of the line
// (line break included) when there is none. `after` receives the position after the "]".
std::wstring UpToBracket(const std::wstring& line, size_t from, size_t& after)
{
    if (from >= line.size()) {
        after = line.size();
        return {};
    }
    const size_t close = line.find(L']', from);
    if (close == std::wstring::npos) {
        after = line.size();
        return line.substr(from);
    }
    after = close + 1;
    return line.substr(from, close - from);
}

void ParseBracketLine(MenuLine& record, const std::wstring& line)
{
    size_t after = 0;
    // Any other "[" line is a group. For example, "[->Walls]\n" opens a submenu captioned "Walls",
    // and a separator keeps empty text.
    if (StartsWith(line, L"[--")) {
        record.kind = kMenuSeparator;
    } else if (StartsWith(line, L"[->")) {
        record.kind = kMenuSubmenuStart;
        record.text = UpToBracket(line, 3, after);
    } else if (StartsWith(line, L"[<-")) {
        record.kind = kMenuSubmenuEnd;
        record.text = UpToBracket(line, 3, after);
    } else {
        record.kind = kMenuGroup;
        record.text = UpToBracket(line, 1, after);
    }
}

void ParseItemLine(MenuLine& record, const std::wstring& line)
{
    record.kind = kMenuCommand;
    size_t pos = 0;
    // A line with no blank is all name, line break included.
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    record.name = line.substr(0, pos);

    // One character after the name, then past the next "[".
    const size_t open = pos + 1 < line.size() ? line.find(L'[', pos + 1) : std::wstring::npos;
    // With no "[" after the name, the record keeps only its name.
    if (open == std::wstring::npos)
        return;

    size_t after = 0;
    record.text = UpToBracket(line, open + 1, after);
    // "<-" is tested before "~", so "[<-~Cut]" both closes the submenu and is disabled, while
    // "[~<-Cut]" keeps "<-" in its caption.
    if (StartsWith(record.text, L"<-")) {
        record.text.erase(0, 2);
        record.kind = kMenuSubmenuLast;
    }
    if (StartsWith(record.text, L"~")) {
        record.text.erase(0, 1);
        record.disabled = 1;
    }

    pos = after;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    // The reader keeps the line break; the last character is dropped as that break.
    if (line.size() - pos > 1)
        record.command = line.substr(pos, line.size() - pos - 1);
    // For "cut [Cut] NULLCMD\n", the command is the seven characters before the break.
    if (record.command == L"NULLCMD")
        record.disabled = 1;
}

}  // namespace

bool MenuLineCounts(const std::wstring& line)
{
    // The size includes the break, so "ab\n" yields no record.
    if (line.size() <= 3)
        return false;
    if (line[0] == L'#')
        return false;
    const size_t looked = line.size() < kMenuLineLookedAt ? line.size() : kMenuLineLookedAt;
    for (size_t i = 0; i < looked; ++i) {
        if (!IsWhite(line[i]))
            return true;
    }
    return false;
}

MenuLine ParseMenuLine(const std::wstring& line)
{
    MenuLine record;
    const std::wstring looked = line.substr(0, kMenuLineLookedAt);
    if (!looked.empty() && looked[0] == L'[')
        ParseBracketLine(record, looked);
    else
        ParseItemLine(record, looked);
    return record;
}
