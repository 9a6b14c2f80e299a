/*
 * Checks how AddSupportPathEntry and RemoveSupportPathEntry edit a ';'-separated path value. The
 * tables show that an entry counts only when ';' ends it, and that matching is exact and
 * case-sensitive after one trailing backslash is dropped from the folder. A trailing "*" on a
 * removal folder makes the match a prefix match. Add returns nullopt both when the folder is
 * already present and on refusal, while Remove returns the value unchanged when nothing matches
 * and nullopt only on refusal.
 */
#include "menus/supportpath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One character short of kSupportPathReadChars, the longest old value the cases treat as readable;
// appending one more character gets the value refused.
const std::wstring kLong(kSupportPathReadChars - 1, L'x');

struct PathCase {
    const wchar_t* what;
    std::wstring value;
    std::wstring folder;
    std::optional<std::wstring> expected;  // none: the path stays as it is
};

TEST(SupportPath, AddPutsTheFolderInFront)
{
    const PathCase cases[] = {
        {L"new folder, backslash dropped", L"C:\\Acad\\Support;", L"D:\\QX\\Sys\\",
         L"D:\\QX\\Sys;C:\\Acad\\Support;"},
        {L"empty path", L"", L"D:\\QX\\Sys", L"D:\\QX\\Sys;"},
        {L"only one backslash dropped", L"A;", L"D:\\QX\\\\", L"D:\\QX\\;A;"},
        {L"already present", L"A;D:\\QX\\Sys;B;", L"D:\\QX\\Sys\\", std::nullopt},
        {L"present in another case counts as absent", L"d:\\qx\\sys;", L"D:\\QX\\Sys",
         L"D:\\QX\\Sys;d:\\qx\\sys;"},
        {L"last element without ; is added again", L"A;D:\\QX\\Sys", L"D:\\QX\\Sys",
         L"D:\\QX\\Sys;A;D:\\QX\\Sys"},
        {L"a prefix of an entry is no match", L"D:\\QX\\Sys2;", L"D:\\QX\\Sys",
         L"D:\\QX\\Sys;D:\\QX\\Sys2;"},
        {L"the folder inside another entry is no match", L"X\\D:\\QX\\Sys;", L"D:\\QX\\Sys",
         L"D:\\QX\\Sys;X\\D:\\QX\\Sys;"},
        {L"a folder holding ; is refused", L"A;", L"D:\\Q;R\\", std::nullopt},
        {L"old value that fits the read buffer", kLong.substr(0, 990), std::wstring(4, L'F'),
         L"FFFF;" + kLong.substr(0, 990)},
        {L"old value too long to read is refused", kLong + L"x", L"F", std::nullopt},
        {L"new value too long to store is refused", kLong, std::wstring(kSupportPathWriteChars - kLong.size(), L'F'),
         std::nullopt},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, AddSupportPathEntry(c.value, c.folder));
    }
}

TEST(SupportPath, AddingTwiceLeavesOneEntry)
{
    const auto once = AddSupportPathEntry(L"A;", L"D:\\QX\\Sys\\");
    ASSERT_TRUE(once);
    // The first call puts "D:\QX\Sys;" in front, so the second call finds that entry ended by ';'
    // and returns nullopt instead of a second copy.
    EXPECT_EQ(std::nullopt, AddSupportPathEntry(*once, L"D:\\QX\\Sys\\"));
}

TEST(SupportPath, RemoveTakesEntriesOut)
{
    // Unlike an exact match, a prefix removal also takes a last element that has no ';', and a
    // folder that is empty once its "*" or backslash is dropped is refused.
    const PathCase cases[] = {
        {L"every occurrence", L"D:\\Q;A;D:\\Q;B;", L"D:\\Q\\", L"A;B;"},
        {L"last element without ; stays", L"A;D:\\Q", L"D:\\Q\\", L"A;D:\\Q"},
        {L"case-sensitive", L"d:\\q;A;", L"D:\\Q", L"d:\\q;A;"},
        {L"absent folder changes nothing", L"A;B;", L"C", L"A;B;"},
        {L"prefix removes each entry under it", L"D:\\Q\\Sys\\;A;D:\\Q\\Sys\\..\\Cfg\\;D:\\Q\\Sys\\..\\SYS;",
         L"D:\\Q\\Sys\\*", L"A;"},
        {L"prefix keeps other entries", L"X;D:\\Q\\Sys\\;Y;", L"D:\\Q\\Sys\\*", L"X;Y;"},
        {L"the folder inside another entry stays whole", L"X\\D:\\Q;D:\\Q;Y;", L"D:\\Q", L"X\\D:\\Q;Y;"},
        {L"an entry that merely holds the folder stays whole", L"X\\D:\\Qy;A;", L"D:\\Q", L"X\\D:\\Qy;A;"},
        {L"prefix inside another entry is no match", L"C:\\D:\\Q\\x;Y;", L"D:\\Q\\*", L"C:\\D:\\Q\\x;Y;"},
        {L"a folder holding ; is refused", L"D:\\Q;R;A;", L"D:\\Q;R", std::nullopt},
        {L"a prefix holding ; is refused", L"D:\\Q;R\\S;A;", L"D:\\Q;R\\*", std::nullopt},
        {L"prefix in a last element without ;", L"A;D:\\Q\\Sys", L"D:\\Q\\*", L"A;"},
        {L"empty prefix is refused", L"A;B;", L"*", std::nullopt},
        {L"empty folder is refused", L"A;B;", L"\\", std::nullopt},
        {L"old value too long to read is refused", kLong + L"x;", L"x", std::nullopt},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, RemoveSupportPathEntry(c.value, c.folder));
    }
}

}  // namespace
