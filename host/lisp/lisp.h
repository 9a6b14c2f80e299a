// The stand-in host's LISP: a reader and a small evaluator for what the toolbox
// types, sends and ships. Pure C++ (no Windows header), so it is tested natively
// and built unchanged into hostapi.dll.
//
// How the host drives it:
//   - one Interpreter per drawing (each drawing has its own LISP environment);
//   - the command line collects typed text until isComplete() says so, then calls
//     evaluate() and prints toString(result.value), or result.error as the error line;
//   - everything the host itself provides (module-defined functions, command, load,
//     arxload, arxunload, menugroup, startapp, printing, C: commands) goes through Hooks;
//   - acedGetSym / acedPutSym map onto get() / set();
//   - a command registered through Hooks::defineCommand runs call(L"C:NAME", {});
//   - (princ) gives a symbol with an empty name, whose printed form is empty: the
//     quiet end of a script, for which the command line shows nothing.
// No public function throws; errors come back as Result::error. Hooks may call back
// into the same Interpreter (nesting is bounded), but must not destroy it while
// an evaluation in it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zklisp {

struct Function;
class Value;
using List = std::vector<Value>;

enum class Type { Nil, True, Int, Real, Str, Sym, List, Func };

// A LISP value. Lists are vectors; the empty list is nil.
class Value {
public:
    Value() = default;  // nil
    static Value nil() { return {}; }
    static Value t();
    static Value integer(int32_t v);
    static Value real(double v);
    static Value string(std::wstring text);
    // Upper-cases ASCII letters; "NIL" gives nil and "T" the true value.
    static Value symbol(std::wstring name);
    static Value list(List items);  // empty -> nil
    static Value function(std::shared_ptr<const Function> f);

    Type type() const { return type_; }
    bool isNil() const { return type_ == Type::Nil; }
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Real; }
    int32_t asInt() const { return int_; }
    double asReal() const { return type_ == Type::Int ? int_ : real_; }  // Int or Real
    const std::wstring& text() const { return text_; }  // Str contents or Sym name
    const List& items() const { return items_; }         // List elements
    const std::shared_ptr<const Function>& func() const { return func_; }

private:
    Type type_ = Type::Nil;
    int32_t int_ = 0;
    double real_ = 0;
    std::wstring text_;
    List items_;
    std::shared_ptr<const Function> func_;
};

// Structural equality (what `equal` answers): numbers compare by value across
// Int and Real, strings and symbols by text, lists element by element.
bool equal(const Value& a, const Value& b);

// A function made by defun. Parameters and locals are bound dynamically for the call.
struct Function {
    std::wstring name;
    std::vector<std::wstring> params;
    std::vector<std::wstring> locals;
    List body;
};

// How the host prints a value at the command line (and prin1): strings in double
// quotes with \\ \" \n \t \r \e escapes, reals with 6 significant digits, NIL, T,
// lists in parentheses.
std::wstring toString(const Value& v);
// How princ shows a value: strings as they are, the rest as toString.
std::wstring toDisplay(const Value& v);

struct Result {
    Value value;
    std::wstring error;  // the error line, "; 错误: ..."; empty on success
    bool ok() const { return error.empty(); }
    static Result fail(std::wstring line) { return {Value{}, std::move(line)}; }
};

// Reads every form of a text without evaluating it. On a syntax error `error`
// holds the error line and `forms` the forms read before it.
struct ReadResult {
    List forms;
    std::wstring error;
};
ReadResult readAll(const std::wstring& text);

// True when typed text holds at least one form and every parenthesis, string and
// quote is closed (outside strings and comments). Surplus closing parentheses
// count as complete, so that evaluation reports them.
bool isComplete(const std::wstring& text);

// Error lines the host shows.
namespace err {
inline const std::wstring kPrefix = L"; 错误: ";
std::wstring malformedList();    // unbalanced "(" or a stray "." in input
std::wstring malformedString();  // unterminated string
std::wstring extraRightParen();
std::wstring noFunction(const std::wstring& name);  // name upper case
std::wstring badArgType(const std::wstring& predicate, const Value& v);
std::wstring tooFewArgs();
std::wstring tooManyArgs();
std::wstring divideByZero();
std::wstring tooDeep();
std::wstring cancelled();
// ; 错误: LOAD 失败: "path" (the path printed as a LISP string); ARXLOAD and ARXUNLOAD alike.
std::wstring loadFailed(const std::wstring& path);
std::wstring arxLoadFailed(const std::wstring& path);
std::wstring arxUnloadFailed(const std::wstring& path);
}  // namespace err

// What the host provides. Any member may be left empty: the evaluator then acts
// as if the host has nothing to offer (no external functions, files cannot be
// read, loads fail, output is dropped).
struct Hooks {
    // Whether a module defined `name` (upper case) with acedDefun. Asked after the
    // special forms (quote setq if progn and or defun), before functions made by
    // defun and the evaluator's own functions.
    std::function<bool(const std::wstring& name)> isExternal;
    // Calls that function with the evaluated arguments.
    std::function<Result(const std::wstring& name, const List& args)> callExternal;
    // (command ...) with its evaluated arguments (strings, numbers, nil, ...). Returns nil.
    std::function<void(const List& args)> command;
    // (load path): the text of the file, or nullopt when it cannot be read.
    // The path is passed as written; resolving it is the host's business.
    std::function<std::optional<std::wstring>(const std::wstring& path)> readFile;
    // (arxload path) / (arxunload path): true on success.
    std::function<bool(const std::wstring& path)> arxLoad;
    std::function<bool(const std::wstring& path)> arxUnload;
    // (menugroup name): the group's name when that group is loaded.
    std::function<std::optional<std::wstring>(const std::wstring& group)> menuGroup;
    // (startapp app [file]): a positive number when the program started.
    std::function<int(const std::wstring& app, const std::wstring& file)> startApp;
    // Text for the command line from princ, prin1 and print.
    std::function<void(const std::wstring& text)> print;
    // (defun C:NAME ...) defined or redefined NAME (upper case, without "C:").
    // The host makes NAME a command that runs call(L"C:" + NAME, {}).
    std::function<void(const std::wstring& name)> defineCommand;
    // Asked before each function call: true ends the evaluation with the error
    // line err::cancelled(), as the user cancelling a runaway expression does.
    std::function<bool()> cancelled;
};

class Interpreter {
public:
    explicit Interpreter(Hooks hooks = {});

    // Reads and evaluates every form of the text in turn; the result is the last
    // value. Stops at the first error (effects of earlier forms remain).
    Result evaluate(const std::wstring& text);
    // Calls a function made by defun (e.g. "C:FOO") with argument values.
    Result call(const std::wstring& name, const List& args);

    // The global symbol table. Unset symbols read as nil.
    Value get(const std::wstring& name) const;
    // False (and nothing changes) for the constants NIL and T.
    bool set(const std::wstring& name, Value v);

    Hooks& hooks() { return hooks_; }

    // Nesting allowed in input and in evaluation; beyond it an error, not a crash.
    static constexpr int kMaxDepth = 256;

private:
    friend class Eval;
    Hooks hooks_;
    std::map<std::wstring, Value> symbols_;
    int depth_ = 0;
};

}  // namespace zklisp
