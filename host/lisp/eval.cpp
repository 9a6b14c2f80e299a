// The evaluator: special forms, the functions of its own, and the host's hooks.
#include "host/lisp/reader.h"

#include <cmath>
#include <exception>
#include <new>

namespace zklisp {

using detail::LispError;

namespace {

// Nesting of evaluation, shared by every way in (evaluate, call, and the host
// re-entering through a hook), so that runaway recursion ends in an error line.
class DepthGuard {
public:
    // The check comes before the increment, so a throw leaves the count untouched and no
    // destructor runs to decrement it. With kMaxDepth at 256, exactly 256 guards can be live at
    // once. The 257th throws the tooDeep error.
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (depth_ >= Interpreter::kMaxDepth) throw LispError{err::tooDeep()};
        ++depth_;
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    // This refers to Interpreter::depth_, so every Eval object and every re-entry through a hook
    // counts against the same counter.
    int& depth_;
};

// 32-bit integers wrap around as in the host's LISP, without undefined behaviour.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

const std::wstring& stringArg(const Value& v) {
    if (v.type() != Type::Str) throw LispError{err::badArgType(L"stringp", v)};
    return v.text();
}

const Value& numberArg(const Value& v) {
    if (!v.isNumber()) throw LispError{err::badArgType(L"numberp", v)};
    return v;
}

Value truth(bool b) { return b ? Value::t() : Value::nil(); }

std::wstring widen(const char* s) {
    std::wstring out;
    // Non-ASCII bytes become '?', and a null pointer yields an empty string.
    for (; s && *s; ++s) out += (static_cast<unsigned char>(*s) < 0x80) ? static_cast<wchar_t>(*s) : L'?';
    return out;
}

// Runs a body at the public edge: nothing thrown inside gets out.
template <class F>
Result guarded(F&& body) {
    try {
        // An empty error string is what Result::ok() reads as success.
        return Result{body(), {}};
    } catch (const LispError& e) {
        return Result::fail(e.line);
    } catch (const std::bad_alloc&) {
        // bad_alloc is caught before std::exception because it derives from it and would otherwise
        // be reported through what().
        return Result::fail(err::kPrefix + L"内存不足");
    } catch (const std::exception& e) {
        return Result::fail(err::kPrefix + widen(e.what()));
    } catch (...) {
        return Result::fail(err::kPrefix + L"内部错误");
    }
}

enum class Arith { Add, Sub, Mul, Div };

// The integer path is taken only when both operands are Int. One Real operand sends both through
// asReal, so (+ 1 2.0) gives the real 3.0.
Value arithStep(Arith op, const Value& a, const Value& b) {
    if (a.type() == Type::Int && b.type() == Type::Int) {
        int64_t x = a.asInt(), y = b.asInt();
        switch (op) {
        case Arith::Add: return Value::integer(wrap(x + y));
        case Arith::Sub: return Value::integer(wrap(x - y));
        case Arith::Mul: return Value::integer(wrap(x * y));
        case Arith::Div:
            if (y == 0) throw LispError{err::divideByZero()};
            // In int64, -2147483648 / -1 is 2147483648, which wraps back to -2147483648.
            return Value::integer(wrap(x / y));
        }
    }
    double x = a.asReal(), y = b.asReal();
    switch (op) {
    case Arith::Add: return Value::real(x + y);
    case Arith::Sub: return Value::real(x - y);
    case Arith::Mul: return Value::real(x * y);
    case Arith::Div:
        // Real division by zero is also an error, never an infinity.
        if (y == 0) throw LispError{err::divideByZero()};
        return Value::real(x / y);
    }
    return {};
}

// (+) is 0, (- x) negates, (/ x) and (+ x) give x; integers stay integers until a real joins.
Value arith(Arith op, const List& args) {
    // Every argument is checked first. Otherwise (+ "a") would come back unchanged from the
    // one-argument path below.
    for (const auto& a : args) numberArg(a);
    if (args.empty()) return Value::integer(0);
    // (- 5) is computed as 0 - 5 = -5, and (- 2.5) as the real -2.5. A single argument to + * / is
    // returned as it is, so (/ 0) gives 0 without dividing.
    if (args.size() == 1 && op == Arith::Sub) return arithStep(Arith::Sub, Value::integer(0), args[0]);
    Value acc = args[0];
    for (size_t i = 1; i < args.size(); ++i) acc = arithStep(op, acc, args[i]);
    return acc;
}

// Orders two numbers or two strings; anything else is a type error.
int compare(const Value& a, const Value& b) {
    // The strings are ordered by wchar_t code units, through std::wstring::compare.
    if (a.type() == Type::Str && b.type() == Type::Str) return a.text().compare(b.text()) < 0 ? -1 : a.text() == b.text() ? 0 : 1;
    numberArg(a);
    numberArg(b);
    if (a.type() == Type::Int && b.type() == Type::Int) return a.asInt() < b.asInt() ? -1 : a.asInt() > b.asInt() ? 1 : 0;
    return a.asReal() < b.asReal() ? -1 : a.asReal() > b.asReal() ? 1 : 0;
}

bool sameValue(const Value& a, const Value& b) {
    // Numbers compare by value across types, so (= 1 1.0) is T. Values that are neither both
    // numbers nor both strings fall back to structural equal.
    if ((a.isNumber() && b.isNumber()) || (a.type() == Type::Str && b.type() == Type::Str)) return compare(a, b) == 0;
    return equal(a, b);
}

enum class Cmp { Eq, Ne, Lt, Gt, Le, Ge };

Value compareAll(Cmp op, const List& args) {
    // Adjacent pairs are compared, so (< 1 2 2) fails at the pair (2 2) and returns nil without
    // examining later arguments.
    for (size_t i = 1; i < args.size(); ++i) {
        const Value &a = args[i - 1], &b = args[i];
        bool ok = false;
        switch (op) {
        case Cmp::Eq: ok = sameValue(a, b); break;
        case Cmp::Ne: ok = !sameValue(a, b); break;
        case Cmp::Lt: ok = compare(a, b) < 0; break;
        case Cmp::Gt: ok = compare(a, b) > 0; break;
        case Cmp::Le: ok = compare(a, b) <= 0; break;
        case Cmp::Ge: ok = compare(a, b) >= 0; break;
        }
        if (!ok) return Value::nil();
    }
    // With one argument the loop never runs. (< 'a) still raises the numberp type error through
    // this self-comparison, while (= 'a) is simply T.
    if (args.size() == 1 && op != Cmp::Eq && op != Cmp::Ne) compare(args[0], args[0]);  // type check only
    return Value::t();
}

}  // namespace

class Eval {
public:
    explicit Eval(Interpreter& in) : in_(in) {}

