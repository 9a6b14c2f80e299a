// Evaluation, printing of results, and what reaches the host through the hooks.
#include "host/lisp/lisp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

using namespace zklisp;

namespace {

// What the command line would show: the printed value, or the error line.
std::wstring shown(const Result& r) { return r.ok() ? toString(r.value) : r.error; }

// One step at the command line: the text to evaluate and the printed value, or error line,
// expected back.
struct EvalCase {
    const wchar_t* text;
    std::wstring shown;
};

// The cases run in order on one interpreter, so later cases see symbols set by earlier ones. For
// example, (+ a 2) gives 7 only because an earlier setq bound a to 5.
void expectAll(Interpreter& lisp, std::initializer_list<EvalCase> cases) {
    for (const auto& c : cases) EXPECT_EQ(shown(lisp.evaluate(c.text)), c.shown) << c.text;
}

TEST(Eval, LanguageAndPrinting) {
    Interpreter lisp;
    // Real numbers print with six significant digits, a trailing .0 when they are whole, and
    // three-digit exponents. Only nil is false, so (if 0 1 2) gives 1. The and and or forms stop
    // early, so (undefined-fn) is never called, and or yields T rather than the value. Integers
    // wrap at 32 bits: 2147483647 plus 1 gives -2147483648, and negating that value, or dividing
    // it by -1, gives it back. Every error line starts with "; 错误: ".
    expectAll(lisp, {
        // atoms and their printed forms
        {L"\"a\\\\b\\\"c\\n\"", LR"("a\\b\"c\n")"},
        {L"nil", L"nil"},
        {L"t", L"T"},
        {L"unset-symbol", L"nil"},
        {L"'(1 \"x\" (sym))", L"(1 \"x\" (SYM))"},
        {L"(/ 1.0 3)", L"0.333333"},
        {L"(* 1.0 3)", L"3.0"},
        {L"(* 1234567 1.0)", L"1.23457e+006"},
        {L"(* 1e20 1)", L"1.0e+020"},
        {L"(/ 1 100000.0)", L"1.0e-005"},
        {L"(- 0.5)", L"-0.5"},
        {L"(* 100000 1.0)", L"100000.0"},
        // setq, if, not, null, progn, and, or
        {L"(setq a 5 b \"x\")", L"\"x\""},
        {L"(+ a 2)", L"7"},
        {L"(if nil 1 2)", L"2"},
        {L"(if 0 1 2)", L"1"},
        {L"(if nil 1)", L"nil"},
        {L"(not nil)", L"T"},
        {L"(not 0)", L"nil"},
        {L"(null '())", L"T"},
        {L"(progn 1 2 3)", L"3"},
        {L"(progn)", L"nil"},
        {L"(and 1 nil (undefined-fn))", L"nil"},
        {L"(or nil 2 (undefined-fn))", L"T"},
        {L"(boundp 'a)", L"T"},
        {L"(boundp 'never-set)", L"nil"},
        // arithmetic: integers stay integers and wrap at 32 bits
        {L"(+ 1 2 3)", L"6"},
        {L"(- 10 4 1)", L"5"},
        {L"(- 5)", L"-5"},
        {L"(+)", L"0"},
        {L"(* 2 2.5)", L"5.0"},
        {L"(/ 7 2)", L"3"},
        {L"(/ 7 2 2.0)", L"1.5"},
        {L"(+ 2147483647 1)", L"-2147483648"},
        {L"(/ -2147483648 -1)", L"-2147483648"},
        {L"(- -2147483648)", L"-2147483648"},
        // comparisons
        {L"(= 1 1.0)", L"T"},
        {L"(eq 1 1.0)", L"nil"},
        {L"(eq 'a 'A)", L"T"},
        {L"(equal '(1 \"a\") '(1 \"a\"))", L"T"},
        {L"(equal 1.0 1.05 0.1)", L"T"},
        {L"(= \"a\" \"a\")", L"T"},
        {L"(/= 1 2)", L"T"},
        {L"(< 1 2 3)", L"T"},
        {L"(< 1 3 2)", L"nil"},
        {L"(>= 2 2 1)", L"T"},
        {L"(strcat \"a\" \"中\" \"\")", L"\"a中\""},
        {L"(strcat)", L"\"\""},
        // errors
        {L"(foo 1)", L"; 错误: no function definition: FOO"},
        {L"(1 2)", L"; 错误: no function definition: 1"},
        {L"(/ 1 0)", L"; 错误: 除数为零"},
        {L"(/ 1.5 0.0)", L"; 错误: 除数为零"},
        {L"(+ 1 \"a\")", L"; 错误: 参数类型错误: numberp: \"a\""},
        {L"(< 1 \"a\")", L"; 错误: 参数类型错误: numberp: \"a\""},
        {L"(strcat \"a\" 1)", L"; 错误: 参数类型错误: stringp: 1"},
        {L"(setq 1 2)", L"; 错误: 参数类型错误: symbolp: 1"},
        {L"(setq a)", L"; 错误: 参数太少"},
        {L"(not)", L"; 错误: 参数太少"},
        {L"(not 1 2)", L"; 错误: 参数太多"},
        {L"(if 1)", L"; 错误: 参数太少"},
        {L"(quote)", L"; 错误: 参数太少"},
        {L"(princ \"x\"", L"; 错误: 输入的列表有缺陷"},
        {L"(princ \"x)", L"; 错误: 输入的字符串有缺陷"},
        {L"(princ 1))", L"; 错误: 输入中有多余的右括号"},
    });
}

TEST(Eval, DefunBindsDynamicallyAndRestores) {
    Interpreter lisp;
    // defun returns its name in upper case. Parameters, and locals after the /, are bound only for
    // the call, so x and y are back to 1 and 7 afterwards. They are restored even when the body
    // fails, as the g case shows with x. A user function named strcat replaces the built-in one.
    expectAll(lisp, {
        {L"(defun sq (x) (* x x))", L"SQ"},
        {L"(sq 4)", L"16"},
        {L"(defun fact (n) (if (= n 0) 1 (* n (fact (- n 1)))))", L"FACT"},
        {L"(fact 10)", L"3628800"},
        {L"(setq x 1 y 7)", L"7"},
        {L"(defun f (x / y) (setq y 2) (+ x y))", L"F"},
        {L"(f 10)", L"12"},
        {L"(list-of x y)", L"; 错误: no function definition: LIST-OF"},
        {L"x", L"1"},
        {L"y", L"7"},
        // restored after an error inside the body, too
        {L"(defun g (x) (setq x 99) (undefined-fn))", L"G"},
        {L"(g 5)", L"; 错误: no function definition: UNDEFINED-FN"},
        {L"x", L"1"},
        {L"(defun none () )", L"NONE"},
        {L"(none)", L"nil"},
        {L"(sq)", L"; 错误: 参数太少"},
        {L"(sq 1 2)", L"; 错误: 参数太多"},
        {L"(defun bad (1) 1)", L"; 错误: 参数类型错误: symbolp: 1"},
        {L"(defun \"s\" () 1)", L"; 错误: 参数类型错误: symbolp: \"s\""},
        // a user function shadows an own function of the same name
        {L"(defun strcat (a) \"mine\")", L"STRCAT"},
        {L"(strcat 1)", L"\"mine\""},
    });
}

TEST(Eval, RunawayRecursionIsAnErrorAndTheInterpreterGoesOn) {
    Interpreter lisp;
    // Endless recursion is reported as a stack-limit error, not a crash. Afterwards a 50-level
    // recursion still works and the global keep is unchanged.
    expectAll(lisp, {
        {L"(setq keep 1)", L"1"},
        {L"(defun forever (n) (forever n))", L"FOREVER"},
        {L"(forever keep)", L"; 错误: 超出内部堆栈限制"},
        {L"(defun deep (n) (if (= n 0) 0 (+ 1 (deep (- n 1)))))", L"DEEP"},
        {L"(deep 50)", L"50"},
        {L"keep", L"1"},
    });
}

TEST(Eval, StopsAtTheFirstErrorAndKeepsEarlierEffects) {
    Interpreter lisp;
    // Forms run one by one and stop at the first error. Effects of the forms before it remain, so
    // a stays 1.
    EXPECT_EQ(shown(lisp.evaluate(L"(setq a 1) (foo) (setq a 2)")), L"; 错误: no function definition: FOO");
    EXPECT_EQ(toString(lisp.get(L"a")), L"1");
    // The first form takes effect even though the second is never closed, so a becomes 3 before
    // the read error is reported.
    EXPECT_EQ(shown(lisp.evaluate(L"(setq a 3) (setq a")), L"; 错误: 输入的列表有缺陷");
    EXPECT_EQ(toString(lisp.get(L"a")), L"3");
}

TEST(Eval, SymbolTableForTheHost) {
    Interpreter lisp;
    // get and set ignore case, so IS_LISPKIT_LOAD and Flag find names set in lower case.
    EXPECT_TRUE(lisp.set(L"is_lispkit_load", Value::t()));
    EXPECT_EQ(lisp.get(L"IS_LISPKIT_LOAD").type(), Type::True);
    EXPECT_EQ(shown(lisp.evaluate(L"(setq flag T) is_lispkit_load")), L"T");
    EXPECT_EQ(lisp.get(L"Flag").type(), Type::True);
    EXPECT_EQ(lisp.get(L"t").type(), Type::True);
    EXPECT_TRUE(lisp.get(L"never").isNil());

    EXPECT_TRUE(lisp.set(L"s", Value::string(L"v")));
    EXPECT_EQ(shown(lisp.evaluate(L"s")), L"\"v\"");
    // Setting a symbol to nil unbinds it, so boundp reports nil.
    EXPECT_TRUE(lisp.set(L"s", Value::nil()));
    EXPECT_EQ(shown(lisp.evaluate(L"(boundp 's)")), L"nil");

    // set refuses T, nil and the empty name with false, and T keeps its value.
    for (const wchar_t* constant : {L"T", L"nil", L""}) EXPECT_FALSE(lisp.set(constant, Value::integer(1))) << constant;
    EXPECT_EQ(lisp.get(L"T").type(), Type::True);
}

// A host that records what it is asked.
struct FakeHost {
    std::vector<List> commands;
    std::vector<std::wstring> printed, defined, arx, apps;
    std::map<std::wstring, std::wstring> files;
    std::vector<std::wstring> groups;
    std::vector<List> externalArgs;
    // The hooks below capture this, so a FakeHost must stay where it was built; a copy would still
    // record into the original.
    Interpreter lisp;

