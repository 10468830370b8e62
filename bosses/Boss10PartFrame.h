#pragma once

// One row of a stage-10 boss part-frame table: the frames of the horn, body, leg, jaw and
// head parts (their hit pictures show the same numbers).
struct sBoss10PartFrame {
    static constexpr int kParts = 5;
    int frame[kParts] = {};
};
