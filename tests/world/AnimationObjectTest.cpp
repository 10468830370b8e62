/*
 * Checks how an animated object turns elapsed time into sprite frames: when it steps, when a pass
 * ends, and what held, stopped, reversed or missing pictures do. The fixture loads the effect
 * sheet, builds objects on it and compares the frame on the display sprite with the sheet's own
 * frames, while the probe class exposes inherited counters for the cases where index and picture
 * differ. One update moves at most one frame, so many tests pass a huge time step and count calls
 * instead of seconds.
 */
#include <gtest/gtest.h>

#include "tests/world/WorldFixture.h"
#include "world/AnimationObject.h"

namespace {

constexpr const char* kFxSheet = "zwoptex/fx_01.plist";
constexpr int32_t kChrOut = 107;        // three frames, plays once
constexpr int32_t kBoomFire02 = 125;    // three frames, endless
constexpr int32_t kSnowballWhite = 99;  // held: frames stepped by hand
constexpr int32_t kMissing = 1;         // no effect sheet has it

// An animated object on the first effect sheet whose counters the test reads.
class TestAnimation : public CAnimationObject {
public:
    // The sheet is chosen at construction because Init, which runs afterwards, looks up the frames
    // of the type in it.
    explicit TestAnimation(const char* sheet = kFxSheet) { m_pszPlistName = sheet; }
    int Index() const { return m_nFrameIndex; }
    int Loops() const { return m_nLoopCount; }
    float Delay() const { return m_fFrameDelay; }
    int Count() const { return GetFrameCount(); }
    int LoopMax() const { return m_nLoopMax; }
};

class AnimationObjectTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_pSheet = Sheet(kFxSheet);
        // A fatal failure in SetUp makes the framework skip the test body, so the tests use
        // m_pSheet without checking it.
        ASSERT_NE(m_pSheet, nullptr);
    }
    TestAnimation* Made(int32_t type, enDirectionState facing = DIRECTION_LEFT) {
        auto* object = Make<TestAnimation>();
        object->Init(engine::Vec2(100, 48), facing, type);
        return object;
    }
    // The frame of the object's type that its display sprite shows, or -1.
    int Shown(const TestAnimation* object) const {
        // Frames are compared by identity and the lowest matching index wins. A type without
        // frames gives -1 too, since the loop never runs.
        for (int i = 0; i < object->Count(); ++i) {
            if (object->GetDefaultSprite()->displayFrame() == Frame(m_pSheet, object->GetSpriteType(), i)) return i;
        }
        return -1;
    }
    SpritePListInfo* m_pSheet = nullptr;
};

TEST_F(AnimationObjectTest, InitPlacesTheRectangleCornerAndShowsFrameZeroFacingAsAsked) {
    TestAnimation* left = Made(kChrOut);
    // Init takes the rectangle's corner, not the position: (100, 48) plus (18, 40) gives (118,
    // 88). The 36 wide rectangle is thus centred across the position and starts 40 below it.
    EXPECT_EQ(left->GetPosition(), engine::Vec2(118, 88));
    ASSERT_NE(left->GetDefaultSprite(), nullptr);
    EXPECT_EQ(left->GetDefaultSprite()->position(), engine::Vec2(118, 88));
    EXPECT_EQ(Shown(left), 0);
    EXPECT_FALSE(left->GetDefaultSprite()->isFlipX());
    EXPECT_FLOAT_EQ(left->Delay(), m_pSheet->GetSpriteFrameDelay(kChrOut));
    EXPECT_EQ(left->GetRect(false), engine::Rect(100, 48, 36, 45));

    TestAnimation* right = Made(kChrOut, DIRECTION_RIGHT);
    EXPECT_TRUE(right->GetDefaultSprite()->isFlipX());
}

