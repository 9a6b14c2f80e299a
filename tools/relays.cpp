/*
 * Relays of the edit toolbar. LeComTyp cycles the bar's m_editMode through 1, 2, 3 and back to 1,
 * and gives the first buttons that mode's icons. RunRelay maps an edit command to the mode's host
 * command and sends it. Both do nothing while the edit toolbar window is not built. The mode is
 * kept in the window object, so a newly made CDlgBarTY starts at mode 1.
 */
#include "tools/relays.h"

#include "core/resources.h"
#include "core/senders.h"
#include "platform/host/arxhost.h"
#include "toolbars/toolbar.h"

namespace {

struct RelayRow {
    const wchar_t* command;
    // Indexed by mode minus 1.
    const wchar_t* targets[kEditModes];  // by mode; each ends the host command with a blank
};

// For example, "LECOMCPY" in mode 2 sends "QXCPYX ".
constexpr RelayRow kRelayTable[] = {
    {L"LECOMMOV", {L"QXPANE ", L"QXPANX ", L"QXPANG "}},
    {L"LECOMCPY", {L"QXCPYE ", L"QXCPYX ", L"QXCPYG "}},
    {L"LECOMDEL", {L"QXDELE ", L"QXDELX ", L"QXDELG "}},
    {L"LECOMROT", {L"QXROTE ", L"QXROTX ", L"QXROTG "}},
    {L"LECOMSCL", {L"QXSLEE ", L"QXSLEX ", L"QXSLEG "}},
};

// Mode 1 repeats the catalogue's icons.
constexpr std::array<int, kEditButtons> kEditModeIcons[kEditModes] = {
    {30310, 30314, 30312, 30313, 30315, 30316},
    {30311, 30319, 30317, 30318, 30320, 30321},
    {30307, 30306, 30322, 30309, 30324, 30323},
};

bool ValidMode(int mode)
{
    return mode >= 1 && mode <= kEditModes;
}

}  // namespace

const std::array<int, kEditButtons>& EditModeIcons(int mode)
{
    // A mode outside 1 to kEditModes falls back to mode 1's icons instead of reading past the
    // table.
    return kEditModeIcons[ValidMode(mode) ? mode - 1 : 0];
}

std::wstring RelayTarget(const std::wstring& command, int mode)
{
    // An invalid mode or an unknown command gives an empty text, and RunRelay then sends nothing.
    if (!ValidMode(mode))
        return L"";
    for (const RelayRow& row : kRelayTable) {
        if (command == row.command)
            return row.targets[mode - 1];
    }
    return L"";
}

void LeComTyp()
{
    CDlgBarTY* bar = BarWindow(kEditToolbar);
    if (!bar)
        return;
    ModuleResourceScope resources;
    // For example, mode 3 wraps to 1.
    bar->m_editMode = bar->m_editMode + 1 > kEditModes ? 1 : bar->m_editMode + 1;
    const std::array<int, kEditButtons>& icons = EditModeIcons(bar->m_editMode);
    // Button b takes the icon at position b, so the edit buttons are slots 0 to kEditButtons-1.
    for (int b = 0; b < kEditButtons; ++b)
        bar->m_buttons[b].SetIcon(icons[static_cast<size_t>(b)], 0);
    // Focus goes back to the host's main window after the press.
    if (HWND main = adsw_acadMainWnd()) {
        ::SetForegroundWindow(main);
        ::SetFocus(main);
    }
}

void RunRelay(const wchar_t* command)
{
    CDlgBarTY* bar = BarWindow(kEditToolbar);
    if (!bar)
        return;
    if (const std::wstring target = RelayTarget(command, bar->m_editMode); !target.empty())
        SendCommandString(target.c_str());
}
