// Folders, settings files, the two senders and the exported helpers. The core's
// own functions are compiled into this program and run against the in-process host.
#include "fixture.h"

#include "core/files.h"
#include "core/helpers.h"
#include "core/modulestate.h"
#include "core/senders.h"
#include "core/settings.h"
#include "core/workenv.h"
#include "platform/maker/DeZurOvev.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// The key whose "Location" value GetVK50Path prefers over the folder it derives from the module
// path.
constexpr wchar_t kVksKey[] = L"SOFTWARE\\Korvath\\ZadIru\\VKS";

TEST(WorkFolder, FirstStartWritesTheDefaultAndCreatesTheFolder)
{
    // No settings files and no default work folder, so loading the module is a first start.
    RemoveWindowsIniFiles();
    RemoveDirectoryW(L"C:\\QxWork");
    StartHost();
    ASSERT_TRUE(hostctl::LoadModule(ModuleFile()));
    const std::wstring vk50 = WindowsIni(L"VK50.INI");
    // The default work path is written with its trailing backslash.
    EXPECT_EQ(ReadIni(vk50, L"CurWorkSeting", L"CurWorkPath"), L"C:\\QxWork\\");
    EXPECT_EQ(ReadIni(vk50, L"CurWorkSeting", L"AutoRun"), L"0");
    EXPECT_TRUE(fs::is_directory(L"C:\\QxWork"));
    // CurDesPath points at the Sys folder of the shared tree, the folder the module was loaded
    // from.
    EXPECT_EQ(ReadIni(WindowsIni(L"QxJGHT.INI"), L"CurWorkSeting", L"CurDesPath"), TreeRoot() + L"Sys\\");
    hostctl::Stop();
}

TEST(WorkFolder, AnExistingWorkFolderLeavesEveryFileUntouched)
{
    RemoveWindowsIniFiles();
    RemoveDirectoryW(L"C:\\QxWork");
    const fs::path work = fs::temp_directory_path() / L"zk-work-existing";
    fs::create_directories(work);
    { std::ofstream(work / L"beam.dwg") << "drawing"; }
    const std::wstring vk50 = WindowsIni(L"VK50.INI");
    WritePrivateProfileStringW(L"CurWorkSeting", L"CurWorkPath", (work.wstring() + L"\\").c_str(), vk50.c_str());
    // All-null arguments flush the cached profile writes to disk, so the raw file text read next
    // is what is really stored.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
    const std::wstring before = ReadFileText(vk50);

    StartHost();
    ASSERT_TRUE(hostctl::LoadModule(ModuleFile()));
    hostctl::Stop();

    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
    // Byte-equal settings show that the module rewrote nothing, and the next checks show that it
    // neither touched the work folder nor created the default one.
    EXPECT_EQ(ReadFileText(vk50), before);
    EXPECT_EQ(ReadFileText((work / L"beam.dwg").wstring()), L"drawing");
    EXPECT_FALSE(fs::exists(L"C:\\QxWork"));
}

