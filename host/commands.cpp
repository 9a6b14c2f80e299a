// The system registry, the dynamic linker and the command stack.
#include "host/internal.h"

#include <algorithm>

namespace zkhost {

namespace {

// Runtime class descriptor holding a name and a parent link. isDerivedFrom walks from this class
// up through its parents and counts the class itself as a match. For example, g_linkerClass
// checked against g_objectClass visits linker and then object, so it returns true.
class HostClass : public AcRxClass {
public:
    HostClass(const wchar_t* name, const AcRxClass* parent) : m_name(name), m_parent(parent) {}
    const wchar_t* name() const override { return m_name; }
    bool isDerivedFrom(const AcRxClass* other) const override
    {
        // The static_cast relies on every parent in the chain being a HostClass, and each parent
        // passed in this file is one.
        for (const AcRxClass* c = this; c; c = static_cast<const HostClass*>(c)->m_parent) {
            if (c == other) return true;
        }
        return false;
    }

private:
    const wchar_t* m_name;
    const AcRxClass* m_parent;
};

// The four descriptors form a one-level tree under the AcRxObject descriptor. The linker and
// command-stack desc() functions return the middle two, and the registry's isA returns the last.
HostClass g_objectClass(L"AcRxObject", nullptr);
HostClass g_linkerClass(L"AcRxDynamicLinker", &g_objectClass);
HostClass g_stackClass(L"AcEdCommandStack", &g_objectClass);
HostClass g_dictionaryClass(L"AcRxDictionary", &g_objectClass);

class HostLinker : public AcRxDynamicLinker {
public:
    AcRxClass* isA() const override { return AcRxDynamicLinker::desc(); }
    // Both requests succeed only for an appId that is the address of one of the host's loaded
    // module entries. Any other pointer gets false.
    bool unlockApplication(void* appId) const override { return IsModule(appId); }
    bool registerAppMDIAware(void* appId) const override { return IsModule(appId); }

private:
    // Compares by pointer identity against each module entry's object. With no host alive, the
    // answer is false.
    static bool IsModule(void* appId)
    {
        Host* h = Current();
        if (!h) return false;
        return std::any_of(h->modules.begin(), h->modules.end(),
                           [appId](const auto& m) { return static_cast<void*>(m.get()) == appId; });
    }
};

class HostCommandStack : public AcEdCommandStack {
public:
    AcRxClass* isA() const override { return AcEdCommandStack::desc(); }

    // The checks run in a fixed order. A missing host gives eInvalidContext, empty or null names
    // or a null function give eInvalidInput, and a global name already in the index gives
    // eDuplicateKey. Only after these checks is the group found or created and the command stored.
    Acad::ErrorStatus addCommand(const wchar_t* cmdGroupName, const wchar_t* globalName, const wchar_t* localName,
                                 int32_t commandFlags, AcRxFunctionPtr function, AcEdUIContext*, int, HINSTANCE,
                                 AcEdCommand**) override
    {
        // The caller's return address must be read here in the override itself, because inside a
        // helper it would point into this file's code. It ties the command to the module that
        // registered it, and DropCommandsOf later removes commands by that owner.
        HMODULE owner = ModuleOfAddress(__builtin_return_address(0));
        Host* h = Current();
        if (!h) return Acad::eInvalidContext;
        if (!cmdGroupName || !*cmdGroupName || !globalName || !*globalName || !function) return Acad::eInvalidInput;
        if (FindCommand(globalName)) return Acad::eDuplicateKey;
        // Group names are matched with SameText, and the group keeps the spelling from its first
        // registration.
        auto group = std::find_if(h->groups.begin(), h->groups.end(),
                                  [&](const CommandGroup& g) { return SameText(g.name, cmdGroupName); });
        if (group == h->groups.end()) {
            h->groups.push_back({cmdGroupName, {}});
            group = h->groups.end() - 1;
        }
        Command& command = group->commands.emplace_back(
            Command{group->name, globalName, localName && *localName ? localName : globalName, commandFlags, function, owner});
        // Both names point at the stored command so FindCommand can resolve either one.
        h->commandIndex.emplace(command.global, &command);
        h->commandIndex.emplace(command.local, &command);
        return Acad::eOk;
    }

