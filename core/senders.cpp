#include "core/senders.h"

#include "platform/framework/wfx.h"
#include "platform/host/arxhost.h"

#include <cwchar>

// Copy-data kind 1 on the host's main window: text typed at the command line.
// lpData is the wide text, cbData its size in bytes including the terminating NUL.
constexpr ULONG_PTR kTypedInputKind = 1;

void SendCommandString(std::wstring text)
{
    const std::wstring queued = std::wstring(2, L'\x03') + text;
    AcApDocManager* manager = acDocManagerPtr();
    manager->sendStringToExecute(manager->curDocument(), queued.c_str(), false, true, true);
}

void SendTypedInput(std::wstring text)
{
    if (CWnd* view = acedGetAcadDwgView())
        ::SetFocus(view->m_hWnd);
    COPYDATASTRUCT data{};
    data.dwData = kTypedInputKind;
    data.cbData = static_cast<DWORD>((std::wcslen(text.c_str()) + 1) * sizeof(wchar_t));
    data.lpData = text.data();
    HWND main = adsw_acadMainWnd();
    SendMessageW(main, WM_COPYDATA, reinterpret_cast<WPARAM>(main), reinterpret_cast<LPARAM>(&data));
}
