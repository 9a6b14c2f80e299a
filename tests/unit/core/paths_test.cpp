/*
 * Tests for Windows path helpers. They split a host program path into folder and base name, take a
 * module's folder, walk up to the parent and to a sibling Vks folder, and turn a location into a
 * folder. Every check compares wide strings case by case.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

namespace {

struct HostCase {
    const wchar_t* file;
    const wchar_t* folder;
    const wchar_t* name;
    bool found;
};

TEST(Paths, HostProgramFileSplitsIntoFolderAndBaseName)
{
    // The base name ends at the first dot after the folder, so host.v2.exe gives host. A path with
    // no extension still gives its name.
    const HostCase cases[] = {
        {L"C:\\Prog\\acad.exe", L"C:\\Prog\\", L"acad", true},
        {L"C:\\Prog\\host.v2.exe", L"C:\\Prog\\", L"host", true},
        {L"C:\\Prog\\host", L"C:\\Prog\\", L"host", true},
        // No backslash after the first character: the whole name is the folder.
        {L"\\acad.exe", L"\\acad.exe", L"", false},
        {L"acad.exe", L"acad.exe", L"", false},
    };
    for (const HostCase& c : cases) {
        const HostFileParts parts = SplitHostFileName(c.file);
        EXPECT_EQ(parts.folder, c.folder) << c.file;
        EXPECT_EQ(parts.name, c.name) << c.file;
        EXPECT_EQ(parts.found, c.found) << c.file;
    }
}

TEST(Paths, ModuleFolderKeepsTrailingBackslash)
{
    EXPECT_EQ(FolderOfFile(L"D:\\A\\Sys\\Zembrika.arx"), L"D:\\A\\Sys\\");
    // Without any backslash the whole name comes back unchanged.
    EXPECT_EQ(FolderOfFile(L"Zembrika.arx"), L"Zembrika.arx");
}

struct FolderCase {
    const wchar_t* moduleFolder;
    const wchar_t* parent;
    const wchar_t* vks;
};

TEST(Paths, ParentAndSiblingFoldersWalkUpOneLevel)
{
    const FolderCase cases[] = {
        {L"D:\\A\\Sys\\", L"D:\\A\\", L"D:\\A\\Vks\\"},
        {L"D:\\Sys\\", L"D:\\", L"D:\\Vks\\"},
        // A module at a drive root has no folder above it: only the letter remains.
        {L"D:\\", L"D", L"D"},
        {L"\\\\srv\\share\\Sys\\", L"\\\\srv\\share\\", L"\\\\srv\\share\\Vks\\"},
    };
    for (const FolderCase& c : cases) {
        EXPECT_EQ(ParentFolder(c.moduleFolder), c.parent) << c.moduleFolder;
        EXPECT_EQ(SiblingVksFolder(c.moduleFolder), c.vks) << c.moduleFolder;
    }
}

TEST(Paths, LocationAlwaysGetsABackslashAppended)
{
    EXPECT_EQ(FolderFromLocation(L"E:\\Data"), L"E:\\Data\\");
    // The backslash is added without looking at the end of the input, so a location that already
    // ends in one gets a second.
    EXPECT_EQ(FolderFromLocation(L"E:\\Data\\"), L"E:\\Data\\\\");
}

}  // namespace
