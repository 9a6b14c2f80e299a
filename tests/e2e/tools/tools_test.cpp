// The calculation launchers, the direct starts and the hand-off to the main design
// program: what the host is asked to run, what the stand-ins find when they start,
// which calculation program the main program opens, and the signal blocks of two
// registrations and of host processes side by side.
#include "fixture.h"

#include "host/hostctl.h"
#include "platform/host/arxhost.h"
#include "tools/calctable.h"
#include "tools/handoff.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using namespace tools_e2e;

constexpr wchar_t kStartFailed[] = L"功能启动失败!\n请检查【澄岭结构工具箱】软件是否安装正确。";

std::wstring StartAppText(const std::wstring& program, const std::wstring& code)
{
    return L"\x03\x03(STARTAPP \"" + e2e::Doubled(program) + L"\" \"VKOPEN{" + code + L",NODATA}\")\n";
}

// host.exe beside this program running a script of its own, its transcript in
// "<script>.out"; still running at the end, it is terminated.
class HostProcess {
public:
    HostProcess(const std::wstring& script, const std::string& text) : out_(script + L".out")
    {
        std::ofstream(fs::path(script), std::ios::binary) << text;
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring host = (fs::path(self).parent_path() / L"host.exe").wstring();
        std::wstring commandLine = L"\"" + host + L"\" /script \"" + script + L"\" /out \"" + out_ + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(host.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_))
            process_ = {};
    }
    ~HostProcess()
    {
        if (!process_.hProcess)
            return;
        if (!Exited(0))
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    DWORD Id() const { return process_.dwProcessId; }
    bool Exited(DWORD ms) const
    {
        return process_.hProcess && WaitForSingleObject(process_.hProcess, ms) == WAIT_OBJECT_0;
    }
    std::wstring Transcript() const { return Utf8FileText(out_); }

private:
    std::wstring out_;
    PROCESS_INFORMATION process_{};
};

std::wstring LastSent()
{
    const std::vector<std::wstring> sent = hostctl::SentStrings();
    return sent.empty() ? L"" : sent.back();
}

std::optional<int32_t> PresenceMark()
{
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kPresenceName);
    if (!mapping)
        return std::nullopt;
    int32_t mark = 0;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        CopyMemory(&mark, view, sizeof(mark));
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return mark;
}

// The test's paths are plain ASCII, so their 8-bit form is their low bytes.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

