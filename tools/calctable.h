// The calculations the main design program opens by code: which command asks for which
// code, and which calculation program the code stands for. One table, read by the
// launchers (launch.cpp), by the main design program's stand-in, which starts the
// program of the code it is given, and by the build, which links a stand-in for each
// program file named here. Pure data and text: no Windows header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct CalcRow {
    const wchar_t* command;
    const wchar_t* code;     // tells the main design program which calculation to open
    const wchar_t* program;  // the calculation program's file, beside the main design program
};

// companions/programs/CMakeLists.txt reads the program files from these lines: keep one
// row a line, in this form.
inline constexpr CalcRow kCalcTable[] = {
    {L"LGH_ZXDJ", L"DJ", L"QxXJDJ.exe"},
    {L"LGH_GXTJ", L"GTJ", L"QxWJTJ.exe"},
    {L"LGH_KZTJ", L"KTJ", L"QxKZTJ.exe"},
    {L"LGH_LJM", L"LJM", L"QxLiangJM.exe"},
    {L"LGH_LXL", L"LXL", L"QxLianXL.exe"},
    {L"LGH_BLT", L"BLT", L"QxBLT.exe"},
    {L"LGH_NIUT", L"NIUT", L"QxNiuTui.exe"},
    {L"LGH_ZJM", L"ZJM", L"QxZhuJM.exe"},
    {L"LGH_GLQL", L"GL", L"QxGuoLiang.exe"},
    {L"LGH_TL", L"TL", L"QxTiaoLiang.exe"},
    {L"LGH_XTB", L"XTB", L"QxXuanTiaoBan.exe"},
    {L"LGH_QL", L"QL", L"QxQiangLiang.exe"},
    {L"LGH_YYLZL", L"YZX", L"QxYYL.exe"},
    {L"LGH_LMQZL", L"QZLV", L"QxQuZheLiang.exe"},
    {L"LGH_DJCZ", L"CZL", L"QxCZL.exe"},
    {L"LGH_DJCJ", L"CJ", L"QxCJ.exe"},
    {L"LGH_GHB", L"GHB", L"QxGaoHouBi.exe"},
    {L"LGH_JY", L"JY", L"QxJuYa.exe"},
    {L"LGH_ZCT", L"ZCT", L"QxZCT.exe"},
    {L"LGJGYW", L"YW", L"QxGJG.exe"},
    {L"LGJGJMQD", L"RY", L"QxGJG.exe"},
    {L"LGJGHF", L"HF", L"QxGJG.exe"},
    {L"LGJGMD", L"MD", L"QxGJG.exe"},
    {L"LGJGLS", L"LS", L"QxGJG.exe"},
    {L"LGJGMCLS", L"MLS", L"QxGJG.exe"},
    {L"LGJGCYLS", L"CLS", L"QxGJG.exe"},
    {L"LGJGMS", L"MS", L"QxGJG.exe"},
    {L"LGJGLXL", L"GLX", L"QxGJG.exe"},
    {L"LGH_JXB", L"BAN", L"QxJuXingBan.exe"},
    {L"LGH_LF", L"LF", L"QxLF.exe"},
    {L"LGH_ND", L"ND", L"QxND.exe"},
};

// The main design program's file, in the folder "Location" names.
inline constexpr wchar_t kMainProgram[] = L"VK50.EXE";

constexpr const CalcRow* FindCalcByCommand(std::wstring_view command)
{
    for (const CalcRow& row : kCalcTable)
        if (command == row.command) return &row;
    return nullptr;
}

constexpr const CalcRow* FindCalcByCode(std::wstring_view code)
{
    for (const CalcRow& row : kCalcTable)
        if (code == row.code) return &row;
    return nullptr;
}

// ---- The main design program's argument ------------------------------------------
// "VKOPEN{<code>,NODATA}": open the calculation of that code with no data file.

inline constexpr std::wstring_view kVkOpenPrefix = L"VKOPEN{";
inline constexpr std::wstring_view kVkOpenSuffix = L",NODATA}";

inline std::wstring VkOpenArgument(std::wstring_view code)
{
    return std::wstring(kVkOpenPrefix) + std::wstring(code) + std::wstring(kVkOpenSuffix);
}

constexpr bool IsAsciiLetterOrDigit(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
}

// The code of an argument of exactly that form: the prefix and the suffix as written,
// between them one or more ASCII letters and digits, nothing before or after. Anything
// else is no request to open a calculation.
constexpr std::optional<std::wstring_view> ParseVkOpenArgument(std::wstring_view argument)
{
    if (argument.size() <= kVkOpenPrefix.size() + kVkOpenSuffix.size() || !argument.starts_with(kVkOpenPrefix) ||
        !argument.ends_with(kVkOpenSuffix))
        return std::nullopt;
    const std::wstring_view code =
        argument.substr(kVkOpenPrefix.size(), argument.size() - kVkOpenPrefix.size() - kVkOpenSuffix.size());
    for (wchar_t c : code)
        if (!IsAsciiLetterOrDigit(c)) return std::nullopt;
    return code;
}

// ---- What the table guarantees ---------------------------------------------------

namespace calctable_detail {

constexpr bool CommandsAndCodesUnique()
{
    for (const CalcRow& a : kCalcTable) {
        if (FindCalcByCommand(a.command) != &a || FindCalcByCode(a.code) != &a) return false;
    }
    return true;
}

// Each code is one the argument's parser takes, so every row can be opened.
constexpr bool CodesParse()
{
    for (const CalcRow& row : kCalcTable) {
        const std::wstring_view code = row.code;
        if (code.empty()) return false;
        for (wchar_t c : code)
            if (!IsAsciiLetterOrDigit(c)) return false;
    }
    return true;
}

// A program is a plain file name ending in ".exe": the main program's stand-in starts it
// from its own folder and nowhere else.
constexpr bool ProgramsArePlainFileNames()
{
    for (const CalcRow& row : kCalcTable) {
        const std::wstring_view program = row.program;
        if (!program.ends_with(L".exe") || program.size() == 4) return false;
        for (wchar_t c : program.substr(0, program.size() - 4))
            if (!IsAsciiLetterOrDigit(c)) return false;
    }
    return true;
}

}  // namespace calctable_detail

static_assert(calctable_detail::CommandsAndCodesUnique(), "a command or a code appears twice in kCalcTable");
static_assert(calctable_detail::CodesParse(), "a code of kCalcTable is not ASCII letters and digits");
static_assert(calctable_detail::ProgramsArePlainFileNames(), "a program of kCalcTable is not a plain .exe name");
