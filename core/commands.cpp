#include "core/commands.h"

#include "core/boundary.h"
#include "menus/menudlgbar.h"
#include "menus/pulldown.h"
#include "menus/screenmenu.h"
#include "toolbars/dispsel.h"
#include "toolbars/layout.h"
#include "tools/help.h"
#include "tools/relays.h"
#include "tools/tipdlg.h"
#include "platform/host/arxhost.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr wchar_t kCommandGroup[] = L"Zembrika";

struct CommandRow {
    const wchar_t* name;  // global and local name
    void (*handler)();    // null: the command's handler joins later and it does nothing yet
};

// Handlers run inside the host; nothing they throw may reach it.
template <void (*Handler)()>
void Guarded()
{
    RunGuarded(L"command", Handler);
}

// "QXZILIAO" is registered on purpose without an action.
void NoAction()
{
}

// A command name as a template argument, so that each toolbar menu command gets a
// handler of its own that knows its name.
template <size_t N>
struct CommandName {
    wchar_t text[N];
    constexpr CommandName(const wchar_t (&name)[N]) { std::copy_n(name, N, text); }
};

template <CommandName Name>
void ToolbarMenu()
{
    RunGuarded(L"command", [] { DropToolbarMenu(Name.text); });
}

// A toolbar menu command: drops its submenu of the menu bar under its toolbar button.
template <CommandName Name>
constexpr CommandRow ToolbarMenuRow()
{
    return {Name.text, &ToolbarMenu<Name>};
}

template <CommandName Name>
void Preset()
{
    RunGuarded(L"command", [] { ApplyPresetCommand(Name.text); });
}

// A preset command: shows and docks its group of toolbars.
template <CommandName Name>
constexpr CommandRow PresetRow()
{
    return {Name.text, &Preset<Name>};
}

template <CommandName Name>
void SingleBar()
{
    RunGuarded(L"command", [] { ShowBarCommand(Name.text); });
}

// A single-toolbar command: builds the toolbars if need be and shows its own.
template <CommandName Name>
constexpr CommandRow SingleBarRow()
{
    return {Name.text, &SingleBar<Name>};
}

template <CommandName Name>
void Help()
{
    RunGuarded(L"command", [] { RunHelpCommand(Name.text); });
}

// A help or document command: opens its document or starts its program.
template <CommandName Name>
constexpr CommandRow HelpRow()
{
    return {Name.text, &Help<Name>};
}

template <CommandName Name>
void Relay()
{
    RunGuarded(L"command", [] { RunRelay(Name.text); });
}

// An edit relay: sends the host command of the edit toolbar's current mode.
template <CommandName Name>
constexpr CommandRow RelayRow()
{
    return {Name.text, &Relay<Name>};
}

