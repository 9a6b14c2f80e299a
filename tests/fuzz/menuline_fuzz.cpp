// A menu definition line, as read with its line break. The record holds only text of
// the line's first kMenuLineLookedAt characters, and writing the record back as a
// plain line of its kind parses to the same record.
#include "menus/menuline.h"
#include "tests/fuzz/fuzzsupport.h"

#include <algorithm>

namespace {

bool operator==(const MenuLine& a, const MenuLine& b)
{
    return a.kind == b.kind && a.disabled == b.disabled && a.name == b.name && a.text == b.text &&
           a.command == b.command;
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// The line a menu file would hold for the record.
std::wstring Written(const MenuLine& r)
{
    switch (r.kind) {
    case kMenuGroup: return L"[" + r.text + L"]\n";
    case kMenuSubmenuStart: return L"[->" + r.text + L"]\n";
    case kMenuSubmenuEnd: return L"[<-" + r.text + L"]\n";
    case kMenuSeparator: return L"[--]\n";
    default:
        return r.name + L" [" + (r.kind == kMenuSubmenuLast ? L"<-" : L"") + (r.disabled ? L"~" : L"") + r.text +
               L"] " + r.command + L"\n";
    }
}

void CheckRecord(const MenuLine& r, const std::wstring& looked)
{
    ZK_REQUIRE(r.kind <= kMenuSubmenuEnd);
    ZK_REQUIRE(r.disabled == 0 || r.disabled == 1);
    ZK_REQUIRE(r.text.find(L']') == std::wstring::npos);
    ZK_REQUIRE(r.name.size() + r.text.size() + r.command.size() <= looked.size());
    ZK_REQUIRE(looked.find(r.text) != std::wstring::npos);
    ZK_REQUIRE(looked.find(r.command) != std::wstring::npos);
    const bool item = r.kind == kMenuCommand || r.kind == kMenuSubmenuLast;
    if (!item) {
        ZK_REQUIRE(looked[0] == L'[');
        ZK_REQUIRE(r.name.empty() && r.command.empty() && r.disabled == 0);
        return;
    }
    ZK_REQUIRE(looked.starts_with(r.name));
    ZK_REQUIRE(std::none_of(r.name.begin(), r.name.end(), IsBlank));
    ZK_REQUIRE(r.command.empty() || !IsBlank(r.command[0]));
    // The command runs to the line's end; its last character is taken as the line break.
    ZK_REQUIRE(std::wstring_view(looked).substr(0, looked.size() - 1).ends_with(r.command));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring line = zkfuzz::WideText(data, size);
    MenuLineCounts(line);
    const MenuLine record = ParseMenuLine(line);
    if (line.empty())
        return 0;
    const std::wstring looked = line.substr(0, kMenuLineLookedAt);
    CheckRecord(record, looked);

    // What lies beyond the characters looked at changes nothing.
    if (looked.size() == kMenuLineLookedAt) {
        ZK_REQUIRE(ParseMenuLine(looked + L"] x[y]~z\n") == record);
        ZK_REQUIRE(MenuLineCounts(looked + L"x") == MenuLineCounts(line));
    }

    const std::wstring written = Written(record);
    if (written.size() <= kMenuLineLookedAt)
        ZK_REQUIRE(ParseMenuLine(written) == record);
    return 0;
}
