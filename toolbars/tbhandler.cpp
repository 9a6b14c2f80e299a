/*
 * Makes the hidden child window that owns the bars and reports each of their commands as handled.
 */
#include "toolbars/tbhandler.h"

namespace {

constexpr UINT kHandlerId = 1;

}  // namespace

BOOL CTBHandler::OnCommand(WPARAM, LPARAM)
{
    return TRUE;
}

std::unique_ptr<CTBHandler> CreateTBHandler(CWnd* frame)
{
    auto handler = std::make_unique<CTBHandler>();
    if (!handler->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_MINIMIZE, RECT{0, 0, 10, 10}, frame, kHandlerId))
        return nullptr;
    return handler;
}
