// What the main design program's stand-in is asked to open, read from its arguments.
// Pure: no Windows header, so it is fuzzed natively.
#pragma once

#include "tools/calctable.h"

#include <span>
#include <string>
#include <string_view>

struct OpenRequest {
    enum Kind { None, UnknownCode, Calculation } kind = None;
    const CalcRow* row = nullptr;  // the calculation's row, for Calculation only
};

// The arguments after the program's own name: a request only when there is exactly one,
// "VKOPEN{<code>,NODATA}".
inline OpenRequest ReadOpenRequest(std::span<const std::wstring_view> arguments)
{
    const std::optional<std::wstring_view> code =
        arguments.size() == 1 ? ParseVkOpenArgument(arguments[0]) : std::nullopt;
    if (!code)
        return {};
    const CalcRow* row = FindCalcByCode(*code);
    return row ? OpenRequest{OpenRequest::Calculation, row} : OpenRequest{OpenRequest::UnknownCode, nullptr};
}

// The command line the calculation program is started with, made of the row's texts
// alone: "<program>" <code>.
inline std::wstring CalcCommandLine(const CalcRow& row)
{
    return L"\"" + std::wstring(row.program) + L"\" " + row.code;
}