constexpr CommandRow kCommandTable[] = {
    // Pull-down menus and menu switching
    {L"QXMAINMNU", &Guarded<QxMainMnu>},
    {L"QXHTGJ", &Guarded<QxHtgj>},
    {L"QXZDHT", &Guarded<QxZdht>},
    // Menu bar window
    {L"VK5", &Guarded<Vk5>},
    // Screen menu
    {L"XD_PMCD", &Guarded<XdPmcd>},
    // Toolbar layout and toolbar commands
    {L"QXBARPOS", &Guarded<QxBarPos>}, {L"QXSETBAR", &Guarded<QxSetBar>}, PresetRow<L"QXSETBARTY">(),
    PresetRow<L"QXSETBARGJ">(), PresetRow<L"QXSETBARPF">(), PresetRow<L"QXSETBARHT">(),
    PresetRow<L"QXSETBARFH">(), {L"QXSETBAR8", &Guarded<QxSetBar8>}, SingleBarRow<L"LTBFH">(),
    SingleBarRow<L"LTBGJ">(), SingleBarRow<L"LTBWZ">(), SingleBarRow<L"LTBCC">(), SingleBarRow<L"LTBTX">(),
    SingleBarRow<L"LTBZX">(), SingleBarRow<L"LTBED1">(), SingleBarRow<L"LTBCOM">(), SingleBarRow<L"LTBJH">(),
    SingleBarRow<L"LTBFHE">(), SingleBarRow<L"LTBCE">(), SingleBarRow<L"LTBBL">(), SingleBarRow<L"LTBGJG">(),
    SingleBarRow<L"LTBBAN">(), SingleBarRow<L"LTBSPEC">(),
    // Toolbar menu commands: drop a menu of the menu bar under a toolbar button
    ToolbarMenuRow<L"QXHNTOOL">(), ToolbarMenuRow<L"QXGJGTOOL">(), ToolbarMenuRow<L"QXLBTOOL">(),
    ToolbarMenuRow<L"QXJCTOOL">(), ToolbarMenuRow<L"QXQTTOOL">(), ToolbarMenuRow<L"QXPFZ">(),
    ToolbarMenuRow<L"QXPFL">(), ToolbarMenuRow<L"QXPFQ">(), ToolbarMenuRow<L"QXPFJ">(),
    ToolbarMenuRow<L"QXCOMGJ">(), ToolbarMenuRow<L"QXCOMTX">(), ToolbarMenuRow<L"QXCOMWZ">(),
    ToolbarMenuRow<L"QXCOMCC">(), ToolbarMenuRow<L"QXCOMBG">(), ToolbarMenuRow<L"QXCOMZX">(),
    ToolbarMenuRow<L"QXCOMJH">(), ToolbarMenuRow<L"QXCOMFH">(), ToolbarMenuRow<L"QXCOMED">(),
    {L"QXZILIAO", &NoAction}, ToolbarMenuRow<L"QXFUZHU">(), ToolbarMenuRow<L"QXCKTK">(),
    ToolbarMenuRow<L"QXSHEZHI">(), ToolbarMenuRow<L"QXHNTGJTOOL">(), ToolbarMenuRow<L"QXJCGJTOOL">(),
    ToolbarMenuRow<L"QXQTGJTOOL">(), ToolbarMenuRow<L"QXLB_BARTWO">(), ToolbarMenuRow<L"QXZX_BARTWO">(),
    ToolbarMenuRow<L"QXZhu_BARTWO">(), ToolbarMenuRow<L"QXLiang_BARTWO">(), ToolbarMenuRow<L"QXQiang_BARTWO">(),
    ToolbarMenuRow<L"QXLine_BARTWO">(), ToolbarMenuRow<L"QXSteel_BARTWO">(), ToolbarMenuRow<L"QXTxt_BARTWO">(),
    ToolbarMenuRow<L"QXDim_BARTWO">(), ToolbarMenuRow<L"QXBG_BARTWO">(), ToolbarMenuRow<L"QXGJG_BARTWO">(),
    ToolbarMenuRow<L"QXFH_BARTWO">(), ToolbarMenuRow<L"QXLayer_BARTWO">(),
    // Scale bar
    {L"SHOWBLBAR", nullptr}, {L"HIDEBLBAR", nullptr}, {L"LREBL_BAR", nullptr},
    // Calculation tool launchers
    {L"LGH_LJM", nullptr}, {L"LGH_ZJM", nullptr}, {L"LGH_QJD", nullptr}, {L"LGH_LXL", nullptr},
    {L"LGH_BLT", nullptr}, {L"LGH_NIUT", nullptr}, {L"LGH_GXTJ", nullptr}, {L"LGH_KZTJ", nullptr},
    {L"LGH_ZXDJ", nullptr}, {L"LGH_GLQL", nullptr}, {L"LGH_XTB", nullptr}, {L"LGH_TL", nullptr},
    {L"LGH_QL", nullptr}, {L"LGH_YYLZL", nullptr}, {L"LGH_LMQZL", nullptr}, {L"LGH_DJCZ", nullptr},
    {L"LGH_DJCJ", nullptr}, {L"LGH_GHB", nullptr}, {L"LGH_JY", nullptr}, {L"LGH_ZCT", nullptr},
    {L"LGJGYW", nullptr}, {L"LGJGJMQD", nullptr}, {L"LGJGHF", nullptr}, {L"LGJGMD", nullptr},
    {L"LGJGLS", nullptr}, {L"LGJGMCLS", nullptr}, {L"LGJGCYLS", nullptr}, {L"LGJGMS", nullptr},
    {L"LGJGLXL", nullptr}, {L"LGH_JXB", nullptr}, {L"LGH_LF", nullptr}, {L"LGH_ND", nullptr},
    {L"QXXJ", nullptr}, {L"QXMG", nullptr}, {L"QXSSPRO", nullptr}, {L"LDMGJHT", nullptr},
    {L"LDMBL", nullptr}, {L"LDMGJ", nullptr}, {L"LDMWZ", nullptr}, {L"LDMTX", nullptr},
    {L"LDMCC", nullptr},
    // Hand-off to the main design program
    {L"QXGJJS", nullptr},
    // Help and documents
    HelpRow<L"QXHLP">(), HelpRow<L"QXBANHLP">(), HelpRow<L"QXGUIFAN">(), HelpRow<L"QXURL">(),
    HelpRow<L"LGF_HNT">(), HelpRow<L"LGF_HZ">(), HelpRow<L"LGF_KZ">(), HelpRow<L"LGF_DJ">(),
    HelpRow<L"LGF_QT">(), HelpRow<L"LGF_GJG">(), HelpRow<L"LGF_ZJ">(), HelpRow<L"LGF_BG">(),
    HelpRow<L"QXNOTEPAD">(), HelpRow<L"QXCALC">(), HelpRow<L"QXEXPL">(), HelpRow<L"QXWORD">(),
    HelpRow<L"QXEXCEL">(), {L"A_VEXO", &Guarded<ShowAboutBox>},
    // Edit command relays
    {L"LECOMTYP", &Guarded<LeComTyp>}, RelayRow<L"LECOMMOV">(), RelayRow<L"LECOMCPY">(), RelayRow<L"LECOMDEL">(),
    RelayRow<L"LECOMROT">(), RelayRow<L"LECOMSCL">(),
    // Tip of the day
    {L"QXTIPDAY", &Guarded<QxTipDay>}, {L"SHOWTIPDAY", &Guarded<ShowTipDay>},
};
static_assert(sizeof(kCommandTable) / sizeof(kCommandTable[0]) == 137);

// Groups removed at unload: this module's, then its companions', in this order.
constexpr const wchar_t* kRemovedGroups[] = {
    kCommandGroup, L"Plotkit", L"Plotkit1", L"Plotkit2", L"Plotkit3", L"Plotkit4", L"IronKit", L"LB", L"PF",
};

AcEdCommandStack* CommandStack()
{
    AcRxObject* object = acrxSysRegistry()->at(ACRX_COMMAND_DOCK);
    if (!object || !object->isKindOf(AcEdCommandStack::desc()))
        return nullptr;
    return static_cast<AcEdCommandStack*>(object);
}

}  // namespace

void RegisterCommands()
{
    AcEdCommandStack* stack = CommandStack();
    if (!stack)
        return;
    for (const CommandRow& row : kCommandTable) {
        // A name the host refuses stays unavailable; the next row follows.
        stack->addCommand(kCommandGroup, row.name, row.name, ACRX_CMD::kModal,
                          row.handler ? row.handler : &NoAction);
    }
}

void RemoveCommandGroups()
{
    AcEdCommandStack* stack = CommandStack();
    if (!stack)
        return;
    for (const wchar_t* group : kRemovedGroups)
        stack->removeGroup(group);
}