    // Symbols evaluate to their global value, and unbound symbols give nil. Lists are calls. Every
    // other type, including functions, evaluates to itself.
    Value eval(const Value& form) {
        switch (form.type()) {
        case Type::Sym: return lookup(form.text());
        case Type::List: return evalList(form.items());
        default: return form;
        }
    }

    Value evaluateText(const std::wstring& text) {
        detail::Reader reader(text);
        Value form, last;
        while (reader.next(form)) last = eval(form);
        return last;
    }

    Value callFunction(const std::shared_ptr<const Function>& f, const List& args) {
        // The argument count must match the parameter count exactly. Locals are not counted.
        if (args.size() < f->params.size()) throw LispError{err::tooFewArgs()};
        if (args.size() > f->params.size()) throw LispError{err::tooManyArgs()};
        // Bindings is constructed before any bind, so its destructor restores the globals even
        // when a body form throws. Each name's old value is saved and restored in reverse order.
        // For (defun f (x / x)), the argument binding is undone after the nil binding, and x ends
        // with its pre-call value.
        Bindings scope(*this);
        for (size_t i = 0; i < args.size(); ++i) scope.bind(f->params[i], args[i]);
        for (const auto& name : f->locals) scope.bind(name, Value::nil());
        Value last;
        for (const auto& form : f->body) last = eval(form);
        return last;
    }

    Value lookup(const std::wstring& name) const {
        auto it = in_.symbols_.find(name);
        return it == in_.symbols_.end() ? Value::nil() : it->second;
    }

