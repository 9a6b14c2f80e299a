// A short mutation loop over the reader, the printer and the evaluator: any
// input ends in a value or an error line, never a crash or a sanitizer report.
#include "host/lisp/lisp.h"

#include <gtest/gtest.h>

#include <random>

using namespace zklisp;

namespace {

const std::wstring kSeeds[] = {
    L"(setq a 5 b \"x\\ny\") (+ a 2 3.5) (strcat b \"中\")",
    L"(defun f (x / y) (setq y (* x x)) (if (> y 10) (f (- x 1)) y)) (f 5)",
    L"(defun c:go () (command \"_line\" \"0,0\" 1 nil) (princ)) (c:go)",
    L"(if (not(menugroup \"vexo\")) (command \"_menuload\" \"C:\\\\a\\\\vexo.mns\"))",
    L"(load \"x\") (load \"x\" 'failed) (arxload \"p.arx\") (arxunload \"p.arx\" nil)",
    L"(STARTAPP \"C:\\\\VK50.EXE\" \"VKOPEN{DJ,NODATA}\") (qxhelp \"a\" 1)",
    L"'(1 2.5e3 -.5 \"s\" (nested (deeper)) nil T) ; comment\n ;| block |; (princ '(a))",
    L"(and (or nil 1) (eq 'a 'a) (equal 1 1.0 0.1) (= 1 1.0) (/ 7 2) (/ -2147483648 -1) (boundp 'a))",
    L"(progn (prin1 \"\\e\\t\\r\") (print 1e300) (* 1e300 1e300) (- 2147483647 -2))",
};

// Characters that matter to the reader, plus a few that do not.
const std::wstring kAlphabet = L"()()\"\"\\';|.  \n0123456789eE+-/*=<>abcxyzTnil:中";

std::wstring mutate(std::wstring s, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < edits; ++i) {
        switch (pick(4)) {
        case 0: s.insert(s.begin() + pick(s.size() + 1), kAlphabet[pick(kAlphabet.size())]); break;
        case 1:
            if (!s.empty()) s.erase(pick(s.size()), 1 + pick(3));
            break;
        case 2: {  // copy a slice elsewhere: repeats forms and nesting
            if (s.empty()) break;
            size_t from = pick(s.size()), len = 1 + pick(std::min<size_t>(40, s.size() - from));
            s.insert(pick(s.size() + 1), s.substr(from, len));
            break;
        }
        default: {  // splice in part of another seed
            const std::wstring& other = kSeeds[pick(std::size(kSeeds))];
            size_t from = pick(other.size());
            s.insert(pick(s.size() + 1), other.substr(from, pick(other.size() - from + 1)));
        }
        }
    }
    return s;
}

TEST(Fuzz, MutatedInputNeverBreaksTheInterpreter) {
    std::mt19937 rng(20240531);
    std::wstring current;  // the text being "loaded" by the hook, so load recurses into it
    Hooks hooks;
    hooks.isExternal = [](const std::wstring& name) { return name == L"QXHELP"; };
    hooks.callExternal = [](const std::wstring&, const List& args) -> Result {
        return {args.empty() ? Value::nil() : args[0], {}};
    };
    hooks.readFile = [&](const std::wstring& path) -> std::optional<std::wstring> {
        if (path == L"x") return current;
        return std::nullopt;
    };
    hooks.arxLoad = [](const std::wstring&) { return true; };
    hooks.menuGroup = [](const std::wstring& g) { return std::optional<std::wstring>(g); };
    hooks.startApp = [](const std::wstring&, const std::wstring&) { return 1; };
    // Mutations easily make a program that branches at every level (a file that
    // loads itself twice); the host cancels those, as a user would.
    int steps = 0;
    hooks.cancelled = [&] { return ++steps > 2000; };
    Interpreter lisp(hooks);
    lisp.hooks().command = [&](const List&) { lisp.call(L"C:GO", {}); };  // re-entry

    for (int i = 0; i < 6000; ++i) {
        std::wstring text = mutate(kSeeds[i % std::size(kSeeds)], rng);
        current = text;
        steps = 0;
        isComplete(text);
        Result r = lisp.evaluate(text);
        if (!r.ok()) {
            ASSERT_EQ(r.error.rfind(err::kPrefix, 0), 0u) << r.error;
        }
        toString(r.value);

        // What is printed reads back to the same print: the printer and reader agree.
        ReadResult read = readAll(text);
        for (const auto& form : read.forms) {
            std::wstring once = toString(form);
            ReadResult again = readAll(once);
            ASSERT_TRUE(again.error.empty()) << once;
            ASSERT_EQ(again.forms.size(), 1u) << once;
            std::wstring twice = toString(again.forms[0]);
            ASSERT_EQ(toString(readAll(twice).forms.at(0)), twice) << once;
        }
    }
}

}  // namespace
