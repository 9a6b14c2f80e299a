/*
 * Shows a message box over the main window. It maps the caller's icon index and button code to
 * message-box style bits and returns whatever HostMessageBox returns.
 */
#include "platform/maker/DeZurOvev.h"

#include "platform/host/seam.h"

#include <iterator>

namespace {

UINT IconStyle(int iconType)
{
    static constexpr UINT kIcons[] = {0, MB_ICONWARNING, MB_ICONERROR, MB_ICONQUESTION, MB_ICONINFORMATION};
    // Index 2 gives MB_ICONERROR; indexes outside 0..4 give no icon.
    if (iconType < 0 || iconType >= static_cast<int>(std::size(kIcons))) return 0;
    return kIcons[iconType];
}

UINT ButtonStyle(int buttons)
{
    // Button codes outside MB_OK..MB_RETRYCANCEL fall back to a single OK button.
    return buttons >= MB_OK && buttons <= MB_RETRYCANCEL ? static_cast<UINT>(buttons) : MB_OK;
}

}  // namespace

int DeZurOvev::MessageInfo(const wchar_t* text, int iconType, int buttons)
{
    return HostMessageBox(adsw_acadMainWnd(), text ? text : L"", L"提示",
                          IconStyle(iconType) | ButtonStyle(buttons));
}
