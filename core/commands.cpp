#include "core/commands.h"

#include "core/boundary.h"
#include "menus/menudlgbar.h"
#include "menus/pulldown.h"
#include "menus/screenmenu.h"
#include "scalebar/dlgbarbl.h"
#include "toolbars/dispsel.h"
#include "toolbars/layout.h"
#include "tools/handoff.h"
#include "tools/launch.h"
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

// A command that hands its own name to the table lookup of its kind.
template <void (*Dispatch)(const wchar_t*), CommandName Name>
void DispatchByName()
{
    RunGuarded(L"command", [] { Dispatch(Name.text); });
}

// A toolbar menu command: drops its submenu of the menu bar under its toolbar button.
template <CommandName Name>
constexpr CommandRow ToolbarMenuRow()
{
    return {Name.text, &DispatchByName<DropToolbarMenu, Name>};
}

// A preset command: shows and docks its group of toolbars.
template <CommandName Name>
constexpr CommandRow PresetRow()
{
    return {Name.text, &DispatchByName<ApplyPresetCommand, Name>};
}

// A single-toolbar command: builds the toolbars if need be and shows its own.
template <CommandName Name>
constexpr CommandRow SingleBarRow()
{
    return {Name.text, &DispatchByName<ShowBarCommand, Name>};
}

// A calculation the main design program opens by its code (the launcher table).
template <CommandName Name>
constexpr CommandRow CalcRow()
{
    return {Name.text, &DispatchByName<RunCalcCommand, Name>};
}

// A demonstration film (the demonstration table).
template <CommandName Name>
constexpr CommandRow DemoRow()
{
    return {Name.text, &DispatchByName<RunDemoCommand, Name>};
}

// A help or document command: opens its document or starts its program.
template <CommandName Name>
constexpr CommandRow HelpRow()
{
    return {Name.text, &DispatchByName<RunHelpCommand, Name>};
}

// An edit relay: sends the host command of the edit toolbar's current mode.
template <CommandName Name>
constexpr CommandRow RelayRow()
{
    return {Name.text, &DispatchByName<RunRelay, Name>};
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
    {L"SHOWBLBAR", &Guarded<ShowBLBar>}, {L"HIDEBLBAR", &Guarded<HideBLBar>},
    {L"LREBL_BAR", &Guarded<RefreshStyleLists>},
    // Calculation tool launchers
    CalcRow<L"LGH_LJM">(), CalcRow<L"LGH_ZJM">(), {L"LGH_QJD", &Guarded<LghQjd>}, CalcRow<L"LGH_LXL">(),
    CalcRow<L"LGH_BLT">(), CalcRow<L"LGH_NIUT">(), CalcRow<L"LGH_GXTJ">(), CalcRow<L"LGH_KZTJ">(),
    CalcRow<L"LGH_ZXDJ">(), CalcRow<L"LGH_GLQL">(), CalcRow<L"LGH_XTB">(), CalcRow<L"LGH_TL">(),
    CalcRow<L"LGH_QL">(), CalcRow<L"LGH_YYLZL">(), CalcRow<L"LGH_LMQZL">(), CalcRow<L"LGH_DJCZ">(),
    CalcRow<L"LGH_DJCJ">(), CalcRow<L"LGH_GHB">(), CalcRow<L"LGH_JY">(), CalcRow<L"LGH_ZCT">(),
    CalcRow<L"LGJGYW">(), CalcRow<L"LGJGJMQD">(), CalcRow<L"LGJGHF">(), CalcRow<L"LGJGMD">(),
    CalcRow<L"LGJGLS">(), CalcRow<L"LGJGMCLS">(), CalcRow<L"LGJGCYLS">(), CalcRow<L"LGJGMS">(),
    CalcRow<L"LGJGLXL">(), CalcRow<L"LGH_JXB">(), CalcRow<L"LGH_LF">(), CalcRow<L"LGH_ND">(),
    {L"QXXJ", &Guarded<QxXj>}, {L"QXMG", &Guarded<QxMg>}, {L"QXSSPRO", &Guarded<QxSsPro>}, DemoRow<L"LDMGJHT">(),
    DemoRow<L"LDMBL">(), DemoRow<L"LDMGJ">(), DemoRow<L"LDMWZ">(), DemoRow<L"LDMTX">(),
    DemoRow<L"LDMCC">(),
    // Hand-off to the main design program
    {L"QXGJJS", &Guarded<QxGjjs>},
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