    FakeHost() {
        Hooks& h = lisp.hooks();
        // Names reach isExternal in upper case, which is why (qxhelp ...) written in lower case is
        // routed here.
        h.isExternal = [](const std::wstring& name) { return name == L"QXHELP" || name == L"QXFAIL" || name == L"QXTHROW"; };
        // Each call records its evaluated arguments. QXFAIL returns an error result, QXTHROW
        // throws, and any other name returns its argument count.
        h.callExternal = [this](const std::wstring& name, const List& args) -> Result {
            externalArgs.push_back(args);
            if (name == L"QXFAIL") return Result::fail(L"; 错误: 外部函数失败");
            if (name == L"QXTHROW") throw std::runtime_error("host fault");
            return {Value::integer(static_cast<int32_t>(args.size())), {}};
        };
        h.command = [this](const List& args) { commands.push_back(args); };
        // An unknown path yields nullopt, which load reports as a LOAD 失败 error.
        h.readFile = [this](const std::wstring& path) -> std::optional<std::wstring> {
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        };
        // Every attempt is recorded, but only paths ending in .arx succeed. arxUnload below works
        // the same way.
        h.arxLoad = [this](const std::wstring& path) {
            arx.push_back(L"load " + path);
            return path.ends_with(L".arx");
        };
        h.arxUnload = [this](const std::wstring& path) {
            arx.push_back(L"unload " + path);
            return path.ends_with(L".arx");
        };
        h.menuGroup = [this](const std::wstring& group) -> std::optional<std::wstring> {
            for (const auto& g : groups)
                if (g == group) return L"VEXO";
            return std::nullopt;
        };
        // The return value is 33 for a non-empty app and 0 for an empty one; the startapp function
        // turns 0 into nil.
        h.startApp = [this](const std::wstring& app, const std::wstring& file) {
            apps.push_back(app + L"|" + file);
            return app.empty() ? 0 : 33;
        };
        h.print = [this](const std::wstring& text) { printed.push_back(text); };
        h.defineCommand = [this](const std::wstring& name) { defined.push_back(name); };
    }
    std::wstring eval(const std::wstring& text) { return shown(lisp.evaluate(text)); }
};

TEST(Hooks, CommandReceivesEvaluatedValues) {
    FakeHost host;
    EXPECT_EQ(host.eval(L"(setq n 2)"), L"2");
    // Arguments arrive evaluated: escapes are decoded, n becomes the integer 2, a real stays a
    // real, nil stays nil, and strcat is already applied. The command function itself returns nil.
    EXPECT_EQ(host.eval(L"(command \"_menuload\" \"C:\\\\A\\\\vexo.mns\" n 2.5 nil (strcat \"a\" \"b\"))"), L"nil");
    ASSERT_EQ(host.commands.size(), 1u);
    const List& a = host.commands[0];
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].text(), L"_menuload");
    EXPECT_EQ(a[1].text(), L"C:\\A\\vexo.mns");
    EXPECT_EQ(a[2].type(), Type::Int);
    EXPECT_EQ(a[2].asInt(), 2);
    EXPECT_EQ(a[3].type(), Type::Real);
    EXPECT_EQ(a[3].asReal(), 2.5);
    EXPECT_TRUE(a[4].isNil());
    EXPECT_EQ(a[5].text(), L"ab");

    // An empty (command) still calls the hook, with an empty list.
    EXPECT_EQ(host.eval(L"(command)"), L"nil");
    EXPECT_EQ(host.commands.size(), 2u);
    EXPECT_TRUE(host.commands[1].empty());
}

