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

// A command that hands its own name to the table lookup of its kind (toolbar menus,
// presets, single toolbars, calculations, demonstrations, help, relays).
template <void (*Dispatch)(const wchar_t*), CommandName Name>
void DispatchByName()
{
    RunGuarded(L"command", [] { Dispatch(Name.text); });
}

template <void (*Dispatch)(const wchar_t*), CommandName Name>
constexpr CommandRow ByName()
{
    return {Name.text, &DispatchByName<Dispatch, Name>};
}

constexpr CommandRow kCommandTable[] = {
    // Pull-down menus and menu switching
    {L"QXMAINMNU", &Guarded<QxMainMnu>}, {L"QXHTGJ", &Guarded<QxHtgj>}, {L"QXZDHT", &Guarded<QxZdht>},
    // Menu bar window
    {L"VK5", &Guarded<Vk5>},
    // Screen menu
    {L"XD_PMCD", &Guarded<XdPmcd>},
    // Toolbar layout and toolbar commands
    {L"QXBARPOS", &Guarded<QxBarPos>}, {L"QXSETBAR", &Guarded<QxSetBar>},
    ByName<ApplyPresetCommand, L"QXSETBARTY">(), ByName<ApplyPresetCommand, L"QXSETBARGJ">(),
    ByName<ApplyPresetCommand, L"QXSETBARPF">(), ByName<ApplyPresetCommand, L"QXSETBARHT">(),
    ByName<ApplyPresetCommand, L"QXSETBARFH">(), {L"QXSETBAR8", &Guarded<QxSetBar8>},
    ByName<ShowBarCommand, L"LTBFH">(), ByName<ShowBarCommand, L"LTBGJ">(), ByName<ShowBarCommand, L"LTBWZ">(),
    ByName<ShowBarCommand, L"LTBCC">(), ByName<ShowBarCommand, L"LTBTX">(), ByName<ShowBarCommand, L"LTBZX">(),
    ByName<ShowBarCommand, L"LTBED1">(), ByName<ShowBarCommand, L"LTBCOM">(),
    ByName<ShowBarCommand, L"LTBJH">(), ByName<ShowBarCommand, L"LTBFHE">(), ByName<ShowBarCommand, L"LTBCE">(),
    ByName<ShowBarCommand, L"LTBBL">(), ByName<ShowBarCommand, L"LTBGJG">(),
    ByName<ShowBarCommand, L"LTBBAN">(), ByName<ShowBarCommand, L"LTBSPEC">(),
    // Toolbar menu commands: drop a menu of the menu bar under a toolbar button
    ByName<DropToolbarMenu, L"QXHNTOOL">(), ByName<DropToolbarMenu, L"QXGJGTOOL">(),
    ByName<DropToolbarMenu, L"QXLBTOOL">(), ByName<DropToolbarMenu, L"QXJCTOOL">(),
    ByName<DropToolbarMenu, L"QXQTTOOL">(), ByName<DropToolbarMenu, L"QXPFZ">(),
    ByName<DropToolbarMenu, L"QXPFL">(), ByName<DropToolbarMenu, L"QXPFQ">(),
    ByName<DropToolbarMenu, L"QXPFJ">(), ByName<DropToolbarMenu, L"QXCOMGJ">(),
    ByName<DropToolbarMenu, L"QXCOMTX">(), ByName<DropToolbarMenu, L"QXCOMWZ">(),
    ByName<DropToolbarMenu, L"QXCOMCC">(), ByName<DropToolbarMenu, L"QXCOMBG">(),
    ByName<DropToolbarMenu, L"QXCOMZX">(), ByName<DropToolbarMenu, L"QXCOMJH">(),
    ByName<DropToolbarMenu, L"QXCOMFH">(), ByName<DropToolbarMenu, L"QXCOMED">(), {L"QXZILIAO", &NoAction},
    ByName<DropToolbarMenu, L"QXFUZHU">(), ByName<DropToolbarMenu, L"QXCKTK">(),
    ByName<DropToolbarMenu, L"QXSHEZHI">(), ByName<DropToolbarMenu, L"QXHNTGJTOOL">(),
    ByName<DropToolbarMenu, L"QXJCGJTOOL">(), ByName<DropToolbarMenu, L"QXQTGJTOOL">(),
    ByName<DropToolbarMenu, L"QXLB_BARTWO">(), ByName<DropToolbarMenu, L"QXZX_BARTWO">(),
    ByName<DropToolbarMenu, L"QXZhu_BARTWO">(), ByName<DropToolbarMenu, L"QXLiang_BARTWO">(),
    ByName<DropToolbarMenu, L"QXQiang_BARTWO">(), ByName<DropToolbarMenu, L"QXLine_BARTWO">(),
    ByName<DropToolbarMenu, L"QXSteel_BARTWO">(), ByName<DropToolbarMenu, L"QXTxt_BARTWO">(),
    ByName<DropToolbarMenu, L"QXDim_BARTWO">(), ByName<DropToolbarMenu, L"QXBG_BARTWO">(),
    ByName<DropToolbarMenu, L"QXGJG_BARTWO">(), ByName<DropToolbarMenu, L"QXFH_BARTWO">(),
    ByName<DropToolbarMenu, L"QXLayer_BARTWO">(),
    // Scale bar
    {L"SHOWBLBAR", &Guarded<ShowBLBar>}, {L"HIDEBLBAR", &Guarded<HideBLBar>},
    {L"LREBL_BAR", &Guarded<RefreshStyleLists>},
    // Calculation tool launchers
    ByName<RunCalcCommand, L"LGH_LJM">(), ByName<RunCalcCommand, L"LGH_ZJM">(), {L"LGH_QJD", &Guarded<LghQjd>},
    ByName<RunCalcCommand, L"LGH_LXL">(), ByName<RunCalcCommand, L"LGH_BLT">(),
    ByName<RunCalcCommand, L"LGH_NIUT">(), ByName<RunCalcCommand, L"LGH_GXTJ">(),
    ByName<RunCalcCommand, L"LGH_KZTJ">(), ByName<RunCalcCommand, L"LGH_ZXDJ">(),
    ByName<RunCalcCommand, L"LGH_GLQL">(), ByName<RunCalcCommand, L"LGH_XTB">(),
    ByName<RunCalcCommand, L"LGH_TL">(), ByName<RunCalcCommand, L"LGH_QL">(),
    ByName<RunCalcCommand, L"LGH_YYLZL">(), ByName<RunCalcCommand, L"LGH_LMQZL">(),
    ByName<RunCalcCommand, L"LGH_DJCZ">(), ByName<RunCalcCommand, L"LGH_DJCJ">(),
    ByName<RunCalcCommand, L"LGH_GHB">(), ByName<RunCalcCommand, L"LGH_JY">(),
    ByName<RunCalcCommand, L"LGH_ZCT">(), ByName<RunCalcCommand, L"LGJGYW">(),
    ByName<RunCalcCommand, L"LGJGJMQD">(), ByName<RunCalcCommand, L"LGJGHF">(),
    ByName<RunCalcCommand, L"LGJGMD">(), ByName<RunCalcCommand, L"LGJGLS">(),
    ByName<RunCalcCommand, L"LGJGMCLS">(), ByName<RunCalcCommand, L"LGJGCYLS">(),
    ByName<RunCalcCommand, L"LGJGMS">(), ByName<RunCalcCommand, L"LGJGLXL">(),
    ByName<RunCalcCommand, L"LGH_JXB">(), ByName<RunCalcCommand, L"LGH_LF">(),
    ByName<RunCalcCommand, L"LGH_ND">(), {L"QXXJ", &Guarded<QxXj>}, {L"QXMG", &Guarded<QxMg>},
    {L"QXSSPRO", &Guarded<QxSsPro>}, ByName<RunDemoCommand, L"LDMGJHT">(), ByName<RunDemoCommand, L"LDMBL">(),
    ByName<RunDemoCommand, L"LDMGJ">(), ByName<RunDemoCommand, L"LDMWZ">(), ByName<RunDemoCommand, L"LDMTX">(),
    ByName<RunDemoCommand, L"LDMCC">(),
    // Hand-off to the main design program
    {L"QXGJJS", &Guarded<QxGjjs>},
    // Help and documents
    ByName<RunHelpCommand, L"QXHLP">(), ByName<RunHelpCommand, L"QXBANHLP">(),
    ByName<RunHelpCommand, L"QXGUIFAN">(), ByName<RunHelpCommand, L"QXURL">(),
    ByName<RunHelpCommand, L"LGF_HNT">(), ByName<RunHelpCommand, L"LGF_HZ">(),
    ByName<RunHelpCommand, L"LGF_KZ">(), ByName<RunHelpCommand, L"LGF_DJ">(),
    ByName<RunHelpCommand, L"LGF_QT">(), ByName<RunHelpCommand, L"LGF_GJG">(),
    ByName<RunHelpCommand, L"LGF_ZJ">(), ByName<RunHelpCommand, L"LGF_BG">(),
    ByName<RunHelpCommand, L"QXNOTEPAD">(), ByName<RunHelpCommand, L"QXCALC">(),
    ByName<RunHelpCommand, L"QXEXPL">(), ByName<RunHelpCommand, L"QXWORD">(),
    ByName<RunHelpCommand, L"QXEXCEL">(), {L"A_VEXO", &Guarded<ShowAboutBox>},
    // Edit command relays
    {L"LECOMTYP", &Guarded<LeComTyp>}, ByName<RunRelay, L"LECOMMOV">(), ByName<RunRelay, L"LECOMCPY">(),
    ByName<RunRelay, L"LECOMDEL">(), ByName<RunRelay, L"LECOMROT">(), ByName<RunRelay, L"LECOMSCL">(),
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
        stack->addCommand(kCommandGroup, row.name, row.name, ACRX_CMD_MODAL,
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
