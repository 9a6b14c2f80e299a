// The screen-menu module's own part (linked into QxAcadMenuTool.arx only): its
// service with the show and hide functions, and the screen-menu window.
#pragma once

namespace companions {

// At load: publishes the menu-tool service.
void PublishMenuTool();
// At unload: the screen menu and the service go with the module.
void CloseScreenMenu();

}  // namespace companions
