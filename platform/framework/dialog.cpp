// Dialogs made from templates of the resource chain, modeless or modal.
#include "platform/framework/wfx.h"

namespace {

// Waits for each next message; the dialog manager turns the dialog's keys into commands.
void FrameworkModalLoop(CDialog& dialog)
{
    MSG msg;
    while (dialog.ContinueModal()) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
            return;
        }
        if (got == -1)
            return;
        if (!::IsDialogMessageW(dialog.m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

AFX_MODAL_LOOP g_modalLoop = nullptr;

// The frame object of a window, or null (no window, or not a frame's).
CFrameWnd* FrameOf(HWND window)
{
    return window && ::IsWindow(window) ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

}  // namespace

void AfxSetModalLoop(AFX_MODAL_LOOP loop)
{
    g_modalLoop = loop;
}

// Attaches the object when the dialog manager announces the controls, so that
// OnInitDialog already runs with the object's own message handling.
INT_PTR CALLBACK CDialog::DialogProc(HWND h, UINT msg, WPARAM, LPARAM l)
{
    if (msg != WM_INITDIALOG)
        return FALSE;
    auto* dialog = reinterpret_cast<CDialog*>(l);
    if (!dialog->SubclassWindow(h))
        return FALSE;
    return dialog->OnInitDialog();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd)
        return FALSE;
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    LPCWSTR name = MAKEINTRESOURCEW(templateId);
    HINSTANCE inst = AfxFindResourceHandle(name, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    HWND h = ::CreateDialogParamW(inst, name, parent ? parent->m_hWnd : nullptr, &DialogProc,
                                  reinterpret_cast<LPARAM>(this));
    return h != nullptr && m_hWnd == h;
}

INT_PTR CDialog::DoModal()
{
    CWnd* parent = m_pParentWnd;
    if (!Create(m_nIDTemplate, parent))
        return -1;
    m_bContinueModal = TRUE;
    m_nModalResult = IDCANCEL;
    HWND owner = parent ? parent->m_hWnd : nullptr;
    // The frame the owner belongs to: its floating bars are disabled with it.
    const HWND frameWnd = owner ? ::GetAncestor(owner, GA_ROOTOWNER) : nullptr;
    if (CFrameWnd* frame = FrameOf(frameWnd))
        frame->BeginModalState();
    // Only an owner that was enabled is enabled again: an outer dialog may hold it.
    const bool ownerDisabled = owner && !::EnableWindow(owner, FALSE);
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);

    (g_modalLoop ? g_modalLoop : &FrameworkModalLoop)(*this);
    if (ContinueModal())
        OnCancel();
    if (ContinueModal())
        EndDialog(IDCANCEL);

    if (CFrameWnd* frame = FrameOf(frameWnd))
        frame->EndModalState();
    // The owner takes the activation back before the dialog goes, so it does not pass elsewhere.
    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    DestroyWindow();
    m_bContinueModal = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    if (!m_bContinueModal) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    m_nModalResult = result;
    m_bContinueModal = FALSE;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK: OnOK(); return 0;
        case IDCANCEL: OnCancel(); return 0;
        default: break;
        }
    }
    return DefWindowProc(msg, wParam, lParam);
}
