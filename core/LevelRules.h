#pragma once

#include "core/GameManager.h"
#include "engine/Geometry.h"

// The rules of the fifty levels in one place. A level index L is 0-49: world L / 10 + 1,
// stage L % 10 + 1 of that world; the tenth stage of each world is a boss stage and the
// last one ends the game.

constexpr int kLevelCount = 50;
constexpr int kLevelsPerWorld = 10;
constexpr int kWorldCount = kLevelCount / kLevelsPerWorld;
constexpr int kLastLevel = kLevelCount - 1;

constexpr bool IsLevel(int level) { return level >= 0 && level < kLevelCount; }
// 1-5.
constexpr int GetLevelWorld(int level) { return level / kLevelsPerWorld + 1; }
// 1-10 within the world.
constexpr int GetLevelStage(int level) { return level % kLevelsPerWorld + 1; }
// The boss level of world index 0-4.
constexpr int GetWorldBossLevel(int worldIndex) { return worldIndex * kLevelsPerWorld + kLevelsPerWorld - 1; }

constexpr bool IsBossLevel(int level) { return IsLevel(level) && level % kLevelsPerWorld == kLevelsPerWorld - 1; }
constexpr bool IsLastLevel(int level) { return level == kLastLevel; }
// A boss level after which the next world begins (every boss level but the last).
constexpr bool IsBossClearLevel(int level) { return IsBossLevel(level) && !IsLastLevel(level); }
// The level just before a boss level.
constexpr bool IsBeforeBossLevel(int level) { return IsBossLevel(level + 1); }
// The boss level whose arena gets waves of guards; the last level has a script as well.
constexpr int kGuardWaveLevel = 39;

// Levels whose stage has a colour picture besides its stage picture.
constexpr int kColorMapLevels[] = {1, 9, 17, 19, 29, 30, 38, 39, 49};
constexpr bool HasColorMap(int level) {
    for (int colour : kColorMapLevels)
        if (colour == level) return true;
    return false;
}

// Save slots of the levels: a block of fifty per difficulty (easy, normal, hard) for the
// best scores, then the same for the star ratings.
constexpr int kBestScoreSlotFirst = 0;
constexpr int kStarRatingSlotFirst = kBestScoreSlotFirst + 3 * kLevelCount;

// First slot of a difficulty's block, counted from the block of easy.
constexpr int GetDifficultySlotOffset(enLevelDifficulty difficulty) {
    return difficulty == DIFFICULTY_NORMAL ? kLevelCount : difficulty == DIFFICULTY_HARD ? 2 * kLevelCount : 0;
}
constexpr int GetBestScoreSlot(enLevelDifficulty difficulty, int level) {
    return kBestScoreSlotFirst + GetDifficultySlotOffset(difficulty) + level;
}
constexpr int GetStarRatingSlot(enLevelDifficulty difficulty, int level) {
    return kStarRatingSlotFirst + GetDifficultySlotOffset(difficulty) + level;
}

// Where a starting or respawning player enters a level: the appearance effect, then the
// player (the lower left corner of its rectangle, on the floor below it).
struct sLevelStart {
    engine::Vec2 effect;
    engine::Vec2 player;
};
constexpr sLevelStart GetLevelStart(int level) {
    switch (level) {
        case 15: return {{282, 88}, {264, 48}};
        case 18:
        case 43:
        case 46: return {{306, 88}, {288, 48}};
        case 42:
        case 45: return {{210, 88}, {192, 48}};
        default: return {{258, 88}, {240, 48}};
    }
}
