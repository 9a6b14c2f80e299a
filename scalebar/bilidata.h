// The drawing-scale record of the scale bar: the drawing is at 1:nCurBiLi, and a typed
// length is multiplied by nBaseBiLi / nCurBiLi before it reaches the command line.
// Both tables of the bar bind their cells to the one record the bar owns.
#pragma once

#include <string>

#ifdef _WIN32
#include "platform/framework/cstring.h"
using BiLiText = CString;  // the input table binds the framework's string
#else
using BiLiText = std::wstring;  // native builds of the pure logic never touch it
#endif

struct CBiLiData {
    int nBaseBiLi = 100;   // reference scale denominator; never changes
    int nCurBiLi = 50;     // current scale denominator N
    int nInputMode = 1;    // 0 length, 1 offset pair @dx,dy, 2 length and angle @L<a
    float fLength = 800.0f;  // L in modes 0 and 2, dx in mode 1
    float fDeltaY = 600.0f;
    float fAngle = 30.0f;    // degrees
    BiLiText strSpare;       // bound in mode 0 only; never read
    int bAutoEnter = 1;      // mode 0: a blank after the number, so the host takes it at once
};