TEST(Hooks, MenuGroupDecidesWhetherTheMenuIsLoaded) {
    FakeHost host;
    // The menu is loaded only while menugroup returns nil. Once the group is known, the hook's
    // non-nil answer skips the command, so the count stays at 1.
    const std::wstring text = L"(if (not(menugroup \"vexo\")) (command \"_menuload\" \"x.mns\"))";
    EXPECT_EQ(host.eval(text), L"nil");
    EXPECT_EQ(host.commands.size(), 1u);
    host.groups = {L"vexo"};
    EXPECT_EQ(host.eval(text), L"nil");
    EXPECT_EQ(host.commands.size(), 1u);
    EXPECT_EQ(host.eval(L"(menugroup \"vexo\")"), L"\"VEXO\"");
}

TEST(Hooks, DefunOfCommandRegistersItAndTheHostRunsIt) {
    FakeHost host;
    // Only a C: function is registered with the host, under its name without the prefix and in
    // upper case; the helper defun is not registered.
    EXPECT_EQ(host.eval(L"(defun c:hello () (princ \"hi\") (princ))"), L"C:HELLO");
    EXPECT_EQ(host.eval(L"(defun helper () 1)"), L"HELPER");
    EXPECT_EQ(host.defined, std::vector<std::wstring>{L"HELLO"});

    // call finds c:hello and C:HELLO alike. It checks the argument count as any call does, so
    // passing one argument to C:HELLO gives 参数太多.
    Result r = host.lisp.call(L"c:hello", {});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(toString(r.value), L"");  // the quiet ending prints nothing
    EXPECT_EQ(host.printed, std::vector<std::wstring>{L"hi"});

    EXPECT_EQ(shown(host.lisp.call(L"C:NOPE", {})), L"; 错误: no function definition: C:NOPE");
    EXPECT_EQ(shown(host.lisp.call(L"C:HELLO", {Value::integer(1)})), L"; 错误: 参数太多");
}

