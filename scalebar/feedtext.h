// The text the scale bar types into the host's command line, built from the scale
// record alone (no Windows here, so it is unit-tested natively).
#pragma once

#include "scalebar/bilidata.h"

#include <string>

struct FeedText {
    std::wstring text;     // what is fed; empty when nothing may be
    std::wstring caption;  // the feed button's: the text, or why there is none
};

// The feed text of the record's mode, the lengths scaled by nBaseBiLi / nCurBiLi in
// single precision: "%.2f" (with a blank when auto-enter is on), "@%.2f,%.2f " or
// "@%.2f<%.2f " (the angle unscaled). No "inf" or "nan" may reach the command line:
// when the factor is not finite (a scale of 0 set from outside) or a number to print
// is not (a huge length times k overflows single precision), the text is empty and
// the caption says why.
FeedText BuildCmdText(const CBiLiData& data);

// What is fed while the host runs the commands `cmdNames` (its CMDNAMES): during an
// array command one trailing blank is dropped, since it would end the command's prompt.
std::wstring TextForCommandLine(const std::wstring& feedText, const std::wstring& cmdNames);

// The common values offered for a length cell holding `value` when the table is filled.
const wchar_t* CommonValueList(float value);
inline constexpr wchar_t kAngleList[] = L"0,30,45,60,90,120,135,150,180,210,225,240,270,300,315,330";
