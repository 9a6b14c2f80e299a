// One companion module; ZK_COMPANION names which row of the catalogue it is.
#include "companions/catalogue.h"
#include "companions/screenmenu.h"

#include "platform/host/arxhost.h"

#include <utility>

#define ZK_WIDE2(x) L##x
#define ZK_WIDE(x) ZK_WIDE2(x)
#define ZK_TEXT2(x) #x
#define ZK_TEXT(x) ZK_TEXT2(x)

namespace {

constexpr const companions::Companion& kThis = companions::FindCompanion(ZK_WIDE(ZK_TEXT(ZK_COMPANION)));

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

template <size_t I>
void RunCommand()
{
    const companions::Command& command = kThis.commands[I];
    acutPrintf(L"\n[%ls] %ls", kThis.tag, command.name);
    if (command.counter) CountRun(command.counter);
}

template <size_t... I>
constexpr std::array<AcRxFunctionPtr, sizeof...(I)> MakeHandlers(std::index_sequence<I...>)
{
    return {&RunCommand<I>...};
}

constexpr auto kHandlers = MakeHandlers(std::make_index_sequence<companions::kMaxCommands>{});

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
    if (!stack || !kThis.group) return;
    for (size_t i = 0; i < kThis.commands.size() && kThis.commands[i].name; ++i)
        stack->addCommand(kThis.group, kThis.commands[i].name, kThis.commands[i].name, ACRX_CMD::kModal,
                          kHandlers[i]);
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
    return AcRx::kRetOK;
}
