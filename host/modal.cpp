// Modal dialogs of modules: the host runs their loops. Interactively a dialog gets its
// messages as the main loop gives them, through the message filters. A scripted host
// hands the dialog to the test's next handler or to the running script, and closes it
// as Escape does when neither has anything more for it.
#include "host/internal.h"

namespace zkhost {

namespace {

void InteractiveModalLoop(CDialog& dialog)
{
    MSG msg;
    while (dialog.ContinueModal() && Current()) {
        const BOOL got = WaitForMessage(msg);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the main loop, once the dialog is gone
            return;
        }
        if (got == -1) return;
        DispatchOne(msg, dialog.m_hWnd);
    }
}

void ScriptedModalLoop(CDialog& dialog)
{
    CString caption;
    dialog.GetWindowText(caption);
    const std::wstring title = caption.GetString();
    hostctl::Pump();
    if (Current() && !H().dialogHandlers.empty()) {
        auto handler = std::move(H().dialogHandlers.front());
        H().dialogHandlers.pop_front();
        handler(dialog.m_hWnd);
        hostctl::Pump();
    } else {
        RunScriptInDialog(dialog);
    }
    const bool byHost = dialog.ContinueModal();
    if (byHost) {
        // What Escape does: the dialog hears its Cancel button.
        ::SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        hostctl::Pump();
    }
    if (Current())
        H().dialogs.push_back(title + L" -> " + std::to_wstring(dialog.ModalResult()) + (byHost ? L" (Esc)" : L""));
}

}  // namespace

void InstallModalLoop(bool scripted)
{
    AfxSetModalLoop(scripted ? &ScriptedModalLoop : &InteractiveModalLoop);
}

}  // namespace zkhost