TEST_F(AnimationObjectTest, FacingChangesOnlyOnARealTurn) {
    TestAnimation* object = Made(kChrOut);
    object->GetDefaultSprite()->setFlipX(true);  // flipped elsewhere
    // The object already faces left, so this must leave the foreign flip alone; reapplying the
    // direction on every set would clear it.
    object->SetDirectionState(DIRECTION_LEFT);
    EXPECT_TRUE(object->GetDefaultSprite()->isFlipX());

    object->ChangeDirectionState();
    EXPECT_EQ(object->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_TRUE(object->GetDefaultSprite()->isFlipX());
    object->ChangeDirectionState();
    EXPECT_FALSE(object->GetDefaultSprite()->isFlipX());

    object->SetDirectionState(DIRECTION_NONE);
    // Without a direction there is nothing to reverse, so the state stays DIRECTION_NONE and the
    // sprite stays unflipped.
    object->ChangeDirectionState();
    EXPECT_EQ(object->GetDirectionState(), DIRECTION_NONE);
    EXPECT_FALSE(object->GetDefaultSprite()->isFlipX());
}

TEST_F(AnimationObjectTest, APicturePlayedOnceShowsEachFrameOneDelayThenEnds) {
    TestAnimation* object = Made(kChrOut);
    ASSERT_EQ(object->Count(), 3);
    const float delay = object->Delay();
    ASSERT_GT(delay, 0);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(Shown(object), frame);
        // Half a delay must not move the picture and the second half must. Two halves of a float
        // add up to exactly the same float, so no rounding margin is needed.
        object->UpdateFrame(delay * 0.5f);
        EXPECT_EQ(Shown(object), frame);
        EXPECT_FALSE(object->GetAnmationEvent());
        object->UpdateFrame(delay * 0.5f);
    }
    // One delay after the last frame appeared: the end, with the last frame kept.
    EXPECT_TRUE(object->GetAnmationEvent());
    EXPECT_EQ(Shown(object), 2);
    EXPECT_EQ(object->Loops(), 1);
    // Time after the end is ignored: neither the kept frame nor the loop count moves.
    object->UpdateFrame(10);
    EXPECT_EQ(Shown(object), 2);
    EXPECT_EQ(object->Loops(), 1);
}

TEST_F(AnimationObjectTest, AnEndlessPictureWrapsAndCountsEveryPassOneFrameAtATime) {
    TestAnimation* object = Made(kBoomFire02);
    EXPECT_EQ(object->LoopMax(), -1);
    // The seven steps show frames 1, 2, 0, 1, 2, 0, 1. Each return to 0 completes a pass, which
    // makes two loops.
    for (int step = 1; step <= 7; ++step) object->UpdateFrame(100);  // at most one frame a call
    EXPECT_EQ(Shown(object), 7 % 3);
    EXPECT_EQ(object->Loops(), 2);
    EXPECT_FALSE(object->GetAnmationEvent());
}

TEST_F(AnimationObjectTest, ReversePlayStepsBackAndEndsOnTheFirstFrame) {
    TestAnimation* endless = Made(kBoomFire02);
    endless->SetReverse(true);
    // Stepping back from frame 0 wraps to the last frame, 2, and already counts as a pass.
    endless->UpdateFrame(100);
    EXPECT_EQ(Shown(endless), 2);
    EXPECT_EQ(endless->Loops(), 1);
    endless->UpdateFrame(100);
    EXPECT_EQ(Shown(endless), 1);

    TestAnimation* once = Made(kChrOut);
    // A one-pass picture has to start reverse play on its last frame, because a step back from
    // frame 0 completes the pass. From 2 it shows 1, then 0, and the third step ends it.
    once->SetLastFrame();
    once->SetReverse(true);
    once->UpdateFrame(100);
    once->UpdateFrame(100);
    EXPECT_EQ(Shown(once), 0);
    EXPECT_FALSE(once->GetAnmationEvent());
    once->UpdateFrame(100);
    EXPECT_TRUE(once->GetAnmationEvent());
    EXPECT_EQ(Shown(once), 0);
    EXPECT_EQ(once->Index(), 0);
}

