// The module's LISP functions; the function code the host passes is the row index.
#pragma once

#include "platform/host/arxhost.h"

struct LispFunctionRow {
    const wchar_t* name;
    int (*handler)(resbuf* args);
};

void DefineLispFunctions();
void UndefineLispFunctions();
// Answers an invocation: the handler's result, or RTERROR for a code with no row.
int InvokeLispFunction();
