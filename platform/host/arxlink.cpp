// Link-time support compiled into every module: the API version the host asks for.
#include "platform/host/arxhost.h"

extern "C" __declspec(dllexport) int acrxGetApiVersion()
{
    return 0x130000;  // release 19
}