    void assign(const std::wstring& name, Value v) {
        // Nil is stored by erasing the entry. An unbound symbol and one set to nil are therefore
        // indistinguishable, which boundp relies on.
        if (v.isNil())
            in_.symbols_.erase(name);
        else
            in_.symbols_[name] = std::move(v);
    }

private:
    // Dynamic binding for a call: parameters and locals get new values and the
    // old ones come back when the call ends, error or not.
    class Bindings {
    public:
        explicit Bindings(Eval& e) : e_(e) {}
        void bind(const std::wstring& name, Value v) {
            // The saved value comes from lookup, so an unbound name saves nil, and restoring it
            // erases the entry again.
            saved_.emplace_back(name, e_.lookup(name));
            e_.assign(name, std::move(v));
        }
        ~Bindings() {
            try {
                for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) e_.assign(it->first, std::move(it->second));
            } catch (...) {  // out of memory while restoring: the old values are lost, nothing worse
            }
        }
        Bindings(const Bindings&) = delete;
        Bindings& operator=(const Bindings&) = delete;

    private:
        Eval& e_;
        std::vector<std::pair<std::wstring, Value>> saved_;
    };

    using SpecialFn = Value (Eval::*)(const List& form);
    struct Special {
        const wchar_t* name;
        SpecialFn fn;
    };
    using BuiltinFn = Value (Eval::*)(const List& args);
    struct Builtin {
        const wchar_t* name;
        size_t minArgs, maxArgs;
        BuiltinFn fn;
    };
    // This sentinel means "no upper bound" in the arity tables.
    static constexpr size_t kAny = static_cast<size_t>(-1);

    static const Special* findSpecial(const std::wstring& name);
    static const Builtin* findBuiltin(const std::wstring& name);

    Value evalList(const List& form) {
        DepthGuard depth(in_.depth_);
        // Cancellation is polled once per list evaluation, before special forms as well as calls.
        if (in_.hooks_.cancelled && in_.hooks_.cancelled()) throw LispError{err::cancelled()};
        const Value& head = form[0];
        if (head.type() != Type::Sym) throw LispError{err::noFunction(toString(head))};
        const std::wstring& name = head.text();
        // Special forms are resolved first, so neither defun nor an external hook can shadow
        // QUOTE, SETQ, IF, PROGN, AND, OR or DEFUN.
        if (const Special* s = findSpecial(name)) return (this->*(s->fn))(form);

        auto evalArgs = [&] {
            List args;
            args.reserve(form.size() - 1);
            for (size_t i = 1; i < form.size(); ++i) args.push_back(eval(form[i]));
            return args;
        };
        const Hooks& h = in_.hooks_;
        if (h.isExternal && h.isExternal(name)) {
            // Arguments are evaluated, with their side effects, before the presence of
            // callExternal is checked.
            List args = evalArgs();
            if (!h.callExternal) throw LispError{err::noFunction(name)};
            Result r = h.callExternal(name, args);
            // The hook's error line is rethrown as it is, so it reaches the caller's Result
            // unchanged.
            if (!r.ok()) throw LispError{r.error};
            return r.value;
        }
        if (Value fv = lookup(name); fv.type() == Type::Func) {
            auto f = fv.func();  // kept alive even if the body redefines it
            return callFunction(f, evalArgs());
        }
        if (const Builtin* b = findBuiltin(name)) {
            List args = evalArgs();
            // Arity is checked only after the arguments are evaluated, so side effects of the
            // arguments happen even when the call then fails.
            if (args.size() < b->minArgs) throw LispError{err::tooFewArgs()};
            if (args.size() > b->maxArgs) throw LispError{err::tooManyArgs()};
            return (this->*(b->fn))(args);
        }
        throw LispError{err::noFunction(name)};
    }

    static void arity(const List& form, size_t minArgs, size_t maxArgs) {
        // The form always has its head, so size() - 1 is the argument count.
        if (form.size() - 1 < minArgs) throw LispError{err::tooFewArgs()};
        if (form.size() - 1 > maxArgs) throw LispError{err::tooManyArgs()};
    }

