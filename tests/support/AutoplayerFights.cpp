#include "tests/support/AutoplayerPlay.h"

namespace testsupport {
namespace autoplay {

namespace {

struct FightRow {
    enObjectTag boss;
    std::unique_ptr<Play> (*make)();
};

// The fights, by the boss met in them.
constexpr FightRow kFights[] = {
    {OBJECT_TAG_BOSS10, &MakeBoss10Play},  // throws guards from above
    {OBJECT_TAG_BOSS20, &MakeColumnPlay},  // rises and sinks in its column
    {OBJECT_TAG_BOSS30, &MakeFloorPlay},   // two, gliding down onto the bottom floor
    {OBJECT_TAG_BOSS40, &MakeShelfPlay},   // two, walking the floors below the top shelf
    {OBJECT_TAG_BOSS50, &MakeFloorPlay},   // two, in the bottom corners, blowing bubbles
};

}  // namespace

std::unique_ptr<Play> MakeFightPlay(enObjectTag boss) {
    for (const FightRow& row : kFights)
        if (row.boss == boss) return row.make();
    return nullptr;
}

}  // namespace autoplay
}  // namespace testsupport
