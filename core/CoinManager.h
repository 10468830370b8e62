#pragma once

#include <cstdint>
#include <optional>

#include "core/Singleton.h"

// The player's credits, the date of the last daily-gift check and the continue level,
// all kept in the engine's settings store; plus the in-memory request to open the
// credit store on the next title screen. Never destroyed: it lives until the process ends.
//
// Credits are stored as shown credits + 1, so a never-written key (0) can be told from
// an empty purse (1).
class CCoinManager : public CSingleton<CCoinManager> {
public:
    CCoinManager() = default;

    // The stored value (shown credits + 1); a new player is given 3 (2 credits). When the
    // store cannot be read, 3 is shown and nothing is written.
    int32_t getCoin();
    // Nothing is added (with an error line) when the stored credits cannot be read.
    void addCoin(int32_t count);
    // Spends one credit; false, and nothing changed, when none is left or the stored
    // credits cannot be read.
    bool subCoin();
    // True when today's month and day differ from the last check; stores today either way.
    bool addOneDayCoin();

    void setCurrentStage(int32_t level);
    int32_t getCurrentStage();

    void setIStore(int32_t flag) { m_nIStore = flag; }
    int32_t getIStore() const { return m_nIStore; }

private:
    // The stored value, a new player's 3 stored first; nothing when the read failed.
    std::optional<int32_t> readCoin();

    int32_t m_nIStore = 0;
};
