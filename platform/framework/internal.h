// What the framework's own files share; not part of the interface.
#pragma once

#include "platform/framework/wfx.h"

#include <map>
#include <memory>

namespace wfx {

HINSTANCE FrameworkInstance();  // wfx.dll itself: the owner of its window classes

// Temporary wrappers handed out by FromHandle; cleared at idle time, per thread.
struct TempMaps {
    std::map<HMENU, std::unique_ptr<CMenu>> menus;
    std::map<HWND, std::unique_ptr<CWnd>> windows;
};
TempMaps& ThisThreadTemps();
void DropThisThreadTemps();
// The command-update pass of every frame (CFrameWnd::UpdateControlBars).
void UpdateFrames();

}  // namespace wfx
