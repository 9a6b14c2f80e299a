#include "core/resources.h"

#include "core/modulestate.h"
#include "platform/host/arxhost.h"

std::wstring ModuleString(unsigned id)
{
    const wchar_t* text = nullptr;
    // With a zero buffer size LoadStringW hands out a pointer into the resource itself.
    const int length = LoadStringW(g_hModule, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

ModuleResourceScope::ModuleResourceScope()
{
    acDocManagerPtr()->pushResourceHandle(g_extensionModule.moduleResource);
}

ModuleResourceScope::~ModuleResourceScope()
{
    acDocManagerPtr()->popResourceHandle();
}
