#include "toolbars/presets.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr Preset kPresetTable[] = {
    {0, L"QXSETBARTY", {0, 1, 2, 3, 32}, {0, 1, 2, 3, 32}},
    // Toolbar 20 (the slab toolbar) is built and kept on at save, but neither shown
    // nor docked by the preset itself.
    {1, L"QXSETBARGJ", {0, 17, 18, 19, 32}, {0, 17, 18, 19, 20, 32}},
    {2, L"QXSETBARPF", {0, 21, 22, 23, 24, 32}, {0, 21, 22, 23, 24, 32}},
    {3, L"QXSETBARHT", {0, 25, 26, 27, 28, 32}, {0, 25, 26, 27, 28, 32}},
    {4, L"QXSETBARFH", {0, 29, 30, 31, 4, 32}, {0, 29, 30, 31, 4, 32}},
};

}  // namespace

const Preset* FindPreset(int layout)
{
    for (const Preset& preset : kPresetTable) {
        if (preset.number == layout)
            return &preset;
    }
    return nullptr;
}

const Preset* FindPresetCommand(const wchar_t* command)
{
    for (const Preset& preset : kPresetTable) {
        if (std::wcscmp(preset.command, command) == 0)
            return &preset;
    }
    return nullptr;
}

const BarList& ForcedOnAtSave(int layout)
{
    const Preset* preset = layout >= 1 ? FindPreset(layout) : nullptr;
    return (preset ? *preset : kPresetTable[0]).built;
}
