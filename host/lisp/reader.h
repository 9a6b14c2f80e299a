// Inside the LISP library only: the reader as the evaluator uses it.
#pragma once

#include "host/lisp/lisp.h"

#include <string>

namespace zklisp::detail {

// Thrown inside the library and turned into Result::error at its public edge.
struct LispError {
    std::wstring line;
};

// Reads one form after another from a text, so that `load` can evaluate each
// before reading the next, as the host does.
class Reader {
public:
    explicit Reader(const std::wstring& text) : text_(text) {}
    // The next form; false at the end of the text. Throws LispError on bad input.
    bool next(Value& form);

private:
    Value readForm(int depth);
    Value readList(int depth);
    Value readString();
    Value readAtom();
    void skipBlanks();
    bool atEnd() const { return pos_ >= text_.size(); }

    const std::wstring& text_;
    size_t pos_ = 0;
};

}  // namespace zklisp::detail
