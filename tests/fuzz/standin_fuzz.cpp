// The main design program's stand-in and its arguments (one a line of the input). It
// opens a calculation only for exactly one argument that is the launchers' own form of
// a table code, and the program it starts and the command line it gives are the row's
// texts alone, never the argument's.
#include "companions/programs/openrequest.h"
#include "tests/fuzz/fuzzsupport.h"

#include <algorithm>

namespace {

bool PlainCommandLine(const std::wstring& line)
{
    return std::count(line.begin(), line.end(), L'"') == 2 && std::all_of(line.begin(), line.end(), [](wchar_t c) {
               return IsAsciiLetterOrDigit(c) || c == L'"' || c == L' ' || c == L'.';
           });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto lines = zkfuzz::Split<wchar_t>(zkfuzz::WideText(data, size), L'\n');
    const std::vector<std::wstring_view> arguments(lines.begin(), size ? lines.end() : lines.begin());
    const OpenRequest request = ReadOpenRequest(arguments);
    switch (request.kind) {
    case OpenRequest::Calculation:
        ZK_REQUIRE(arguments.size() == 1 && request.row != nullptr);
        ZK_REQUIRE(arguments[0] == VkOpenArgument(request.row->code));
        ZK_REQUIRE(FindCalcByCode(request.row->code) == request.row);
        ZK_REQUIRE(PlainCommandLine(CalcCommandLine(*request.row)));
        break;
    case OpenRequest::UnknownCode: {
        ZK_REQUIRE(arguments.size() == 1 && request.row == nullptr);
        const auto code = ParseVkOpenArgument(arguments[0]);
        ZK_REQUIRE(code && !FindCalcByCode(*code) && VkOpenArgument(*code) == arguments[0]);
        break;
    }
    default:
        ZK_REQUIRE(request.row == nullptr);
        // Nothing a launcher writes is passed over.
        if (arguments.size() == 1)
            ZK_REQUIRE(std::none_of(std::begin(kCalcTable), std::end(kCalcTable),
                                    [&](const CalcRow& row) { return arguments[0] == VkOpenArgument(row.code); }));
    }
    return 0;
}
