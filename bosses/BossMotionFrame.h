#pragma once

#include "data/TransObjectInfo.h"

// One step of a boss motion: the frame its part pictures show for delay seconds, and the
// flight of a guard or bubble launched when the step is entered (TRANS_NONE: none).
struct sBossMotionFrame {
    float delay = 0.2f;
    int frame = 0;
    enTransType trans = TRANS_NONE;

    void SetMotionFrame(int frameNumber, float length, enTransType kind) {
        frame = frameNumber;
        delay = length;
        trans = kind;
    }
};
