#pragma once

#include <vector>

#include "bosses/BossMotionFrame.h"

// A boss motion: its steps in the order they are shown. It owns them.
struct sBossMotion {
    std::vector<sBossMotionFrame> frames;

    int GetCount() const { return static_cast<int>(frames.size()); }
    // The step at index; a motion without steps answers a default step.
    const sBossMotionFrame& GetFrame(int index) const {
        static const sBossMotionFrame kNone;
        if (index < 0 || index >= GetCount()) return kNone;
        return frames[static_cast<std::size_t>(index)];
    }
};