// The motions that end (a throw, a kick, a turn, the jump, the deaths, the appearance and
// the break of a ball) play their passes and stop on their last frame; the rest loop.
TEST_F(AnimationObjectTest, EachPicturePlaysAsManyPassesAsItsMotionTakes) {
    struct Case {
        int32_t type;
        const char* sheet;
        int passes;  // -1: endless
    };
    constexpr const char* kPlayer = "zwoptex/chr_1up.plist";
    const Case cases[] = {
        {1, kPlayer, -1},    {4, kPlayer, -1},   {8, kPlayer, 1},    {17, kPlayer, 1},   {22, kPlayer, 1},
        {23, kPlayer, 1},    {28, kPlayer, 1},   {29, kPlayer, 1},   {32, kPlayer, 3},   {33, kPlayer, 1},
        {35, kPlayer, 1},    {36, kPlayer, 3},   {37, kPlayer, 1},   {39, kPlayer, 1},   {40, kPlayer, -1},
        {95, kFxSheet, 1},   {105, kFxSheet, 1}, {106, kFxSheet, 1}, {107, kFxSheet, 1}, {124, kFxSheet, 1},
        {125, kFxSheet, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_NE(Sheet(c.sheet), nullptr);
        auto* object = Make<TestAnimation>(c.sheet);
        object->Init(engine::Vec2(100, 48), DIRECTION_LEFT, c.type);
        const int count = object->Count();
        // With an empty list the step limit below would be 0, and an endless case would pass
        // without being played.
        ASSERT_GT(count, 0);
        int steps = 0;
        // The limit stops the loop for endless pictures; 100 passes is far beyond the 3 that the
        // longest ending case takes.
        while (!object->GetAnmationEvent() && steps < 100 * count) {
            object->UpdateFrame(100);  // one frame a call
            ++steps;
        }
        if (c.passes < 0) {
            EXPECT_FALSE(object->GetAnmationEvent());
            continue;
        }
        // The final step shows no new frame but still counts. Three frames played three times take
        // 9 steps: eight changes of frame, then the one that ends play on the last frame.
        EXPECT_EQ(steps, c.passes * count);
        EXPECT_EQ(object->Index(), count - 1);
    }
}

TEST_F(AnimationObjectTest, AHeldPictureOrAStoppedOneIsSteppedOnlyByHand) {
    TestAnimation* held = Made(kSnowballWhite);
    // A loop limit of 0 means held, so elapsed time does not move the picture, while -1 means
    // endless.
    EXPECT_EQ(held->LoopMax(), 0);
    held->UpdateFrame(100);
    EXPECT_EQ(Shown(held), 0);
    held->UpdateNextFrame();
    EXPECT_EQ(Shown(held), 1);
    held->SetDisplayFrame(3);
    EXPECT_EQ(Shown(held), 3);
    // This picture has four frames, 0 to 3, so a hand step from 3 wraps to 0.
    held->UpdateNextFrame();
    EXPECT_EQ(Shown(held), 0);
    // A step by hand restarts the frame's time: let play again, it waits a whole delay.
    const float delay = held->Delay();
    ASSERT_GT(delay, 0);
    held->SetLoopMax(-1);
    held->UpdateFrame(delay * 0.75f);
    held->SetLoopMax(0);
    held->UpdateNextFrame();
    EXPECT_EQ(Shown(held), 1);
    held->SetLoopMax(-1);
    // Had the 0.75 delay from before the hand step been kept, this half would bring the total to
    // 1.25 delays and show frame 2 too early.
    held->UpdateFrame(delay * 0.5f);
    EXPECT_EQ(Shown(held), 1);
    held->UpdateFrame(delay * 0.5f);
    EXPECT_EQ(Shown(held), 2);

    TestAnimation* stopped = Made(kBoomFire02);
    stopped->StopAnimation();
    stopped->UpdateFrame(100);
    EXPECT_EQ(Shown(stopped), 0);
    stopped->PlayAnimation();
    stopped->UpdateFrame(100);
    EXPECT_EQ(Shown(stopped), 1);
}

TEST_F(AnimationObjectTest, FrameIndexesOutsideTheListShowFrameZero) {
    TestAnimation* object = Made(kChrOut);
    object->SetLastFrame();
    EXPECT_EQ(Shown(object), 2);
    object->SetDisplayFrame(3);
    EXPECT_EQ(Shown(object), 0);
    // Leaves frame 0 again, so that frame 0 below must come from SetDisplayFrame(-1) and is not
    // left over from the previous call.
    object->SetLastFrame();
    object->SetDisplayFrame(-1);  // like one past the end
    EXPECT_EQ(Shown(object), 0);
    // The index holds the frame count, 3, while the sprite shows frame 0. The next step starts
    // from that index, runs off the list and so completes a pass.
    EXPECT_EQ(object->Index(), 3);
    object->UpdateFrame(100);  // a pass ends
    EXPECT_EQ(object->Loops(), 1);
}

TEST_F(AnimationObjectTest, SpriteChangeRestartsEvenOnTheSameType) {
    TestAnimation* object = Made(kChrOut);
    for (int i = 0; i < 3; ++i) object->UpdateFrame(100);
    // Reverse play and the stop are set on purpose before the change: the restart must clear the
    // first and keep the second.
    object->SetReverse(true);
    object->StopAnimation();
    ASSERT_TRUE(object->GetAnmationEvent());
    object->SpriteChange(kChrOut);
    EXPECT_FALSE(object->GetAnmationEvent());
    EXPECT_FALSE(object->GetReverse());
    EXPECT_EQ(object->Loops(), 0);
    EXPECT_EQ(Shown(object), 0);
    object->UpdateFrame(100);  // the playing flag is kept
    EXPECT_EQ(Shown(object), 0);

    // Loop limit and delay belong to the type, so going from a one-pass picture to an endless one
    // must replace both.
    object->SpriteChange(kBoomFire02);
    EXPECT_EQ(object->GetSpriteType(), kBoomFire02);
    EXPECT_EQ(object->LoopMax(), -1);
    EXPECT_FLOAT_EQ(object->Delay(), m_pSheet->GetSpriteFrameDelay(kBoomFire02));
}

// A type the sheet lacks is told in one line naming the sheet, once however often it is
// asked for.
TEST_F(AnimationObjectTest, ATypeTheSheetLacksIsToldOnceShowsNothingNewAndNeverGoesBelowFrameZero) {
    TestAnimation* object = Made(kChrOut);
    engine::SpriteFrame* before = object->GetDefaultSprite()->displayFrame();
    object->SpriteChange(kMissing);
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("sprite sheet 'zwoptex/fx_01.plist' has no frames of sprite type 1"),
              std::string::npos)
        << engine::lastError();
    // The change takes hold although it failed: the object now has no frames, and the sprite keeps
    // the last picture it had.
    EXPECT_EQ(object->Count(), 0);
    EXPECT_EQ(object->GetDefaultSprite()->displayFrame(), before);
    object->SetLoopMax(3);
    // Not even a delay holds these steps back, as a time of 0 is enough. With a limit of 3, two
    // forward steps bring the count to 2 and the reverse step supplies the third, which ends play.
    object->UpdateFrame(0);  // every step ends a pass of the empty list
    object->UpdateFrame(0);
    EXPECT_EQ(object->Loops(), 2);
    EXPECT_EQ(object->Index(), 0);
    object->SetReverse(true);
    object->UpdateFrame(0);
    EXPECT_TRUE(object->GetAnmationEvent());
    // The last index of an empty list would work out as count - 1 = -1, so it has to be held at 0.
    object->SetLastFrame();
    EXPECT_EQ(object->Index(), 0);
    object->SetDisplayFrame(-1);
    EXPECT_EQ(object->Index(), 0);
    EXPECT_EQ(object->GetDefaultSprite()->displayFrame(), before);
    // Repeats the request so that the error count at the end of the test, still 1, covers a second
    // change as well as an object created on the missing type.
    object->SpriteChange(kMissing);

    // Created on a missing type, an object shows a frame of its sheet (rather than nothing
    // at all) and still moves, turns and takes a type the sheet has.
    TestAnimation* bare = Made(kMissing);
    ASSERT_NE(bare->GetDefaultSprite(), nullptr);
    EXPECT_EQ(bare->GetDefaultSprite()->displayFrame(),
              engine::SpriteFrameCache::shared().spriteFrameByName(m_pSheet->GetAnyFrameName()));
    bare->ChangeDirectionState();
    bare->SetPosition(engine::Vec2(5, 5), false);
    bare->SpriteChange(kChrOut);
    EXPECT_EQ(Shown(bare), 0);
    bare->UpdateFrame(100);
    EXPECT_EQ(bare->GetPosition(), engine::Vec2(5, 5));
    EXPECT_EQ(engine::errorCount(), 1);
    // The single error was expected, so it is cleared before the test ends.
    engine::resetErrorCount();
}

}  // namespace