// Sets "Location" for one test and puts back what was there.
class VksLocation {
public:
    // Saves the value on construction; the destructor writes it back, or deletes the value if
    // there was none, so the registry ends as it began.
    VksLocation() { saved_ = Read(); }
    ~VksLocation() { saved_ ? Set(*saved_) : Remove(); }
    static void Set(const std::wstring& value)
    {
        // The byte count includes the terminator: "E:\Data" has 7 characters, giving (7 + 1) * 2 =
        // 16 bytes.
        RegSetKeyValueW(HKEY_CURRENT_USER, kVksKey, L"Location", REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    static void Remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kVksKey, L"Location"); }

private:
    static std::optional<std::wstring> Read()
    {
        wchar_t buffer[1024] = {};
        DWORD size = sizeof(buffer);
        // A value too long for the 2048-byte buffer, or a missing value, comes back as nullopt and
        // is then treated as absent.
        if (RegGetValueW(HKEY_CURRENT_USER, kVksKey, L"Location", RRF_RT_REG_SZ, nullptr, buffer, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(buffer);
    }
    std::optional<std::wstring> saved_;
};

TEST(MainProgramFolder, RegistryValueOrTheFolderBesideTheModule)
{
    struct Case {
        const wchar_t* location;  // null: value absent
        const wchar_t* moduleFolder;
        std::wstring expected;
    };
    // A value gets one backslash appended even when it already ends in one (case 1); without a
    // value the Vks folder beside the module folder's parent is used (case 2); a module folder at
    // a drive root leaves just "D" (case 3).
    const Case cases[] = {
        {L"E:\\Data", L"D:\\A\\Sys\\", L"E:\\Data\\"},
        {L"E:\\Data\\", L"D:\\A\\Sys\\", L"E:\\Data\\\\"},
        {nullptr, L"D:\\A\\Sys\\", L"D:\\A\\Vks\\"},
        {nullptr, L"D:\\", L"D"},
        // 256 characters and the terminator do not fit the 512-byte read.
        {nullptr, L"D:\\A\\Sys\\", L"D:\\A\\Vks\\"},
    };
    VksLocation restore;
    const std::wstring overlong(256, L'x');
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Case 4 writes the overlong value; its null location in the table only makes the expected
        // result the fallback.
        if (i == 4)
            VksLocation::Set(overlong);
        else if (c.location)
            VksLocation::Set(c.location);
        else
            VksLocation::Remove();
        // The module's own code runs in this process, so setting the global directly changes the
        // folder the fallback is built from.
        g_strModulePath = c.moduleFolder;
        EXPECT_EQ(GetVK50Path(), c.expected) << "case " << i;
    }
    g_strModulePath = L"D:\\A\\Sys\\";
    EXPECT_EQ(GetModuleParentFolder(), L"D:\\A\\");
    g_strModulePath = L"D:\\";
    // The same truncation as the drive-root case above: the parent of "D:\" comes out as "D".
    EXPECT_EQ(GetModuleParentFolder(), L"D");
}

TEST(Settings, SectionWrittenInOneSpellingIsReadInTheOther)
{
    const fs::path base = fs::temp_directory_path() / L"zk-settings";
    fs::remove_all(base);
    fs::create_directories(base / L"Sys");
    fs::create_directories(base / L"Cfg");
    const fs::path previous = fs::current_path();
    fs::current_path(base / L"Sys");  // "..\Cfg\QxJGHT.INI" is relative to it

    // The string writer and the integer writer are used on the same key, and each value is read
    // back at once.
    WriteIniString(IniKey::CfgCurScrMenuType, L"1");
    EXPECT_EQ(ReadIniInt(IniKey::CfgCurScrMenuType), 1);
    WriteIniInt(IniKey::CfgCurScrMenuType, 0);
    EXPECT_EQ(ReadIniInt(IniKey::CfgCurScrMenuType), 0);
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);
    const std::wstring text = ReadFileText((base / L"Cfg" / L"QxJGHT.INI").wstring());
    // The working folder is put back before any check, so later tests resolve relative paths from
    // the usual place.
    fs::current_path(previous);

    // Exactly one "CurScrMenuType=0" line means the second write replaced the value rather than
    // adding a second key.
    EXPECT_EQ(CountContaining({text}, L"CurScrMenuType=0"), 1) << text;
    // find equal to rfind means at most one "[Cur" header, so both writers used the same section.
    EXPECT_EQ(text.find(L"[Cur"), text.rfind(L"[Cur")) << "one section only:\n" << text;
}

TEST(Settings, FontPathFileListsTheHostFoldersInOrder)
{
    const fs::path folder = fs::temp_directory_path() / L"zk-fontpath";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The module path picks the folder FontPath.ini is written to, and the host path is the prefix
    // of the three folder lines.
    g_strModulePath = (folder.wstring() + L"\\").c_str();
    g_strHostPath = L"C:\\Prog\\";
    WriteFontPathIni();
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, nullptr);

    const std::wstring text = ReadFileText((folder / L"FontPath.ini").wstring());
    const wchar_t* lines[] = {L"[FontPath]", L"userdefine=", L"support=C:\\Prog\\Support\\",
                              L"Usersupport=C:\\Prog\\UserDataCache\\Support\\", L"Fonts=C:\\Prog\\Fonts\\"};
    size_t at = 0;
    for (const wchar_t* line : lines) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::wstring::npos) << "missing or out of order: " << testing::PrintToString(std::wstring(line)) << "\n" << testing::PrintToString(text);
        // The next search starts at the start of this match, so each line must come at or after
        // the one before it.
        at = found;
    }
}

TEST_F(HostWithModule, TypedInputDeclaresItsSizeWithTheTerminator)
{
    // Static, because the window procedure below is a captureless lambda turned into a plain
    // function pointer by the unary plus and so cannot capture locals.
    static DWORD declared = 0;
    static WNDPROC original = nullptr;
    HWND main = adsw_acadMainWnd();
    original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(main, GWLP_WNDPROC));
    SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                          if (m == WM_COPYDATA)
                              declared = reinterpret_cast<COPYDATASTRUCT*>(l)->cbData;
                          return CallWindowProcW(original, h, m, w, l);
                      }));
    SendTypedInput(L"LINE ");
    // The old procedure is restored right after sending, so the size is only caught if the
    // WM_COPYDATA arrives during SendTypedInput.
    SetWindowLongPtrW(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    hostctl::Pump();

    // 12 bytes = ("LINE " has 5 characters + terminator) * 2 bytes per wide character.
    EXPECT_EQ(declared, 12u);
    EXPECT_EQ(hostctl::TypedInputs().back(), L"LINE ");
    EXPECT_EQ(hostctl::ActiveCommand(), L"LINE");
}

