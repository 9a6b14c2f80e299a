// The hidden owner window of the module's bars: commands a bar does not handle
// itself end here instead of reaching the host's frame.
#pragma once

#include "platform/framework/wfx.h"

#include <memory>

class CTBHandler : public CWnd {
protected:
    // Every command counts as handled; none is acted on.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// A handler as an invisible, minimised child of the frame (id 1); null when the window
// cannot be created.
std::unique_ptr<CTBHandler> CreateTBHandler(CWnd* frame);
