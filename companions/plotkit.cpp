// Plotkit.arx's export for the scale bar: the drawing scale the modules draw at.
#include "platform/host/arxhost.h"

// Records the scale it was given; the result is not used by callers.
extern "C" __declspec(dllexport) int SetDrawBiLi(int scale)
{
    acutPrintf(L"\n[Plotkit] SetDrawBiLi %d", scale);
    return 1;
}