std::string Le(uint32_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
            static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

std::string Text(const std::string& text)
{
    return Le(static_cast<uint32_t>(text.size())) + text;
}

std::wstring WithoutTrailingBackslash(std::wstring folder)
{
    folder.pop_back();
    return folder;
}

TEST_F(ToolsTest, EachCalculationOpensItsCodeInTheMainProgram)
{
    const std::pair<const wchar_t*, const wchar_t*> table[] = {
        {L"LGH_ZXDJ", L"DJ"},  {L"LGH_GXTJ", L"GTJ"},  {L"LGH_KZTJ", L"KTJ"},  {L"LGH_LJM", L"LJM"},
        {L"LGH_LXL", L"LXL"},  {L"LGH_BLT", L"BLT"},   {L"LGH_NIUT", L"NIUT"}, {L"LGH_ZJM", L"ZJM"},
        {L"LGH_GLQL", L"GL"},  {L"LGH_TL", L"TL"},     {L"LGH_XTB", L"XTB"},   {L"LGH_QL", L"QL"},
        {L"LGH_YYLZL", L"YZX"}, {L"LGH_LMQZL", L"QZLV"}, {L"LGH_DJCZ", L"CZL"}, {L"LGH_DJCJ", L"CJ"},
        {L"LGH_GHB", L"GHB"},  {L"LGH_JY", L"JY"},     {L"LGH_ZCT", L"ZCT"},   {L"LGJGYW", L"YW"},
        {L"LGJGJMQD", L"RY"},  {L"LGJGHF", L"HF"},     {L"LGJGMD", L"MD"},     {L"LGJGLS", L"LS"},
        {L"LGJGMCLS", L"MLS"}, {L"LGJGCYLS", L"CLS"},  {L"LGJGMS", L"MS"},     {L"LGJGLXL", L"GLX"},
        {L"LGH_JXB", L"BAN"},  {L"LGH_LF", L"LF"},     {L"LGH_ND", L"ND"},
    };
    Start(false);
    for (const auto& [command, code] : table) {
        SCOPED_TRACE(command);
        Run(command);
        EXPECT_EQ(LastSent(), StartAppText(tree_ + L"Vks\\VK50.EXE", code));
    }
    EXPECT_EQ(PresenceMark(), kPresenceMark);
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

TEST_F(ToolsTest, StartAppStartsTheMainProgramInAFolderWithBackslashTAndBlanks)
{
    const std::wstring folder = tree_ + L"t Vks 2";  // "...\t Vks 2": no tab, however it is read
    fs::create_directory(folder);
    fs::copy_file(tree_ + L"Vks\\VK50.EXE", folder + L"\\VK50.EXE");
    SetLocation(folder);
    Start(true);
    Run(L"LGH_LXL");
    EXPECT_EQ(LastSent(), StartAppText(folder + L"\\VK50.EXE", L"LXL"));
    const std::wstring record = StandInRecord(folder + L"\\VK50.EXE");
    EXPECT_EQ(RecordLine(record, L"command line"), L"\"" + folder + L"\\VK50.EXE\" VKOPEN{LXL,NODATA}");
    EXPECT_EQ(RecordLine(record, L"show"), L"5");
    EXPECT_EQ(RecordLine(record, L"presence"), std::to_wstring(kPresenceMark));
    // It opens calculations from its own folder only, though root\Vks holds the program.
    EXPECT_EQ(RecordLine(record, L"opened"), L"none (QxLianXL.exe missing)");
    // The main program sees this host's signal block, marked active.
    const std::wstring window = std::to_wstring(static_cast<int32_t>(reinterpret_cast<uintptr_t>(adsw_acadMainWnd())));
    EXPECT_EQ(RecordLine(record, L"signal 1"), window + L" 1");
}

// The main design program opens the calculation its argument names: the table's program
// beside it, told the table's code. An argument naming no calculation of the table
// starts nothing, whatever it holds.
TEST_F(ToolsTest, MainProgramOpensTheCalculationProgramOfTheCode)
{
    const std::wstring vks = tree_ + L"Vks\\";
    for (const CalcRow& row : kCalcTable)  // the build placed every program of the table
        EXPECT_TRUE(fs::exists(vks + row.program)) << row.program;
    DeleteFileW((vks + L"QxND.exe").c_str());
    for (const auto& entry : fs::directory_iterator(vks))  // records of runs in the build's tree
        if (entry.path().extension() == L".txt")
            fs::remove(entry.path());

    struct Case {
        const wchar_t* command;   // a launcher; null: the host's STARTAPP with `argument`
        const wchar_t* argument;
        const wchar_t* opened;    // the main program's "opened" line
        const wchar_t* program;   // the program started, or null
        const wchar_t* commandLine;
    };
    const Case cases[] = {
        {nullptr, L"VKOPEN{XYZ,NODATA}", L"none (unknown code)", nullptr, nullptr},
        {nullptr, L"VKOPEN{..\\Sys\\ToolBox\\QxWall,NODATA}", L"<none>", nullptr, nullptr},
        {nullptr, L"VKOPEN{DJ,NODATA} & QxWall", L"<none>", nullptr, nullptr},
        {L"LGH_ND", nullptr, L"none (QxND.exe missing)", nullptr, nullptr},
        {L"LGH_ZXDJ", nullptr, L"QxXJDJ.exe DJ", L"QxXJDJ.exe", L"\"QxXJDJ.exe\" DJ"},
        {L"LGJGYW", nullptr, L"QxGJG.exe YW", L"QxGJG.exe", L"\"QxGJG.exe\" YW"},
        {L"LGJGMS", nullptr, L"QxGJG.exe MS", L"QxGJG.exe", L"\"QxGJG.exe\" MS"},
    };
    Start(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command ? c.command : c.argument);
        DeleteFileW((vks + kMainProgram + L".txt").c_str());
        if (c.program)
            DeleteFileW((vks + c.program + L".txt").c_str());
        if (c.command)
            Run(c.command);
        else
            hostctl::EvalLisp(L"(STARTAPP \"" + e2e::Doubled(vks + kMainProgram) + L"\" \"" + e2e::Doubled(c.argument) + L"\")");
        EXPECT_EQ(RecordLine(StandInRecord(vks + kMainProgram), L"opened"), c.opened);
        if (!c.program)
            continue;
        const std::wstring record = StandInRecord(vks + c.program);
        EXPECT_EQ(RecordLine(record, L"command line"), c.commandLine);
        EXPECT_EQ(RecordLine(record, L"folder"), WithoutTrailingBackslash(vks));
        EXPECT_EQ(RecordLine(record, L"show"), L"5");
    }
    // No other program wrote a record, the requests that opened nothing included.
    std::vector<std::wstring> records;
    for (const auto& entry : fs::directory_iterator(vks))
        if (entry.path().extension() == L".txt")
            records.push_back(entry.path().filename().wstring());
    std::sort(records.begin(), records.end());
    EXPECT_EQ(records, (std::vector<std::wstring>{L"QxGJG.exe.txt", L"QxXJDJ.exe.txt", L"VK50.EXE.txt"}));
    EXPECT_FALSE(fs::exists(Sys() + L"ToolBox\\QxWall.exe.txt"));
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

TEST_F(ToolsTest, MainProgramFolderFromLocationOrBesideTheModule)
{
    struct Case {
        const wchar_t* location;  // null: no value
        bool programInVks;
        std::wstring expectedProgram;  // empty: the failure message, nothing sent
    };
    const Case cases[] = {
        {nullptr, true, tree_ + L"Vks\\VK50.EXE"},
        {L"", true, tree_ + L"Vks\\VK50.EXE"},  // empty is unreadable, not the drive root
        {nullptr, false, L""},
    };
    Start(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location ? c.location : L"<none>");
        if (c.location)
            SetLocation(c.location);
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kVksKey, L"Location");
        if (!c.programInVks)
            DeleteFileW((tree_ + L"Vks\\VK50.EXE").c_str());
        const size_t sentBefore = hostctl::SentStrings().size();
        const size_t boxesBefore = hostctl::MessageBoxes().size();
        Run(L"LGH_JY");
        if (c.expectedProgram.empty()) {
            EXPECT_EQ(hostctl::SentStrings().size(), sentBefore);
            ASSERT_EQ(hostctl::MessageBoxes().size(), boxesBefore + 1);
            EXPECT_EQ(hostctl::MessageBoxes().back().text, kStartFailed);
            EXPECT_EQ(hostctl::MessageBoxes().back().type & 0xF, static_cast<UINT>(MB_OK));
        } else {
            EXPECT_EQ(LastSent(), StartAppText(c.expectedProgram, L"JY"));
            EXPECT_EQ(hostctl::MessageBoxes().size(), boxesBefore);
        }
    }
}

