// The reader: text to forms.
#include "host/lisp/reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zklisp {

namespace {

// Blank characters only separate tokens; the reader and isComplete both skip them.
bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f' || c == L'\v';
}

// A token ends at any of these, so "a'b" reads as the symbol A followed by (QUOTE B), and "x(y" as
// X followed by a list.
bool isDelimiter(wchar_t c) {
    return isBlank(c) || c == L'(' || c == L')' || c == L'"' || c == L';' || c == L'\'';
}

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// At a ';': skips a line comment, or a block comment ";| ... |;".
// Returns the position after it, and whether a block comment was left open.
size_t skipComment(const std::wstring& text, size_t pos, bool& open) {
    open = false;
    // A bar right after the semicolon opens a block comment; searching from pos + 2 keeps the ";|"
    // that opens it from also closing it, as in ";|;".
    if (pos + 1 < text.size() && text[pos + 1] == L'|') {
        size_t end = text.find(L"|;", pos + 2);
        if (end == std::wstring::npos) {
            // An unclosed block comment takes the rest of the text; only isComplete looks at the
            // flag, to wait for more input.
            open = true;
            return text.size();
        }
        return end + 2;
    }
    // The position after the newline, or the end of the text when the last line has none.
    size_t end = text.find(L'\n', pos);
    return end == std::wstring::npos ? text.size() : end + 1;
}

// [+-] digits [. digits] [e [+-] digits], or [+-] . digits [...]. Integers that
// do not fit 32 bits become reals.
bool parseNumber(const std::wstring& tok, Value& out) {
    size_t i = 0, n = tok.size();
    if (i < n && (tok[i] == L'+' || tok[i] == L'-')) ++i;
    size_t digits = 0;
    bool real = false;
    while (i < n && isDigit(tok[i])) ++i, ++digits;
    if (i < n && tok[i] == L'.') {
        real = true;
        ++i;
        while (i < n && isDigit(tok[i])) ++i, ++digits;
    }
    // A lone sign or dot, or "-e5", has no mantissa digits, so the token falls back to a symbol.
    if (digits == 0) return false;
    if (i < n && (tok[i] == L'e' || tok[i] == L'E')) {
        real = true;
        ++i;
        if (i < n && (tok[i] == L'+' || tok[i] == L'-')) ++i;
        size_t expDigits = 0;
        while (i < n && isDigit(tok[i])) ++i, ++expDigits;
        // "1e" and "1e+" are not numbers and become symbols.
        if (expDigits == 0) return false;
    }
    // Any trailing character, as in "12abc" or "1.5.2", makes the whole token a symbol.
    if (i != n) return false;

    // All ASCII by now; from_chars takes no leading '+'.
    std::string s(tok.begin(), tok.end());
    if (s[0] == '+') s.erase(0, 1);
    // Example: "2147483647" stays an integer; "2147483648" parses as int64 but is out of range,
    // and "99999999999999999999" overflows int64 itself, so both fall through and become reals.
    if (!real) {
        int64_t v = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec == std::errc() && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max()) {
            out = Value::integer(static_cast<int32_t>(v));
            return true;
        }
    }
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d);
    // On out-of-range input from_chars gives no usable value, so it is chosen here: "1e400" is
    // infinity, "-1e400" minus infinity, "1e-400" zero.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large is infinite, too small is zero; the sign stays.
        bool negative = s[0] == '-';
        // A minus right after the exponent marker is how underflow is told from overflow.
        bool tiny = s.find("e-") != std::string::npos || s.find("E-") != std::string::npos;
        d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative) d = -d;
    }
    out = Value::real(d);
    return true;
}

}  // namespace

