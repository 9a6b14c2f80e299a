/*
 * Exported entry point that runs the probe when started as a child, otherwise the whole suite.
 */
#include "tests/e2e/maker/probe.h"

#include <gtest/gtest.h>

#include <cwchar>

extern "C" __declspec(dllexport) int RunMakerSuite(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wcscmp(argv[1], kProbeFlag) == 0) return RunProbe(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
