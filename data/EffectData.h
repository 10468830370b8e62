#pragma once

#include <string>

// One effect's record from the effect database: its frame delay and three sounds.
struct sEffectData {
    // Seconds per frame; the databases' own fallback until a record fills it.
    float delay = 0.1f;
    // Sound file names; an empty name plays nothing.
    std::string sStartSound;  // on the effect's first update
    std::string sEventSound;  // at the effect's own event (a snowball's bounce)
    std::string sEndSound;    // when the effect is destroyed
};
