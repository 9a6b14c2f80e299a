// Modeless dialogs made from templates of the resource chain.
#include "platform/framework/wfx.h"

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
    LPCWSTR name = MAKEINTRESOURCEW(templateId);
    HINSTANCE inst = AfxFindResourceHandle(name, reinterpret_cast<LPCWSTR>(RT_DIALOG));
    HWND h = ::CreateDialogParamW(inst, name, parent ? parent->m_hWnd : nullptr, &DialogProc,
                                  reinterpret_cast<LPARAM>(this));
    return h != nullptr && m_hWnd == h;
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
    return Default(msg, wParam, lParam);
}
