// One companion module; ZK_COMPANION names which row of the catalogue it is.
#include "companions/catalogue.h"
#include "companions/screenmenu.h"
#include "companions/served.h"

#include "platform/host/arxhost.h"

#include <string_view>
#include <utility>

// Two levels so that ZK_COMPANION is expanded before it is turned into text and widened: with
// ZK_COMPANION defined as Plotkit1, ZK_WIDE(ZK_TEXT(ZK_COMPANION)) gives L"Plotkit1".
#define ZK_WIDE2(x) L##x
#define ZK_WIDE(x) ZK_WIDE2(x)
#define ZK_TEXT2(x) #x
#define ZK_TEXT(x) ZK_TEXT2(x)

namespace {

// Found at compile time; a tag missing from the catalogue reaches FindCompanion's throw and so
// fails the build.
constexpr const companions::Companion& kThis = companions::FindCompanion(ZK_WIDE(ZK_TEXT(ZK_COMPANION)));

// A symbol holding a short or a long is read as the count so far; anything else counts from 0. The
// new count is always stored as a long, so a short 3 becomes a long 4.
void CountRun(const wchar_t* symbol)
{
    int runs = 0;
    resbuf* value = nullptr;
    if (acedGetSym(symbol, &value) == RTNORM && value) {
        if (value->restype == RTSHORT) runs = value->resval.rint;
        if (value->restype == RTLONG) runs = value->resval.rlong;
    }
    if (value) acutRelRb(value);
    resbuf next{};
    next.restype = RTLONG;
    next.resval.rlong = runs + 1;
    acedPutSym(symbol, &next);
}

// Counts names up to the first null in the row; Plotkit1's row gives 5.
constexpr size_t OwnCount()
{
    size_t count = 0;
    while (count < kThis.commands.size() && kThis.commands[count].name) ++count;
    return count;
}

// Each generated row whose tag matches adds 1, since the comparison's bool converts to 0 or 1.
constexpr size_t ServedCount()
{
    size_t count = 0;
    for (const companions::ServedCommand& row : companions::kServedCommands)
        count += std::wstring_view(row.tag) == kThis.tag;
    return count;
}

constexpr size_t kCommandCount = OwnCount() + ServedCount();

// This companion's commands: its own row first, then what the build assigned it.
constexpr std::array<companions::Command, kCommandCount> MakeCommands()
{
    // Own commands keep their counters; commands assigned by the build get none.
    std::array<companions::Command, kCommandCount> commands{};
    size_t next = 0;
    for (; next < OwnCount(); ++next) commands[next] = kThis.commands[next];
    for (const companions::ServedCommand& row : companions::kServedCommands)
        if (std::wstring_view(row.tag) == kThis.tag) commands[next++] = {row.name, nullptr};
    return commands;
}

constexpr auto kCommands = MakeCommands();

// One function per index, because a command handler takes no arguments and must know which command
// it runs.
template <size_t I>
void RunCommand()
{
    const companions::Command& command = kCommands[I];
    acutPrintf(L"\n[%ls] %ls", kThis.tag, command.name);
    if (command.counter) CountRun(command.counter);
}

template <size_t... I>
constexpr std::array<AcRxFunctionPtr, sizeof...(I)> MakeHandlers(std::index_sequence<I...>)
{
    return {&RunCommand<I>...};
}

// kHandlers[i] runs kCommands[i], so the two arrays are paired by index.
constexpr auto kHandlers = MakeHandlers(std::make_index_sequence<kCommandCount>{});

AcEdCommandStack* CommandStack()
{
    AcRxDictionary* registry = acrxSysRegistry();
    AcRxObject* found = registry ? registry->at(ACRX_COMMAND_DOCK) : nullptr;
    return found && found->isKindOf(AcEdCommandStack::desc()) ? static_cast<AcEdCommandStack*>(found) : nullptr;
}

void Initialise(void* appId)
{
    AcRxDictionary* registry = acrxSysRegistry();
    AcRxObject* linker = registry ? registry->at(ACRX_DYNAMIC_LINKER) : nullptr;
    if (linker && linker->isKindOf(AcRxDynamicLinker::desc())) {
        const auto* dynamicLinker = static_cast<AcRxDynamicLinker*>(linker);
        dynamicLinker->unlockApplication(appId);
        dynamicLinker->registerAppMDIAware(appId);
    }
    acutPrintf(L"\n[%ls] loaded", kThis.tag);
    if constexpr (kThis.screenMenu) companions::PublishMenuTool();
    AcEdCommandStack* stack = CommandStack();
    // Without a command stack or a group, the companion only prints that it loaded.
    if (!stack || !kThis.group) return;
    for (size_t i = 0; i < kCommandCount; ++i)
        stack->addCommand(kThis.group, kCommands[i].name, kCommands[i].name, ACRX_CMD_MODAL, kHandlers[i]);
}

void Unload()
{
    if constexpr (kThis.screenMenu) companions::CloseScreenMenu();
    // The base module may have removed the group already; removing it again is harmless.
    AcEdCommandStack* stack = CommandStack();
    if (stack && kThis.group) stack->removeGroup(kThis.group);
}

}  // namespace

extern "C" __declspec(dllexport) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId)
{
    if (message == AcRx::kInitAppMsg) Initialise(appId);
    if (message == AcRx::kUnloadAppMsg) Unload();
    // Only the screen-menu companion defines its LISP function in each drawing that loads and
    // answers that function's calls; the others ignore these messages.
    if constexpr (kThis.screenMenu) {
        if (message == AcRx::kLoadDwgMsg) companions::DefineScreenMenuLisp();
        if (message == AcRx::kInvkSubrMsg) companions::InvokeLispFunction();
    }
    return AcRx::kRetOK;
}
