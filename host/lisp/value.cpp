// Values, their printed forms and the error lines.
#include "host/lisp/lisp.h"

#include <charconv>
#include <cmath>

namespace zklisp {

// Each factory starts from a default Value and sets only the type tag and the one member that type
// uses.
Value Value::t() {
    Value v;
    v.type_ = Type::True;
    return v;
}

Value Value::integer(int32_t n) {
    Value v;
    v.type_ = Type::Int;
    v.int_ = n;
    return v;
}

Value Value::real(double r) {
    Value v;
    v.type_ = Type::Real;
    v.real_ = r;
    return v;
}

Value Value::string(std::wstring text) {
    Value v;
    v.type_ = Type::Str;
    v.text_ = std::move(text);
    return v;
}

// Folding makes symbols case-blind, so "foo" and "Foo" are both FOO; "nil" or "t" in any case give
// the constants, so no symbol of those names exists.
Value Value::symbol(std::wstring name) {
    // Only ASCII letters fold: the result must not depend on the C locale.
    for (auto& c : name)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (name == L"NIL") return nil();
    if (name == L"T") return t();
    Value v;
    v.type_ = Type::Sym;
    v.text_ = std::move(name);
    return v;
}

Value Value::list(List items) {
    // An empty list is nil, so "()" and "nil" read as the same value and both print as nil.
    if (items.empty()) return nil();
    Value v;
    v.type_ = Type::List;
    v.items_ = std::move(items);
    return v;
}

Value Value::function(std::shared_ptr<const Function> f) {
    // A null pointer gives nil, so a Func value always holds a function.
    if (!f) return nil();
    Value v;
    v.type_ = Type::Func;
    v.func_ = std::move(f);
    return v;
}

bool equal(const Value& a, const Value& b) {
    // Numbers compare by value across types, so 1 equals 1.0; two integers compare exactly,
    // without going through double.
    if (a.isNumber() && b.isNumber()) {
        if (a.type() == Type::Int && b.type() == Type::Int) return a.asInt() == b.asInt();
        return a.asReal() == b.asReal();
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Type::Nil:
    case Type::True: return true;
    case Type::Str:
    case Type::Sym: return a.text() == b.text();
    // Functions are equal only when both hold the same function object.
    case Type::Func: return a.func() == b.func();
    // Lists are equal when they have the same length and each pair of items is equal, checked
    // recursively.
    case Type::List: {
        const auto& x = a.items();
        const auto& y = b.items();
        if (x.size() != y.size()) return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!equal(x[i], y[i])) return false;
        return true;
    }
    default: return false;
    }
}

namespace {

// Six significant digits, always with a decimal point, a three-digit exponent:
// 1.5, 3.0, 0.333333, 1.23457e+006.
std::wstring formatReal(double r) {
    // NaN and the infinities print as fixed texts and never reach to_chars.
    if (std::isnan(r)) return L"1.#QNAN";
    if (std::isinf(r)) return r < 0 ? L"-1.#INF" : L"1.#INF";
    char buf[64];
    // General format with precision 6 gives at most six significant digits; it may drop the point,
    // as in "3", or use an exponent, as in "1.23457e+06".
    auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::general, 6);
    std::string s(buf, res.ptr);
    std::string mantissa = s, exponent;
    if (auto e = s.find('e'); e != std::string::npos) {
        mantissa = s.substr(0, e);
        char sign = s[e + 1];
        std::string digits = s.substr(e + 2);
        while (digits.size() < 3) digits.insert(digits.begin(), '0');
        exponent = std::string("e") + sign + digits;
    }
    // A mantissa without a point gets ".0": "3" prints as "3.0", and "1e+06" as "1.0e+006".
    if (mantissa.find('.') == std::string::npos) mantissa += ".0";
    s = mantissa + exponent;
    return std::wstring(s.begin(), s.end());
}

// Writes each character that readString unescapes as that escape, so a printed string reads back
// as the same string.
std::wstring quoteString(const std::wstring& text) {
    std::wstring out = L"\"";
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += L"\\\\"; break;
        case L'"': out += L"\\\""; break;
        case L'\n': out += L"\\n"; break;
        case L'\t': out += L"\\t"; break;
        case L'\r': out += L"\\r"; break;
        case L'\x1b': out += L"\\e"; break;
        default: out += c;
        }
    }
    return out + L"\"";
}

}  // namespace

// The printed form the reader reads back: strings quoted and escaped, list items separated by one
// space, symbols by their upcased names.
std::wstring toString(const Value& v) {
    switch (v.type()) {
    case Type::Nil: return L"nil";
    case Type::True: return L"T";
    case Type::Int: return std::to_wstring(v.asInt());
    case Type::Real: return formatReal(v.asReal());
    case Type::Str: return quoteString(v.text());
    // The empty symbol set by acedRetVoid prints as nothing.
    case Type::Sym: return v.text();
    case Type::Func: return L"#<USUBR " + v.func()->name + L">";
    case Type::List: {
        std::wstring out = L"(";
        for (size_t i = 0; i < v.items().size(); ++i) {
            if (i) out += L' ';
            out += toString(v.items()[i]);
        }
        return out + L")";
    }
    }
    // Reached only by a type value outside the cases above; gives an empty text.
    return {};
}

// Only a string at the top shows its bare text; strings inside a list stay quoted, because
// toString prints the items.
std::wstring toDisplay(const Value& v) {
    return v.type() == Type::Str ? v.text() : toString(v);
}

namespace err {
// Each error line starts with kPrefix and is built anew on every call.
std::wstring malformedList() { return kPrefix + L"输入的列表有缺陷"; }
std::wstring malformedString() { return kPrefix + L"输入的字符串有缺陷"; }
std::wstring extraRightParen() { return kPrefix + L"输入中有多余的右括号"; }
std::wstring noFunction(const std::wstring& name) { return kPrefix + L"no function definition: " + name; }
std::wstring badArgType(const std::wstring& predicate, const Value& v) {
    // The offending value appears in its printed form, so a string argument shows in quotes.
    return kPrefix + L"参数类型错误: " + predicate + L": " + toString(v);
}
std::wstring tooFewArgs() { return kPrefix + L"参数太少"; }
std::wstring tooManyArgs() { return kPrefix + L"参数太多"; }
std::wstring divideByZero() { return kPrefix + L"除数为零"; }
std::wstring tooDeep() { return kPrefix + L"超出内部堆栈限制"; }
std::wstring cancelled() { return kPrefix + L"函数被取消"; }
std::wstring loadFailed(const std::wstring& path) {
    // The path goes through toString as a string value, so it is quoted and its backslashes
    // doubled: C:\a shows as "C:\\a".
    return kPrefix + L"LOAD 失败: " + toString(Value::string(path));
}
std::wstring arxLoadFailed(const std::wstring& path) {
    return kPrefix + L"ARXLOAD 失败: " + toString(Value::string(path));
}
std::wstring arxUnloadFailed(const std::wstring& path) {
    return kPrefix + L"ARXUNLOAD 失败: " + toString(Value::string(path));
}
}  // namespace err

}  // namespace zklisp