TEST_F(ToolsTest, WallToolStartsWithoutTheMainProgramAndFindsTheCommandFile)
{
    DeleteFileW((tree_ + L"Vks\\VK50.EXE").c_str());
    const std::wstring work = tree_ + L"Work\\";
    fs::create_directory(work);
    std::ofstream(fs::path(work + L".out")) << "result";
    Start(true);
    WritePrivateProfileStringW(L"CurWorkSeting", L"CurWorkPath", work.c_str(), L"VK50.INI");

    Run(L"LGH_QJD");
    const std::string expected = Text(Narrow(Sys())) + Text(Narrow(work)) + Text("QJD") + Le(0) + Le(0) + Le(0) + Le(0);
    EXPECT_EQ(FileBytes(CommandFilePath()), expected);
    const std::wstring record = StandInRecord(Sys() + L"ToolBox\\QxWall.exe");
    EXPECT_EQ(RecordLine(record, L"command line"), L"QxWall.exe From,VEXO");
    EXPECT_EQ(RecordLine(record, L"folder"), WithoutTrailingBackslash(tree_));
    EXPECT_EQ(RecordLine(record, L"show"), L"5");
    EXPECT_EQ(RecordLine(record, L"presence"), std::to_wstring(kPresenceMark));
    EXPECT_EQ(RecordLine(record, L"command file"), Hex(expected));
    EXPECT_FALSE(fs::exists(work + L".out"));
    EXPECT_EQ(CurrentFolder(), WithoutTrailingBackslash(tree_));  // not restored
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
    EXPECT_EQ(e2e::CountContaining(hostctl::SentStrings(), L"STARTAPP"), 0);

    // An empty work path is its zero length alone, followed by the code's length.
    WritePrivateProfileStringW(L"CurWorkSeting", L"CurWorkPath", L"", L"VK50.INI");
    Run(L"LGH_QJD");
    EXPECT_EQ(FileBytes(CommandFilePath()), Text(Narrow(Sys())) + Le(0) + Text("QJD") + Le(0) + Le(0) + Le(0) + Le(0));
}

