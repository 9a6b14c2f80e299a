/*
 * Sends text to the host in two ways: queued as a command string on the current document, or
 * handed at once to the main window as typed input.
 */
#include "core/senders.h"

#include "platform/framework/wfx.h"
#include "platform/host/arxhost.h"
#include "platform/host/hostmsg.h"

#include <cwchar>

void SendCommandString(CString text)
{
    const CString queued = CString(L'\x03', 2) + text;
    AcApDocManager* manager = acDocManagerPtr();
    manager->sendStringToExecute(manager->curDocument(), queued, false, true, true);
}

void SendTypedInput(CString text)
{
    if (CWnd* view = acedGetAcadDwgView())
        ::SetFocus(view->m_hWnd);
    COPYDATASTRUCT data{};
    data.dwData = kCopyDataTypedInput;
    // The byte count runs to the first null plus the terminator, so "ab" gives 3 characters, which
    // is 6 bytes.
    data.cbData = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
    data.lpData = text.GetBuffer(text.GetLength() + 1);
    HWND main = adsw_acadMainWnd();
    // SendMessageW waits until the message has been handled, so the buffer stays valid for the
    // whole time the host reads it.
    SendMessageW(main, WM_COPYDATA, reinterpret_cast<WPARAM>(main), reinterpret_cast<LPARAM>(&data));
}