    Acad::ErrorStatus removeGroup(const wchar_t* groupName) override
    {
        Host* h = Current();
        if (!h) return Acad::eInvalidContext;
        if (!groupName) return Acad::eInvalidInput;
        auto group = std::find_if(h->groups.begin(), h->groups.end(),
                                  [&](const CommandGroup& g) { return SameText(g.name, groupName); });
        if (group == h->groups.end()) return Acad::eKeyNotFound;
        // Unindexing comes before the erase so no index entry is left pointing into the removed
        // group's commands.
        for (const Command& command : group->commands) UnindexCommand(command);
        h->groups.erase(group);
        return Acad::eOk;
    }
};

HostLinker g_linker;
HostCommandStack g_stack;

class HostRegistry : public AcRxDictionary {
public:
    AcRxClass* isA() const override { return &g_dictionaryClass; }
    // Only the linker and command-stack keys are answered. Null and any other key return nullptr.
    AcRxObject* at(const wchar_t* key) const override
    {
        if (!key) return nullptr;
        if (SameText(key, ACRX_DYNAMIC_LINKER)) return &g_linker;
        if (SameText(key, ACRX_COMMAND_DOCK)) return &g_stack;
        return nullptr;
    }
};

HostRegistry g_registry;

}  // namespace

AcRxDictionary* SystemRegistry() { return &g_registry; }

// Returns nullptr when no host exists or when the name has no index entry.
Command* FindCommand(const std::wstring& name)
{
    Host* h = Current();
    if (!h) return nullptr;
    auto found = h->commandIndex.find(name);
    return found == h->commandIndex.end() ? nullptr : found->second;
}

// A name is erased only while it still maps to this exact command, so a name now held by another
// command stays. When global equals local, the second pass finds nothing to erase. A host must
// exist.
void UnindexCommand(const Command& command)
{
    auto& index = H().commandIndex;
    for (const std::wstring& name : {command.global, command.local}) {
        auto found = index.find(name);
        if (found != index.end() && found->second == &command) index.erase(found);
    }
}

// Saves and restores the active command name around the call, so a nested command hands back the
// outer name. For example, running "line" inside OUTER changes the name from OUTER to LINE and
// back to OUTER.
void RunRegisteredCommand(const Command& command)
{
    Host& h = H();
    std::wstring previous = h.activeCommandName;
    h.activeCommandName = Upper(command.global);
    {
        BusyScope busy;
        TimedSpan span(L"command " + h.activeCommandName);
        Guarded(command.global.c_str(), [&] { command.function(); });
    }
    h.activeCommandName = previous;
}

// Removes every command whose owner is the module and returns "group command" strings such as
// "MYGROUP MYCMD". Each command is unindexed while still in its place, and afterwards any group
// left with no commands is erased.
std::vector<std::wstring> DropCommandsOf(HMODULE module)
{
    std::vector<std::wstring> dropped;
    for (auto& group : H().groups) {
        std::erase_if(group.commands, [&](const Command& c) {
            if (c.owner != module) return false;
            dropped.push_back(group.name + L" " + c.global);
            UnindexCommand(c);
            return true;
        });
    }
    std::erase_if(H().groups, [](const CommandGroup& g) { return g.commands.empty(); });
    return dropped;
}

}  // namespace zkhost

using namespace zkhost;

AcRxDictionary* acrxSysRegistry() { return SystemRegistry(); }
AcRxClass* AcRxDynamicLinker::desc() { return &g_linkerClass; }
AcRxClass* AcEdCommandStack::desc() { return &g_stackClass; }

namespace zkhost {

// Legacy menu groups: a source names its group on the line "***MENUGROUP=name".
bool LoadMenuGroup(const std::wstring& path)
{
    // An empty resolved path counts as file not found.
    std::wstring resolved = ResolveFile(path, L".mns");
    auto text = resolved.empty() ? std::nullopt : ReadTextFile(resolved);
    if (!text) {
        PrintLine(L"无法打开菜单文件 \"" + path + L"\"。");
        return false;
    }
    const std::wstring marker = L"***MENUGROUP=";
    std::wstring group;
    size_t start = 0;
    // Scans line by line and stops at the first marker line. Trailing CR, space and tab are
    // stripped, but leading blanks are kept.
    while (start < text->size()) {
        size_t end = text->find(L'\n', start);
        if (end == std::wstring::npos) end = text->size();
        std::wstring line = text->substr(start, end - start);
        while (!line.empty() && (line.back() == L'\r' || line.back() == L' ' || line.back() == L'\t')) line.pop_back();
        // The marker match ignores case, and at least one character must follow the marker. For
        // example, "***menugroup=ACAD\r" yields the group "ACAD".
        if (line.size() > marker.size() && SameText(line.substr(0, marker.size()), marker)) {
            group = line.substr(marker.size());
            break;
        }
        start = end + 1;
    }
    if (group.empty()) {
        PrintLine(L"菜单文件 \"" + path + L"\" 中没有菜单组名。");
        return false;
    }
    auto& groups = H().menuGroups;
    // Keys are lowercased so duplicates are found regardless of case, while the stored value keeps
    // the file's spelling.
    if (groups.count(Lower(group))) {
        PrintLine(L"菜单组 \"" + group + L"\" 已加载。");
        return false;
    }
    groups[Lower(group)] = group;
    return true;
}

bool UnloadMenuGroup(const std::wstring& name)
{
    // The erase matches case-insensitively through the lowercased key. A name that is absent
    // prints a message and returns false.
    if (H().menuGroups.erase(Lower(name)) == 0) {
        PrintLine(L"未找到菜单组 \"" + name + L"\"。");
        return false;
    }
    return true;
}

}  // namespace zkhost
