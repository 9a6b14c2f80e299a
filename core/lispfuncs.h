// The module's LISP functions; the function code the host passes is the row index.
#pragma once

void DefineLispFunctions();
void UndefineLispFunctions();
// Answers an invocation: the handler's result, or RTERROR for a code with no row.
int InvokeLispFunction();