    // ---- special forms: they see their arguments unevaluated
    Value quote(const List& f) {
        arity(f, 1, 1);
        // The argument is returned unevaluated. (quote (a b)) gives the list itself.
        return f[1];
    }
    Value setq(const List& f) {
        // An odd argument count, as in (setq a) or (setq a 1 b), is reported as too few arguments.
        if (f.size() < 3 || f.size() % 2 == 0) throw LispError{err::tooFewArgs()};
        Value last;
        for (size_t i = 1; i < f.size(); i += 2) {
            if (f[i].type() != Type::Sym) throw LispError{err::badArgType(L"symbolp", f[i])};
            last = eval(f[i + 1]);
            // Pairs are assigned left to right, so (setq a 1 b a) gives b the value 1. Assigning
            // nil unbinds the symbol.
            assign(f[i].text(), last);
        }
        return last;
    }
    Value if_(const List& f) {
        arity(f, 2, 3);
        // Any non-nil test selects the then-branch. Without an else-branch a nil test gives nil.
        if (!eval(f[1]).isNil()) return eval(f[2]);
        return f.size() > 3 ? eval(f[3]) : Value::nil();
    }
    Value progn(const List& f) {
        Value last;
        for (size_t i = 1; i < f.size(); ++i) last = eval(f[i]);
        return last;
    }
    Value and_(const List& f) {
        // The forms short-circuit and return T rather than the last value. (and) is T and (or) is
        // nil.
        for (size_t i = 1; i < f.size(); ++i)
            if (eval(f[i]).isNil()) return Value::nil();
        return Value::t();
    }
    Value or_(const List& f) {
        for (size_t i = 1; i < f.size(); ++i)
            if (!eval(f[i]).isNil()) return Value::t();
        return Value::nil();
    }
    // (defun NAME (params / locals) body...)
    Value defun(const List& f) {
        // At least a name and a parameter list are required. An empty body makes a function that
        // returns nil.
        arity(f, 2, kAny);
        if (f[1].type() != Type::Sym) throw LispError{err::badArgType(L"symbolp", f[1])};
        // Nil stands for the empty parameter list ().
        if (f[2].type() != Type::Nil && f[2].type() != Type::List) throw LispError{err::badArgType(L"listp", f[2])};
        auto fn = std::make_shared<Function>();
        fn->name = f[1].text();
        bool inLocals = false;
        for (const auto& p : f[2].items()) {
            if (p.type() != Type::Sym) throw LispError{err::badArgType(L"symbolp", p)};
            // Only the first "/" switches to locals. A later "/" becomes a local variable named
            // "/".
            if (p.text() == L"/" && !inLocals)
                inLocals = true;
            else
                (inLocals ? fn->locals : fn->params).push_back(p.text());
        }
        fn->body.assign(f.begin() + 3, f.end());
        // The function replaces the symbol's global value, so redefinition simply overwrites it.
        assign(fn->name, Value::function(fn));
        // The size check keeps a bare "C:" from registering a command with an empty name. The hook
        // fires on every redefinition too.
        if (fn->name.size() > 2 && fn->name.starts_with(L"C:") && in_.hooks_.defineCommand)
            in_.hooks_.defineCommand(fn->name.substr(2));
        return Value::symbol(fn->name);
    }