namespace detail {

// Leaves pos_ on the first character of a form, or at the end; an unclosed block comment just ends
// the text here, with no error.
void Reader::skipBlanks() {
    while (!atEnd()) {
        wchar_t c = text_[pos_];
        if (isBlank(c)) {
            ++pos_;
        } else if (c == L';') {
            bool open = false;
            pos_ = skipComment(text_, pos_, open);
        } else {
            return;
        }
    }
}

// False only when blanks and comments alone remain; otherwise reads exactly one whole form at
// depth zero, so a caller can evaluate it before reading on.
bool Reader::next(Value& form) {
    skipBlanks();
    if (atEnd()) return false;
    form = readForm(0);
    return true;
}

Value Reader::readForm(int depth) {
    // Depth rises with each list and quote, so input such as thousands of opening parentheses
    // stops with an error instead of recursing without bound.
    if (depth > Interpreter::kMaxDepth) throw LispError{err::tooDeep()};
    skipBlanks();
    // Reached when the text ends right after a quote mark, as in "'".
    if (atEnd()) throw LispError{err::malformedList()};
    wchar_t c = text_[pos_];
    if (c == L'(') {
        ++pos_;
        return readList(depth + 1);
    }
    // Inside a list readList takes the ')' itself, so this fires only at top level or right after
    // a quote mark, as in "')".
    if (c == L')') throw LispError{err::extraRightParen()};
    if (c == L'"') {
        ++pos_;
        return readString();
    }
    if (c == L'\'') {
        ++pos_;
        // 'x reads as the two-item list (QUOTE x), its quoted form one level deeper.
        return Value::list({Value::symbol(L"QUOTE"), readForm(depth + 1)});
    }
    return readAtom();
}

Value Reader::readList(int depth) {
    List items;
    for (;;) {
        skipBlanks();
        // The text ended before the closing parenthesis, as in "(a b".
        if (atEnd()) throw LispError{err::malformedList()};
        if (text_[pos_] == L')') {
            ++pos_;
            // "()" becomes nil through Value::list.
            return Value::list(std::move(items));
        }
        items.push_back(readForm(depth));
    }
}

// Starts just past the opening quote and collects characters up to the closing one, turning each
// escape into its character.
Value Reader::readString() {
    std::wstring s;
    while (!atEnd()) {
        wchar_t c = text_[pos_++];
        if (c == L'"') return Value::string(std::move(s));
        if (c != L'\\') {
            s += c;
            continue;
        }
        // A backslash as the last character leaves the string open, as does a missing closing
        // quote; both end at the throw.
        if (atEnd()) break;
        wchar_t e = text_[pos_++];
        switch (e) {
        case L'n': s += L'\n'; break;
        case L't': s += L'\t'; break;
        case L'r': s += L'\r'; break;
        case L'e': s += L'\x1b'; break;
        default: s += e;  // \\ and \" too: the backslash goes, the character stays
        }
    }
    throw LispError{err::malformedString()};
}

Value Reader::readAtom() {
    size_t start = pos_;
    while (!atEnd() && !isDelimiter(text_[pos_])) ++pos_;
    std::wstring tok = text_.substr(start, pos_ - start);
    // Dotted pairs are not kept: a lone dot is malformed input.
    if (tok == L".") throw LispError{err::malformedList()};
    Value v;
    // A number only when parseNumber accepts the whole token; otherwise a symbol, upcased by
    // Value::symbol, with NIL and T mapped to their constants.
    if (parseNumber(tok, v)) return v;
    return Value::symbol(std::move(tok));
}

}  // namespace detail

// On the first error the forms read before it stay in out.forms and out.error holds the message
// line.
ReadResult readAll(const std::wstring& text) {
    ReadResult out;
    try {
        detail::Reader reader(text);
        Value form;
        while (reader.next(form)) out.forms.push_back(std::move(form));
    } catch (const detail::LispError& e) {
        out.error = e.line;
    } catch (...) {  // out of memory on absurd input: report, never throw
        out.error = err::tooDeep();
    }
    return out;
}

// Tells whether the text holds at least one form with every parenthesis, string and block comment
// closed, scanning characters without building values.
bool isComplete(const std::wstring& text) {
    int depth = 0;
    bool sawForm = false, danglingQuote = false;
    size_t i = 0;
    while (i < text.size()) {
        wchar_t c = text[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == L';') {
            bool open = false;
            i = skipComment(text, i, open);
            if (open) return false;
        } else if (c == L'"') {
            sawForm = true, danglingQuote = false;
            for (++i;; ++i) {
                // A string still open at the end of the text means more input is needed.
                if (i >= text.size()) return false;
                if (text[i] == L'\\') {
                    // A backslash skips the next character, so \" does not end the string; a
                    // trailing backslash leaves it open.
                    if (++i >= text.size()) return false;
                } else if (text[i] == L'"') {
                    ++i;
                    break;
                }
            }
        } else if (c == L'(') {
            sawForm = true, danglingQuote = false;
            ++depth, ++i;
        } else if (c == L')') {
            // Surplus closers: complete now, so that evaluation reports them.
            if (--depth < 0) return true;
            ++i;
        } else if (c == L'\'') {
            // A quote mark needs a form after it: "(a) '" stays incomplete until something
            // follows.
            danglingQuote = true;
            ++i;
        } else {
            sawForm = true, danglingQuote = false;
            while (i < text.size() && !isDelimiter(text[i])) ++i;
        }
    }
    // Examples: "(a" has depth 1 and is incomplete, "(a)" is complete, and text of blanks and
    // comments alone saw no form and is incomplete.
    return sawForm && depth == 0 && !danglingQuote;
}

}  // namespace zklisp
