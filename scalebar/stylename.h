// Style names as the scale bar hands them to the command line. The names come from
// drawings other people made, so a name is sent only when the command line takes it
// as one plain answer (no Windows here, so it is unit-tested natively).
#pragma once

#include <string>

enum class StyleKind { Dimension, Text };

// Whether the name reaches a prompt as one answer and nothing else: not empty, no
// blank (it ends the answer, as Enter does, and the rest would be read as a command),
// no line break or other control character, and not starting with "(" (evaluated as
// LISP) or "!" (a LISP variable's value).
bool IsPlainCommandAnswer(const std::wstring& name);

// The command-line line (leading and trailing line feed) that says the style cannot
// be made current from the bar, naming it with its control characters shown as "?"
// and a name longer than 64 characters cut short with "…".
std::wstring StyleRefusalLine(StyleKind kind, const std::wstring& name);
