// The two ways the module reaches the drawing: a command string queued for the
// active document, and text handed to the host's main window as typed input.
#pragma once

#include "platform/framework/cstring.h"

// Queues two cancel characters (code 3) and the text, unchanged, for the current
// document; the host runs it after the current handler returns. The text carries
// its own trailing blank or line feed.
void SendCommandString(CString text);

// Gives the drawing view the focus and sends the text to the main window as
// copy-data of kind 1, which the host treats as typed at its command line.
void SendTypedInput(CString text);
