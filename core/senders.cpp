#include "core/senders.h"

#include "platform/framework/wfx.h"
#include "platform/host/arxhost.h"
#include "platform/host/hostmsg.h"

#include <cwchar>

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
    data.dwData = kCopyDataTypedInput;
    data.cbData = static_cast<DWORD>((std::wcslen(text.c_str()) + 1) * sizeof(wchar_t));
    data.lpData = text.data();
    HWND main = adsw_acadMainWnd();
    SendMessageW(main, WM_COPYDATA, reinterpret_cast<WPARAM>(main), reinterpret_cast<LPARAM>(&data));
}
