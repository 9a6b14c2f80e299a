/*
 * Checks CFileVersion against the version record built into this suite's own DLL. The record is
 * opened by path and by module handle, and its strings are read by key and language code page.
 * Files without a record must fail to open and clear what was opened before.
 */
#include "platform/maker/DeZurOvev.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// This suite's own DLL, which carries the record of version.rc.
HMODULE Suite()
{
    // Looking the module up by the address of Suite gives the DLL holding this code, not the host
    // executable. With an unchanged reference count, it needs no FreeLibrary.
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&Suite), &module);
    return module;
}

std::wstring PathOf(HMODULE module)
{
    wchar_t path[MAX_PATH];
    // The result of GetModuleFileNameW is the number of characters copied, so a failure gives an
    // empty path.
    return std::wstring(path, ::GetModuleFileNameW(module, path, MAX_PATH));
}

struct QueryCase {
    const wchar_t* key;
    // The language is in the high word and the code page in the low word: 0x080404B0 is language
    // 0x0804 with code page 0x04B0. A value of 0 takes the record's first translation.
    DWORD langCodePage;
    const wchar_t* expected;
};

// The record of version.rc.
constexpr QueryCase kQueryCases[] = {
    {L"ProductName", 0, L"结构绘图工具箱"},  // the first translation
    {L"ProductName", 0x080404B0, L"结构绘图工具箱"},
    {L"ProductName", 0x040904B0, L"Drafting Toolbox"},
    {L"FileVersion", 0, L"2.5.0.7"},
    {L"ProductName", 0x040704B0, L""},  // a language the record lacks
    {L"CompanyName", 0, L""},           // a key the record lacks
    {L"", 0, L""},
};

TEST(FileVersion, QueriesTheStringsOfARecord)
{
    QxMfcEx::CFileVersion version;
    ASSERT_TRUE(version.Open(PathOf(Suite()).c_str()));
    for (const QueryCase& c : kQueryCases)
        EXPECT_EQ(version.QueryValue(c.key, c.langCodePage), c.expected)
            << "key " << testing::PrintToString(std::wstring(c.key)) << " language " << std::hex << c.langCodePage;
}

TEST(FileVersion, OpensALoadedModule)
{
    QxMfcEx::CFileVersion version;
    ASSERT_TRUE(version.Open(Suite()));
    EXPECT_EQ(version.QueryValue(L"ProductName"), L"结构绘图工具箱");
}

TEST(FileVersion, AFileWithoutARecordLeavesNothingOpen)
{
    QxMfcEx::CFileVersion version;
    ASSERT_TRUE(version.Open(Suite()));
    // The shared-memory library has no record.
    const std::wstring library = PathOf(::GetModuleHandleW(L"ZaZivuv3O.dll"));
    // Each failed Open comes after a successful one, so an empty ProductName shows the earlier
    // record was dropped.
    for (const std::wstring& path : {library, library + L".missing"}) {
        EXPECT_FALSE(version.Open(path.c_str())) << testing::PrintToString(path);
        EXPECT_EQ(version.QueryValue(L"ProductName"), L"");
    }
}

}  // namespace