TEST(Hooks, PrintFunctions) {
    FakeHost host;
    // Each print function returns its argument. princ sends the raw text, prin1 sends the escaped
    // literal, and print adds a leading line feed and a trailing space.
    EXPECT_EQ(host.eval(L"(princ \"a\\nb\")"), L"\"a\\nb\"");
    EXPECT_EQ(host.eval(L"(prin1 \"a\\nb\")"), L"\"a\\nb\"");
    EXPECT_EQ(host.eval(L"(print 1.5)"), L"1.5");
    EXPECT_EQ(host.eval(L"(princ '(1 \"s\"))"), L"(1 \"s\")");
    EXPECT_EQ(host.printed, (std::vector<std::wstring>{L"a\nb", L"\"a\\nb\"", L"\n1.5 ", L"(1 \"s\")"}));
}

TEST(Hooks, LoadEvaluatesTheFileOrFails) {
    FakeHost host;
    host.files[L"a.lsp"] = L"(setq v 3) ; comment\n(* v 2)";
    host.files[L"self.lsp"] = L"(load \"self.lsp\")";
    host.files[L"broken.lsp"] = L"(setq w 1) (setq w";
    host.files[L"empty.lsp"] = L"";
    // load returns the file's last value. For a missing file it returns the second argument when
    // one is given, and otherwise an error that quotes the path. A file that loads itself ends at
    // the stack limit. A broken file keeps its effects up to the error, so w is 1, and an empty
    // file gives nil.
    expectAll(host.lisp, {
        {L"(load \"a.lsp\")", L"6"},
        {L"v", L"3"},
        {L"(load \"C:\\\\x\\\\y.lsp\")", L"; 错误: LOAD 失败: \"C:\\\\x\\\\y.lsp\""},
        {L"(load \"nope.lsp\" \"failed\")", L"\"failed\""},
        {L"(load 1)", L"; 错误: 参数类型错误: stringp: 1"},
        {L"(load \"self.lsp\")", L"; 错误: 超出内部堆栈限制"},
        {L"(load \"broken.lsp\")", L"; 错误: 输入的列表有缺陷"},
        {L"w", L"1"},
        {L"(load \"empty.lsp\")", L"nil"},
    });
}

