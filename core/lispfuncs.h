// The module's LISP functions; the function code the host passes is the row index.
#pragma once

// Defines them in the current drawing; the host keeps them per drawing.
void DefineLispFunctions();
// Undefines them in every open drawing.
void UndefineLispFunctions();
// Answers an invocation: the handler's result, or RTERROR for a code with no row.
int InvokeLispFunction();