TEST_F(HostWithModule, CommandStringsStartWithTwoCancelCharacters)
{
    SendCommandString(L"");
    hostctl::Pump();
    // Even an empty command string is sent as two cancel characters (0x03).
    EXPECT_EQ(hostctl::SentStrings().back(), std::wstring(L"\x03\x03"));

    hostctl::Type(L"LINE ");
    hostctl::Pump();
    ASSERT_EQ(hostctl::ActiveCommand(), L"LINE");
    SendCommandString(L"QXCOMTX ");
    // The sent string is recorded when it is sent; the host acts on it only when pumped.
    EXPECT_EQ(hostctl::SentStrings().back(), std::wstring(L"\x03\x03QXCOMTX "));
    hostctl::Pump();
    // LINE was cancelled before the command ran, and the command then finished.
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
    const auto history = hostctl::CommandLineHistory();
    EXPECT_TRUE(Contains(history, L"*取消*"));
    EXPECT_TRUE(Contains(history, L"QXCOMTX"));
    EXPECT_FALSE(Contains(history, L"未知命令"));
}

TEST_F(HostWithModule, ErrorsShowAnOkBoxOrAreDropped)
{
    tell_error(7, L"钢筋直径超出范围");
    tell_error1(201, L"菜单组：[%s] 中子菜单开始与结束标志不匹配 !", L"QX工具");
    const auto boxes = hostctl::MessageBoxes();
    // Only the first call shows a box; the tell_error1 call with code 201 shows none.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"钢筋直径超出范围");
    // MB_TYPEMASK keeps only the button-set bits, so icon or modality flags do not affect the
    // check.
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST_F(HostWithModule, TextVariablesNeverOverrunTheCallersBuffer)
{
    wchar_t small[4] = {L'a', L'b', L'c', 0};
    // A buffer too small for the value gives 0 and leaves the caller's text as it was.
    EXPECT_EQ(GetVarString(L"DIMSTYLE", small, std::size(small)), 0);
    EXPECT_STREQ(small, L"abc");

    wchar_t buffer[64] = {};
    EXPECT_EQ(GetVarString(L"DIMSTYLE", buffer, std::size(buffer)), 5100);
    EXPECT_STREQ(buffer, hostctl::GetVariable(L"DIMSTYLE").c_str());
    EXPECT_EQ(GetVarString(L"NOSUCHVARIABLE", buffer, std::size(buffer)), 0);
}

// Read as the host reads a menu source: shared for deleting, so a swap may go on meanwhile.
std::string FileBytes(const fs::path& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    // Stops on failure to open, on a read error or at end of file; a file that cannot be opened
    // yields an empty string.
    while (file != INVALID_HANDLE_VALUE && ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        bytes.append(chunk, got);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return bytes;
}

// The file's identity: a rewrite in place keeps it, a swapped-in file has a new one.
std::optional<ULONGLONG> FileIndex(const fs::path& path)
{
    // Access 0 opens the file only to query it, so it is not read and no writer is blocked.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    // The two 32-bit halves are joined into one 64-bit index, high part first.
    return ok ? std::optional<ULONGLONG>((ULONGLONG(info.nFileIndexHigh) << 32) | info.nFileIndexLow) : std::nullopt;
}

TEST(Helpers, ReplacedFileIsSeenOldOrNewButNeverHalfWritten)
{
    const fs::path folder = fs::temp_directory_path() / L"zk-replace";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Large enough that a copy over the file is caught half done.
    const std::string old(300000, 'o'), young(200000, 'y');
    { std::ofstream(folder / L"old", std::ios::binary) << old; }
    { std::ofstream(folder / L"young", std::ios::binary) << young; }
    { std::ofstream(folder / L"menu", std::ios::binary) << old; }

    std::atomic<bool> done{false};
    std::atomic<int> reads{0}, torn{0};
    std::thread reader([&] {
        while (!done) {
            const std::string seen = FileBytes(folder / L"menu");
            ++reads;
            // Any read equal to neither whole file counts as torn, including an empty read when
            // the name briefly resolves to nothing.
            torn += seen != old && seen != young;
            Sleep(2);  // a host reads its menu now and then, not without pause
        }
    });
    int failed = 0;
    for (int i = 0; i < 100; ++i) {
        // Even rounds copy in the young file and odd rounds the old one; the last round (99) is
        // odd, so the menu ends as old.
        failed += !ReplaceFileWith((folder / (i % 2 ? L"old" : L"young")).wstring(), (folder / L"menu").wstring());
    }
    done = true;
    reader.join();
    EXPECT_EQ(0, torn.load()) << "of " << reads.load() << " reads";
    EXPECT_EQ(0, failed);
    EXPECT_TRUE(FileBytes(folder / L"menu") == old);

    const auto before = FileIndex(folder / L"menu");
    EXPECT_TRUE(ReplaceFileWith((folder / L"old").wstring(), (folder / L"menu").wstring()));
    // The menu already equals old, so the replace succeeds but keeps the same file index.
    EXPECT_EQ(before, FileIndex(folder / L"menu")) << "an equal file is left as it is";
    // A missing source fails and leaves the target's bytes as they were.
    EXPECT_FALSE(ReplaceFileWith((folder / L"absent").wstring(), (folder / L"menu").wstring()));
    EXPECT_TRUE(FileBytes(folder / L"menu") == old);
    // Three entries: old, young and menu.
    EXPECT_EQ(3, std::distance(fs::directory_iterator(folder), fs::directory_iterator{})) << "no side file is left";
}

// A file that cannot be written is refused by both helpers, as Windows refuses the swap:
// its bytes and its read-only attribute stay, and no side file is left beside it.
TEST(Helpers, AReadOnlyFileIsLeftAsItIs)
{
    const fs::path folder = fs::temp_directory_path() / L"zk-readonly";
    const std::wstring target = (folder / L"layout").wstring();
    // Clears the read-only flag a previous run may have left, before the folder is removed.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(folder);
    fs::create_directories(folder);
    { std::ofstream(folder / L"layout", std::ios::binary) << "old"; }
    { std::ofstream(folder / L"young", std::ios::binary) << "young"; }
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));

    EXPECT_FALSE(WriteFileReplacing(target, "new"));
    EXPECT_FALSE(ReplaceFileWith((folder / L"young").wstring(), target));
    EXPECT_EQ(FileBytes(folder / L"layout"), "old");
    EXPECT_TRUE(GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    // Two entries: layout and young.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(folder), fs::directory_iterator{})) << "no side file is left";

    // Made writable first, as the menu-group step does, it is replaced.
    SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(WriteFileReplacing(target, "new"));
    EXPECT_EQ(FileBytes(folder / L"layout"), "new");
}

TEST(Helpers, FileExistenceAndNumberFormatting)
{
    const fs::path file = fs::temp_directory_path() / L"zk-exists.txt";
    { std::ofstream(file) << "x"; }
    EXPECT_EQ(if_file_exist(file.wstring().c_str()), 1);
    // A folder counts as absent; only a file gives 1.
    EXPECT_EQ(if_file_exist(fs::temp_directory_path().wstring().c_str()), 0);
    EXPECT_EQ(if_file_exist(L"C:\\no\\such\\file.txt"), 0);

    EXPECT_EQ(CStrFunLib::IntToStr(-7), L"-7");
    // Doubles are formatted with six decimals.
    EXPECT_EQ(CStrFunLib::DblToStr(0.1), L"0.100000");
    EXPECT_EQ(CStrFunLib::DblToStr(2.5), L"2.500000");
}

TEST(Helpers, VersionRecordOfTheModule)
{
    QxMfcEx::CFileVersion version;
    ASSERT_TRUE(version.Open(ModuleFile().c_str()));
    // The names are read from a copy, so the copy constructor must carry the version record.
    const QxMfcEx::CFileVersion copy(version);
    EXPECT_EQ(copy.GetProductName(), L"澄岭结构快速设计");
    EXPECT_EQ(copy.GetOriginalFilename(), L"Zembrika.arx");
}

TEST(Helpers, ModuleExportsItsInterfaceByName)
{
    // LOAD_WITH_ALTERED_SEARCH_PATH makes the module's own folder the first place searched for its
    // dependencies.
    HMODULE module = LoadLibraryExW(ModuleFile().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr);
    // Besides the plain C entry points, the helpers are looked up by their mangled C++ names, so a
    // change to a signature changes the name to look up.
    for (const char* name : {"acrxEntryPoint", "acrxGetApiVersion", "_Z10tell_erroriPKw",
                             "_Z11tell_error1iPKwz", "_Z13if_file_existPKw", "_ZN10CStrFunLib8DblToStrEd",
                             "_ZN10CStrFunLib8IntToStrEi", "_ZNK7QxMfcEx12CFileVersion14GetProductNameEv",
                             "_ZNK7QxMfcEx12CFileVersion14GetFileVersionEv", "qxappload",
                             "_ZN7QxMfcEx9CQxModuleC1ERKS0_", "_ZN7QxMfcEx9CQxFileIOaSERKS0_"})
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    // The export is called directly to check the value it returns.
    auto version = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(module, "acrxGetApiVersion")));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), 0x130000);
    FreeLibrary(module);
}

}  // namespace
