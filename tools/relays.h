// The edit command relays of the edit toolbar (toolbar 4): LECOMTYP cycles its edit
// mode (the kind of drawing object edited) and the relays send the host command that
// serves the current kind.
#pragma once

#include <array>
#include <string>

inline constexpr int kEditToolbar = 4;
inline constexpr int kEditModes = 3;
inline constexpr int kEditButtons = 6;  // LECOMTYP, then the five relays

// The icons of the edit toolbar's first six buttons in edit mode m (1 to 3).
const std::array<int, kEditButtons>& EditModeIcons(int mode);
// The text a relay sends in edit mode m; empty for another command or mode.
std::wstring RelayTarget(const std::wstring& command, int mode);

// LECOMTYP: the next edit mode, 1 -> 2 -> 3 -> 1, with its icons.
void LeComTyp();
// LECOMMOV, LECOMCPY, LECOMDEL, LECOMROT, LECOMSCL: the current mode's host command.
void RunRelay(const wchar_t* command);