    // ---- functions: they see evaluated arguments, counted against the table
    Value not_(const List& a) { return truth(a[0].isNil()); }
    // The types must match, so (eq 1 1.0) is nil while (equal 1 1.0) is T.
    Value eq(const List& a) { return truth(a[0].type() == a[1].type() && equal(a[0], a[1])); }
    Value equal_(const List& a) {
        // The tolerance applies only when the first two arguments are numbers, so (equal 1.0 1.05
        // 0.1) is T because 0.05 <= 0.1. A non-numeric tolerance raises a type error.
        if (a.size() == 3 && a[0].isNumber() && a[1].isNumber())
            return truth(std::fabs(a[0].asReal() - a[1].asReal()) <= numberArg(a[2]).asReal());
        return truth(equal(a[0], a[1]));
    }
    Value numEq(const List& a) { return compareAll(Cmp::Eq, a); }
    Value numNe(const List& a) { return compareAll(Cmp::Ne, a); }
    Value lt(const List& a) { return compareAll(Cmp::Lt, a); }
    Value gt(const List& a) { return compareAll(Cmp::Gt, a); }
    Value le(const List& a) { return compareAll(Cmp::Le, a); }
    Value ge(const List& a) { return compareAll(Cmp::Ge, a); }
    Value add(const List& a) { return arith(Arith::Add, a); }
    Value sub(const List& a) { return arith(Arith::Sub, a); }
    Value mul(const List& a) { return arith(Arith::Mul, a); }
    Value div(const List& a) { return arith(Arith::Div, a); }
    Value strcat(const List& a) {
        std::wstring s;
        // Every argument must be a string, and (strcat) gives "".
        for (const auto& v : a) s += stringArg(v);
        return Value::string(std::move(s));
    }
    Value boundp(const List& a) {
        // NIL and T are constants rather than symbols here, answering nil and T respectively.
        if (a[0].type() == Type::Nil || a[0].type() == Type::True) return truth(a[0].type() == Type::True);
        if (a[0].type() != Type::Sym) throw LispError{err::badArgType(L"symbolp", a[0])};
        return truth(!lookup(a[0].text()).isNil());
    }
    void out(const std::wstring& text) {
        // Without a print hook the output is dropped, but the value is still returned.
        if (in_.hooks_.print) in_.hooks_.print(text);
    }
    // (princ) with no argument gives the empty symbol, which prints as nothing:
    // the usual quiet ending of a script.
    Value princ(const List& a) {
        if (a.empty()) return Value::symbol(L"");
        out(toDisplay(a[0]));
        return a[0];
    }
    Value prin1(const List& a) {
        if (a.empty()) return Value::symbol(L"");
        out(toString(a[0]));
        return a[0];
    }
    Value print(const List& a) {
        if (a.empty()) return Value::symbol(L"");
        // PRINT puts a newline before the printed form and a space after it.
        out(L"\n" + toString(a[0]) + L" ");
        return a[0];
    }
    Value command(const List& a) {
        // The arguments are already evaluated when the hook sees them.
        if (in_.hooks_.command) in_.hooks_.command(a);
        return Value::nil();
    }
    // (load path [onfailure])
    Value load(const List& a) {
        // A non-string path raises a type error before the onfailure argument is considered.
        const std::wstring& path = stringArg(a[0]);
        std::optional<std::wstring> text;
        if (in_.hooks_.readFile) text = in_.hooks_.readFile(path);
        if (!text) {
            // The onfailure argument was already evaluated as an ordinary argument and is returned
            // as it is.
            if (a.size() > 1) return a[1];
            throw LispError{err::loadFailed(path)};
        }
        // The loaded text runs in the same Interpreter and depth counter, so nested loads count
        // toward kMaxDepth.
        return evaluateText(*text);
    }
    // (arxload path [onfailure]) gives the path when the module loaded.
    Value arxload(const List& a) {
        const std::wstring& path = stringArg(a[0]);
        if (in_.hooks_.arxLoad && in_.hooks_.arxLoad(path)) return a[0];
        if (a.size() > 1) return a[1];
        throw LispError{err::arxLoadFailed(path)};
    }
    Value arxunload(const List& a) {
        const std::wstring& path = stringArg(a[0]);
        if (in_.hooks_.arxUnload && in_.hooks_.arxUnload(path)) return a[0];
        if (a.size() > 1) return a[1];
        throw LispError{err::arxUnloadFailed(path)};
    }
    Value menugroup(const List& a) {
        const std::wstring& group = stringArg(a[0]);
        // With no menuGroup hook the group is reported as not loaded.
        if (!in_.hooks_.menuGroup) return Value::nil();
        auto name = in_.hooks_.menuGroup(group);
        return name ? Value::string(*name) : Value::nil();
    }
    Value startapp(const List& a) {
        const std::wstring& app = stringArg(a[0]);
        // A second argument, if given, must be a string.
        std::wstring file = a.size() > 1 ? stringArg(a[1]) : std::wstring();
        int code = in_.hooks_.startApp ? in_.hooks_.startApp(app, file) : 0;
        // A zero or negative code, or a missing hook, gives nil.
        return code > 0 ? Value::integer(code) : Value::nil();
    }

    Interpreter& in_;
    static const Special kSpecials[];
    static const Builtin kBuiltins[];
};

