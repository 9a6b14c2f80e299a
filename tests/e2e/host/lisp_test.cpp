// What the host gives its LISP: C: functions as commands, load, arxload and arxunload,
// startapp through the seam, symbols shared with modules.
#include "support.h"

namespace hosttest {
namespace {

TEST_F(HostTest, CFunctionsBecomeCommands)
{
    // Defining a C:-prefixed function from LISP makes HI typeable as a command, yet HasCommand
    // still reports no registered command of that name.
    hostctl::Type(L"(defun c:hi () (princ \"hi there\") (princ)) ");
    EXPECT_FALSE(hostctl::HasCommand(L"HI"));  // a LISP command, not a registered one
    hostctl::Type(L"HI ");
    auto history = hostctl::CommandLineHistory();
    // The line before last is the prompt echoing HI, and the last line is the text from the first
    // princ.
    EXPECT_EQ(history[history.size() - 2], L"命令: HI");
    EXPECT_EQ(history.back(), L"hi there");
    // Once the function returns, no command is left running.
    EXPECT_EQ(hostctl::ActiveCommand(), L"");
}

TEST_F(HostTest, LoadEvaluatesAFileAndReportsAMissingOne)
{
    std::wstring file = TempFile(L"setz.lsp", L";; 注释\n(setq z 3)\n(defun c:zz () (princ z))\n");
    std::wstring forLisp = file;
    // Backslashes become forward slashes so the path can go into a LISP string literal without
    // escaping.
    for (auto& c : forLisp) {
        if (c == L'\\') c = L'/';
    }
    // load answers with the value of the file's last form, the defun's symbol C:ZZ; the comment
    // line in the file is skipped.
    EXPECT_EQ(hostctl::EvalLisp(L"(load \"" + forLisp + L"\")"), L"C:ZZ");
    // z holds 3, so the earlier setq in the file ran as well.
    EXPECT_EQ(hostctl::EvalLisp(L"z"), L"3");
    // A file that cannot be found gives an error line naming the path, not a value.
    EXPECT_EQ(hostctl::EvalLisp(L"(load \"Z:/no/such.lsp\")"), L"; 错误: LOAD 失败: \"Z:/no/such.lsp\"");
}

TEST_F(HostTest, ArxLoadAndUnloadFromLisp)
{
    std::wstring fixture = HostFolder() + L"hostfixture.arx";
    for (auto& c : fixture) {
        if (c == L'\\') c = L'/';
    }
    // The test only asks that arxload's answer mention the module name somewhere.
    EXPECT_NE(hostctl::EvalLisp(L"(arxload \"" + fixture + L"\")").find(L"hostfixture"), std::wstring::npos);
    EXPECT_EQ(hostctl::LoadedModules(), std::vector<std::wstring>{L"hostfixture.arx"});
    EXPECT_EQ(hostctl::EvalLisp(L"(fxecho \"ok\")"), L"\"ok\"");
    hostctl::EvalLisp(L"(arxunload \"hostfixture.arx\")");
    EXPECT_TRUE(hostctl::LoadedModules().empty());
    // rfind at position 0 is a prefix test: a second unload of the same module answers with an
    // error line.
    EXPECT_EQ(hostctl::EvalLisp(L"(arxunload \"hostfixture.arx\")").rfind(L"; 错误: ", 0), 0u);
}

TEST_F(HostTest, StartAppIsAStartedProcessWithItsFileAsOneArgument)
{
    // The file argument contains a space, so the recorded command line quotes it as one argument
    // and leaves the executable path bare.
    EXPECT_EQ(hostctl::EvalLisp(L"(startapp \"C:/Vks/Vk.exe\" \"C:/my files/a.cmd\")"), L"33");
    ASSERT_EQ(hostctl::StartedProcesses().size(), 1u);
    EXPECT_EQ(hostctl::StartedProcesses()[0].commandLine, L"C:/Vks/Vk.exe \"C:/my files/a.cmd\"");
}

TEST_F(HostTest, SymbolsAreSharedWithModules)
{
    hostctl::EvalLisp(L"(setq qx_flag 7 qx_name \"名\")");
    resbuf* value = nullptr;
    // acedGetSym hands back a resbuf the caller must free with acutRelRb; the 7 set from LISP
    // arrives as RTSHORT.
    ASSERT_EQ(acedGetSym(L"qx_flag", &value), RTNORM);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->restype, RTSHORT);
    EXPECT_EQ(value->resval.rint, 7);
    acutRelRb(value);

    resbuf* t = acutNewRb(RTT);
    // The name is put in upper case and read back from LISP in lower case, and the buffer is freed
    // before the read, so the symbol must keep its own value.
    EXPECT_EQ(acedPutSym(L"QX_DONE", t), RTNORM);
    acutRelRb(t);
    EXPECT_EQ(hostctl::EvalLisp(L"qx_done"), L"T");
    resbuf* text = acutNewRb(RTSTR);
    text->resval.rstring = acutNewString(L"x\"y");
    EXPECT_EQ(acedPutSym(L"qx_text", text), RTNORM);
    acutRelRb(text);
    // The stored x"y comes back printed inside quotes with its inner quote escaped by a backslash.
    EXPECT_EQ(hostctl::EvalLisp(L"qx_text"), L"\"x\\\"y\"");
}

}  // namespace
}  // namespace hosttest