TEST_F(ToolsTest, DirectStartsRunTheirProgramWithItsCommandLineAndFolder)
{
    struct Case {
        const wchar_t* command;
        std::wstring program;  // below the tree
        const wchar_t* commandLine;
        bool moduleFolder;  // the module folder becomes the current folder; else it stays
    };
    const Case cases[] = {
        {L"QXXJ", L"Sys\\ToolBox\\QxXuanJin.exe", L"..\\Sys\\ToolBox\\QxXuanJin.exe", true},
        {L"QXMG", L"Sys\\ToolBox\\QxMaoGu.exe", L"..\\Sys\\ToolBox\\QxMaoGu.exe", true},
        {L"QXSSPRO", L"Sys\\ToolBox\\Secquery.exe", L"Secquery.exe", false},
        {L"LDMGJHT", L"Sys\\Demo\\DM_GJHT.EXE", L"DM_GJHT.EXE", false},
        {L"LDMBL", L"Sys\\Demo\\DM_BL.EXE", L"DM_BL.EXE", false},
        {L"LDMGJ", L"Sys\\Demo\\DM_GJ.EXE", L"DM_GJ.EXE", false},
        {L"LDMWZ", L"Sys\\Demo\\DM_WZ.EXE", L"DM_WZ.EXE", false},
        {L"LDMTX", L"Sys\\Demo\\DM_TX.EXE", L"DM_TX.EXE", false},
        {L"LDMCC", L"Sys\\Demo\\DM_CC.EXE", L"DM_CC.EXE", false},
        {L"QXGJJS", L"Vks\\VK50.exe", L"VK50.exe 1", false},
    };
    Start(true);
    // What the host's process holds, every program sees: the host's environment is passed on.
    SetEnvironmentVariableW(L"ZK_HOST_MARK", L"主机环境");
    const std::wstring before = tree_ + L"Cfg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetCurrentDirectoryW(before.c_str());
        Run(c.command);
        const std::wstring record = StandInRecord(tree_ + c.program);
        EXPECT_EQ(RecordLine(record, L"command line"), c.commandLine);
        EXPECT_EQ(RecordLine(record, L"folder"), c.moduleFolder ? WithoutTrailingBackslash(Sys()) : before);
        EXPECT_EQ(RecordLine(record, L"show"), L"5");
        EXPECT_NE(record.find(L"\nenv: ZK_HOST_MARK=主机环境\n"), std::wstring::npos) << record;
    }
    SetEnvironmentVariableW(L"ZK_HOST_MARK", nullptr);
    EXPECT_TRUE(hostctl::MessageBoxes().empty());
}