// Names are upper case because symbols are upper-cased when they are made. Lookup is a linear scan
// in findSpecial.
const Eval::Special Eval::kSpecials[] = {
    {L"QUOTE", &Eval::quote}, {L"SETQ", &Eval::setq}, {L"IF", &Eval::if_},   {L"PROGN", &Eval::progn},
    {L"AND", &Eval::and_},    {L"OR", &Eval::or_},    {L"DEFUN", &Eval::defun},
};

// The minimum and maximum counts are checked in evalList before the member is called. NULL shares
// NOT's implementation.
const Eval::Builtin Eval::kBuiltins[] = {
    {L"NOT", 1, 1, &Eval::not_},
    {L"NULL", 1, 1, &Eval::not_},
    {L"EQ", 2, 2, &Eval::eq},
    {L"EQUAL", 2, 3, &Eval::equal_},
    {L"=", 1, kAny, &Eval::numEq},
    {L"/=", 1, kAny, &Eval::numNe},
    {L"<", 1, kAny, &Eval::lt},
    {L">", 1, kAny, &Eval::gt},
    {L"<=", 1, kAny, &Eval::le},
    {L">=", 1, kAny, &Eval::ge},
    {L"+", 0, kAny, &Eval::add},
    {L"-", 0, kAny, &Eval::sub},
    {L"*", 0, kAny, &Eval::mul},
    {L"/", 0, kAny, &Eval::div},
    {L"STRCAT", 0, kAny, &Eval::strcat},
    {L"BOUNDP", 1, 1, &Eval::boundp},
    {L"PRINC", 0, 2, &Eval::princ},
    {L"PRIN1", 0, 2, &Eval::prin1},
    {L"PRINT", 0, 2, &Eval::print},
    {L"COMMAND", 0, kAny, &Eval::command},
    {L"LOAD", 1, 2, &Eval::load},
    {L"ARXLOAD", 1, 2, &Eval::arxload},
    {L"ARXUNLOAD", 1, 2, &Eval::arxunload},
    {L"MENUGROUP", 1, 1, &Eval::menugroup},
    {L"STARTAPP", 1, 2, &Eval::startapp},
};

const Eval::Special* Eval::findSpecial(const std::wstring& name) {
    for (const auto& s : kSpecials)
        if (name == s.name) return &s;
    return nullptr;
}

const Eval::Builtin* Eval::findBuiltin(const std::wstring& name) {
    for (const auto& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}

Interpreter::Interpreter(Hooks hooks) : hooks_(std::move(hooks)) {}

Result Interpreter::evaluate(const std::wstring& text) {
    // A fresh Eval is constructed for each call. The symbols, hooks and depth counter all live in
    // the Interpreter.
    return guarded([&] { return Eval(*this).evaluateText(text); });
}

Result Interpreter::call(const std::wstring& name, const List& args) {
    return guarded([&] {
        // Value::symbol upper-cases ASCII letters, so "c:foo" finds C:FOO. "NIL" and "T" are not
        // symbols, so they end in noFunction.
        Value sym = Value::symbol(name);
        Eval e(*this);
        Value fv = sym.type() == Type::Sym ? e.lookup(sym.text()) : Value::nil();
        if (fv.type() != Type::Func) throw LispError{err::noFunction(toString(sym))};
        // callFunction does not go through evalList, so this guard is what counts the entry
        // against kMaxDepth.
        DepthGuard depth(depth_);
        return e.callFunction(fv.func(), args);
    });
}

Value Interpreter::get(const std::wstring& name) const {
    try {
        Value sym = Value::symbol(name);
        if (sym.type() != Type::Sym) return sym;  // NIL and T stand for themselves
        auto it = symbols_.find(sym.text());
        return it == symbols_.end() ? Value::nil() : it->second;
    } catch (...) {
        // A failure here reads as nil, since this function reports errors only through its return
        // value.
        return Value::nil();
    }
}

bool Interpreter::set(const std::wstring& name, Value v) {
    try {
        Value sym = Value::symbol(name);
        // The constants NIL and T, and the empty name, are refused without touching the table.
        if (sym.type() != Type::Sym || sym.text().empty()) return false;
        // Setting nil removes the symbol, just as setq does.
        Eval(*this).assign(sym.text(), std::move(v));
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace zklisp
