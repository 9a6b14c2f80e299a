// The screen-menu module's own part (linked into QxAcadMenuTool.arx only): its
// service with the show and hide functions, and the screen-menu window.
#pragma once

namespace companions {

// At load: publishes the menu-tool service and defines lsp_SetScreenPopWndDeep.
void PublishMenuTool();
// At each drawing loaded: the drawing's LISP gets lsp_SetScreenPopWndDeep.
void DefineScreenMenuLisp();
// At unload: the screen menu, the LISP function (in every drawing) and the service go with the module.
void CloseScreenMenu();
// The host calls a LISP function of the module (the invoke message).
int InvokeLispFunction();

}  // namespace companions