// The module in the host holds one registration; the suite's own copy of the
// module's code makes a second, as a second host would.
TEST_F(ToolsTest, SignalBlocksTakeTheLowestFreeNumberAndFollowTheClicks)
{
    Start(false);
    EXPECT_EQ(SignalState(1), 1);
    EXPECT_EQ(SignalState(2), std::nullopt);

    SigFileRegister();
    EXPECT_EQ(g_strSigFileName, L"QxDizAvSigFile2");
    EXPECT_EQ(SignalState(1), 0);
    EXPECT_EQ(SignalState(2), 1);

    // A click in the host's frame: its filter marks the module's block.
    PostMessageW(adsw_acadMainWnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    hostctl::Pump();
    EXPECT_EQ(SignalState(1), 1);
    EXPECT_EQ(SignalState(2), 0);

    SigFileSetActive();
    EXPECT_EQ(SignalState(1), 0);
    EXPECT_EQ(SignalState(2), 1);

    // A released number is the next one taken.
    SigFileRelease();
    EXPECT_EQ(SignalState(2), std::nullopt);
    SigFileRegister();
    EXPECT_EQ(g_strSigFileName, L"QxDizAvSigFile2");

    hostctl::UnloadModule(e2e::ModuleFileIn(tree_));
    EXPECT_EQ(SignalState(1), std::nullopt);
    EXPECT_EQ(e2e::CountContaining(hostctl::Leftovers(), L"filter"), 0);
    SigFileRelease();
}

// The signal blocks between host processes: each takes the lowest free number, a click
// marks the clicked host and no other, and a number given back at unload is taken again.
TEST_F(ToolsTest, HostProcessesShareTheSignalBlocks)
{
    Start(false);
    const std::string load = "@new\n@load " + Narrow(e2e::ModuleFileIn(tree_)) + "\n";
    HostProcess second(tree_ + L"second.scr", load +
                       "@wait 5000\n"
                       "@print shm QxDizAvSigFile1\n"
                       "@print shm QxDizAvSigFile2\n"
                       "@unload " + Narrow(e2e::ModuleFileIn(tree_)) + "\n"
                       "@print shm QxDizAvSigFile2\n");
    for (int wait = 0; wait < 300 && SignalState(2) != 1 && !second.Exited(0); ++wait)
        Sleep(100);
    ASSERT_EQ(SignalState(2), 1) << second.Transcript();
    EXPECT_EQ(SignalState(1), 0);
    EXPECT_EQ(SignalWindow(1), adsw_acadMainWnd());
    DWORD owner = 0;
    GetWindowThreadProcessId(SignalWindow(2), &owner);
    EXPECT_EQ(owner, second.Id());

    PostMessageW(adsw_acadMainWnd(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    hostctl::Pump();
    EXPECT_EQ(SignalState(1), 1);
    EXPECT_EQ(SignalState(2), 0);

    ASSERT_TRUE(second.Exited(60000));
    const std::wstring transcript = second.Transcript();
    EXPECT_NE(transcript.find(L"shm: QxDizAvSigFile1 exists"), std::wstring::npos) << transcript;
    EXPECT_NE(transcript.find(L"shm: QxDizAvSigFile2 exists"), std::wstring::npos) << transcript;
    EXPECT_NE(transcript.find(L"shm: QxDizAvSigFile2 absent"), std::wstring::npos) << transcript;
    EXPECT_EQ(SignalState(2), std::nullopt);

    HostProcess third(tree_ + L"third.scr", load + "@print shm QxDizAvSigFile2\n@print shm QxDizAvSigFile3\n");
    ASSERT_TRUE(third.Exited(60000));
    EXPECT_NE(third.Transcript().find(L"shm: QxDizAvSigFile2 exists"), std::wstring::npos) << third.Transcript();
    EXPECT_NE(third.Transcript().find(L"shm: QxDizAvSigFile3 absent"), std::wstring::npos) << third.Transcript();
    EXPECT_EQ(SignalWindow(1), adsw_acadMainWnd());  // this host kept its number
}

}  // namespace
