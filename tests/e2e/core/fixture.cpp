/*
 * Shares one lazily built installation tree across the core suite, starts the host from a cleared
 * registry key, and wraps each module test in a host start and stop.
 */
#include "fixture.h"

namespace e2e {

const std::wstring& TreeRoot()
{
    static const std::wstring root = FreshTree();
    return root;
}

void StartHost()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, kHostKey);
    hostctl::Options options;
    options.registryKey = kHostKey;
    hostctl::Start(options);
    hostctl::NewDrawing();
    hostctl::Pump();
}

void HostWithModule::SetUp()
{
    StartHostWithModule(kHostKey, TreeRoot(), 1);
    ASSERT_TRUE(Contains(hostctl::LoadedModules(), L"Zembrika.arx"));
}

void HostWithModule::TearDown()
{
    hostctl::Stop();
}

}  // namespace e2e
