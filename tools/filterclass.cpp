#include "tools/filter.h"

namespace {

// The message numbers of the four kinds the filter acts on (Windows' values).
constexpr unsigned kNcLButtonDown = 0x00A1;
constexpr unsigned kCommand = 0x0111;
constexpr unsigned kSysCommand = 0x0112;
constexpr unsigned kLButtonDown = 0x0201;
constexpr uintptr_t kScRestore = 0xF120;

}  // namespace

FilterAction ClassifyMessage(unsigned message, uintptr_t wParam)
{
    switch (message) {
    case kCommand: return FilterAction::PullDownCommand;
    case kLButtonDown: return FilterAction::Activate;
    case kNcLButtonDown: return FilterAction::ActivateIfFrame;
    case kSysCommand: return wParam == kScRestore ? FilterAction::Activate : FilterAction::Pass;
    default: return FilterAction::Pass;
    }
}