TEST(Hooks, ArxLoadUnloadAndStartApp) {
    FakeHost host;
    // On success arxload and arxunload return the path. A nil second argument turns a failure into
    // nil, but the hook is still called, which is why load bad.dll appears twice below. startapp
    // with one argument passes an empty file.
    expectAll(host.lisp, {
        {L"(arxload \"C:\\\\Sys\\\\Plotkit.arx\")", L"\"C:\\\\Sys\\\\Plotkit.arx\""},
        {L"(arxload \"bad.dll\")", L"; 错误: ARXLOAD 失败: \"bad.dll\""},
        {L"(arxload \"bad.dll\" nil)", L"nil"},
        {L"(arxunload \"Plotkit.arx\")", L"\"Plotkit.arx\""},
        {L"(arxunload \"bad.dll\")", L"; 错误: ARXUNLOAD 失败: \"bad.dll\""},
        {L"(STARTAPP \"C:\\\\A\\\\VKS\\\\VK50.EXE\" \"VKOPEN{DJ,NODATA}\")", L"33"},
        {L"(startapp \"notepad\")", L"33"},
        {L"(startapp \"\")", L"nil"},
        {L"(startapp 1)", L"; 错误: 参数类型错误: stringp: 1"},
    });
    EXPECT_EQ(host.arx, (std::vector<std::wstring>{L"load C:\\Sys\\Plotkit.arx", L"load bad.dll", L"load bad.dll",
                                                   L"unload Plotkit.arx", L"unload bad.dll"}));
    EXPECT_EQ(host.apps, (std::vector<std::wstring>{L"C:\\A\\VKS\\VK50.EXE|VKOPEN{DJ,NODATA}", L"notepad|", L"|"}));
}

