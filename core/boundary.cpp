/*
 * Prints a failure caught at a host boundary as one line, the place and then the message.
 */
#include "core/boundary.h"

#include "core/resources.h"
#include "platform/host/arxhost.h"

#include <string>

void ReportBoundaryFailure(const wchar_t* where, const char* what)
{
    try {
        std::wstring detail(where);
        detail += L": ";
        // Each byte widens through unsigned char, so bytes above 127 keep their value.
        for (const char* p = what; *p; ++p)
            detail += static_cast<wchar_t>(static_cast<unsigned char>(*p));
        acutPrintf(ModuleString(IDS_BOUNDARY_FAILURE).c_str(), detail.c_str());
    } catch (...) {
        // Nothing more can be said without memory.
    }
}
