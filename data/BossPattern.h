#pragma once

// One guard-spawn pattern of the stage-10 boss: entry i (i below count) spawns a guard
// from pX[i], pY[i] onto floor[i] with trajectory number type[i].
struct sBossPattern {
    static constexpr int kMaxEntries = 3;

    int count = 0;  // 0-3
    float pX[kMaxEntries] = {};
    float pY[kMaxEntries] = {};  // the record's value less 50
    int floor[kMaxEntries] = {};
    int type[kMaxEntries] = {};
};
