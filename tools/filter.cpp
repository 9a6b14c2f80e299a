/*
 * Registers a window-message filter with the host and routes each message by ClassifyMessage.
 * Pull-down command ids run their entry's command, and clicks or a restore mark this host's signal
 * block active. The lambda given to RunGuarded returns false on every path except a pull-down
 * entry that ran, so the host keeps handling all other messages. The registration flag pairs
 * install and remove: a second install does nothing, and remove acts only after a successful
 * install.
 */
#include "tools/filter.h"

#include "core/boundary.h"
#include "core/senders.h"
#include "menus/menuitem.h"
#include "menus/pulldown.h"
#include "platform/host/arxhost.h"
#include "tools/handoff.h"

#include <windows.h>

namespace {

// 1 only between a successful registration and its removal.
int g_filterRegistered = 0;

// Runs the command of a pull-down entry; false when the id is none of them.
bool RunPullDownEntry(WPARAM wParam)
{
    const CMyMenuItem* item = FindPullDownItem(static_cast<UINT>(wParam));
    if (!item || item->command.IsEmpty())
        return false;
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* document = manager->curDocument();
    // The current document is locked while the entry's command text, with a trailing blank, is
    // sent. An id with no entry, or an entry with empty command text, is left to the host.
    manager->lockDocument(document);
    SendCommandString(item->command + L" ");
    manager->unlockDocument(document);
    return true;
}

bool HostFrameIsActive()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    return frame && frame->m_hWnd && GetActiveWindow() == frame->m_hWnd;
}

bool FilterMessage(MSG* msg)
{
    return RunGuarded(L"message filter", [msg] {
        switch (ClassifyMessage(msg->message, msg->wParam)) {
        case FilterAction::Pass: return false;
        case FilterAction::PullDownCommand: return RunPullDownEntry(msg->wParam);
        // A click in the non-client area counts only while the host frame is the active window. It
        // then falls through to Activate, which also returns false so the host still gets the
        // click.
        case FilterAction::ActivateIfFrame:
            if (!HostFrameIsActive())
                return false;
            [[fallthrough]];
        case FilterAction::Activate: SigFileSetActive(); return false;
        }
        return false;
    });
}

}  // namespace

void InstallMessageFilter()
{
    if (g_filterRegistered == 1)
        return;
    // On refusal the flag stays 0, so a later call tries again.
    if (acedRegisterFilterWinMsg(&FilterMessage))
        g_filterRegistered = 1;
    else
        acutPrintf(L"Can't register HookZoom\n");
}

void RemoveMessageFilter()
{
    if (g_filterRegistered != 1)
        return;
    acedRemoveFilterWinMsg(&FilterMessage);
    g_filterRegistered = 0;
}
