// The screen menu, drawn and run by the companion module "QxAcadMenuTool.arx":
// the command XD_PMCD hands it the menu file and icon library, or asks it to hide.
#pragma once

// Command XD_PMCD: shows the screen menu, or hides it when it is shown.
void XdPmcd();