TEST(Hooks, ExternalFunctions) {
    FakeHost host;
    EXPECT_EQ(host.eval(L"(setq topic \"钢筋\")"), L"\"钢筋\"");
    // The arguments are evaluated before the call, so the hook sees the topic's text and the
    // integer 2.
    EXPECT_EQ(host.eval(L"(qxhelp topic (+ 1 1))"), L"2");
    ASSERT_EQ(host.externalArgs.size(), 1u);
    EXPECT_EQ(host.externalArgs[0][0].text(), L"钢筋");
    EXPECT_EQ(host.externalArgs[0][1].asInt(), 2);
    EXPECT_EQ(host.eval(L"(qxfail)"), L"; 错误: 外部函数失败");
    // An exception from the host stays inside the evaluator's public edge.
    EXPECT_EQ(host.eval(L"(qxthrow)"), L"; 错误: host fault");
    // With no arguments the fake host returns an argument count of 0.
    EXPECT_EQ(host.eval(L"(qxhelp)"), L"0");

    // Without the hooks the same names are unknown.
    Interpreter bare;
    EXPECT_EQ(shown(bare.evaluate(L"(qxhelp)")), L"; 错误: no function definition: QXHELP");
    EXPECT_EQ(shown(bare.evaluate(L"(load \"a.lsp\")")), L"; 错误: LOAD 失败: \"a.lsp\"");
    // Without hooks, command and menugroup do nothing and give nil; an unhooked load fails as if
    // the file were missing.
    EXPECT_EQ(shown(bare.evaluate(L"(command \"LINE\") (menugroup \"vexo\")")), L"nil");
}

TEST(Hooks, HostMayReenterFromAHook) {
    FakeHost host;
    // A command that runs a C: function, as the host's command line does.
    host.lisp.hooks().command = [&](const List& args) {
        if (!args.empty() && args[0].type() == Type::Str)
            host.printed.push_back(shown(host.lisp.call(L"C:" + args[0].text(), {})));
    };
    EXPECT_EQ(host.eval(L"(defun c:inner () (setq ran 1))"), L"C:INNER");
    EXPECT_EQ(host.eval(L"(command \"inner\")"), L"nil");
    EXPECT_EQ(host.eval(L"ran"), L"1");
    // Endless re-entry ends in an error line too.
    EXPECT_EQ(host.eval(L"(defun c:loop () (command \"loop\"))"), L"C:LOOP");
    // Each level of c:loop prints a result line. The innermost level gets the too-deep error, and
    // the outermost ends last with nil.
    EXPECT_EQ(host.eval(L"(command \"loop\")"), L"nil");
    EXPECT_EQ(host.printed.back(), L"nil");
    EXPECT_NE(std::find(host.printed.begin(), host.printed.end(), err::tooDeep()), host.printed.end());
}

}  // namespace

namespace {

TEST(Hooks, HostCancelsARunawayEvaluation) {
    FakeHost host;
    int calls = 0;
    // The hook is polled during evaluation and reports a cancel after 1000 polls. That stops (two
    // 40), which would otherwise make about 2^41 calls.
    host.lisp.hooks().cancelled = [&] { return ++calls > 1000; };
    // Branches at every level: would run for ages without the host's cancel.
    EXPECT_EQ(host.eval(L"(defun two (n) (if (> n 0) (progn (two (- n 1)) (two (- n 1))))) (two 40)"),
              L"; 错误: 函数被取消");
    // The counter belongs to the test and is not reset by the interpreter; left above 1000, it
    // would cancel (two 3) at once.
    calls = 0;
    EXPECT_EQ(host.eval(L"(two 3)"), L"nil");
}

}  // namespace
