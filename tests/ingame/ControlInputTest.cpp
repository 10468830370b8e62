// The touch logic of the on-screen controls: buttons, the stick and the pad's directions.
#include <cctype>
#include <cmath>
#include <string>

#include "tests/ingame/InGameFixture.h"

namespace {

// A bare scene holding one input at (200, 200), so touches reach it at known points.
class InputTest : public InGameTest {
protected:
    void SetUp() override {
        InGameTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        runScene(scene);
        m_pScene = scene;
    }
    // The order matters: the scene takes its own reference in addChild before release gives up the
    // one from new. The returned pointer therefore stays good while the scene holds the input.
    template <class T>
    T* Add(T* input) {
        input->Init();
        input->setPosition(kAt);
        m_pScene->addChild(input);
        input->release();
        return input;
    }
    static constexpr engine::Vec2 kAt{200, 200};
    engine::Scene* m_pScene = nullptr;
};

// Touches are written as offsets from the input's centre, so they can be compared directly with a
// radius.
engine::Vec2 At(float dx, float dy) { return engine::Vec2(200 + dx, 200 + dy); }

TEST_F(InputTest, ButtonZoneClaimsWithoutChangingTheValueAndComesFirst) {
    auto* button = Add(new CBasicButtonInput());
    button->SetRadius(40);
    button->SetHoldable(true);
    button->SetInputRect(engine::Rect(-100, -100, 200, 200));
    // The point is 10 from the centre, well within the radius of 40. Had the circle been asked
    // first, the value would have turned true, as it does in the next test.
    Down(At(10, 0));  // inside both: the zone's branch
    EXPECT_TRUE(button->GetActive());
    EXPECT_FALSE(button->GetValue());
    Up(At(10, 0));
    EXPECT_FALSE(button->GetActive());
    Down(At(90, 90));  // zone only
    EXPECT_TRUE(button->GetActive());
    Up(At(90, 90));
}

TEST_F(InputTest, HoldableButtonLetsGoInTheRingButNotFarAway) {
    auto* button = Add(new CBasicButtonInput());
    button->SetRadius(40);
    button->SetHoldable(true);
    Down(At(3, 2));
    EXPECT_TRUE(button->GetActive());
    EXPECT_TRUE(button->GetValue());
    Move(At(200, 0));  // outside the square: still held
    EXPECT_TRUE(button->GetActive());
    EXPECT_TRUE(button->GetValue());
    // 38 is below 40 on both axes, but the distance is about 53.7 and so past the radius. The
    // finger is in the ring between circle and square, which is where a held button lets go.
    Move(At(38, 38));  // inside the square, outside the circle
    EXPECT_FALSE(button->GetActive());
    EXPECT_FALSE(button->GetValue());
    Up(At(38, 38));
    Down(At(45, 0));  // a new touch outside the circle is not claimed
    EXPECT_FALSE(button->GetActive());
    Up(At(45, 0));
}

// The ring that lets a held button go reaches the square's edges on every side.
TEST_F(InputTest, HoldableButtonLetsGoOnEachEdgeOfTheSquareOutsideTheCircle) {
    auto* button = Add(new CBasicButtonInput());
    button->SetRadius(40);
    button->SetHoldable(true);
    // Each point has one coordinate exactly at 40 or -40 and lies 50 from the centre, so the test
    // of the square must include its edges on both sides.
    for (const engine::Vec2& edge :
         {engine::Vec2(-40, 30), engine::Vec2(40, -30), engine::Vec2(30, -40), engine::Vec2(-30, 40)}) {
        // Pressed anew in each pass, since the move to the edge before it let the button go.
        Down(At(3, 2));
        ASSERT_TRUE(button->GetValue());
        Move(At(edge.x, edge.y));
        EXPECT_FALSE(button->GetActive()) << edge.x << " " << edge.y;
        EXPECT_FALSE(button->GetValue()) << edge.x << " " << edge.y;
        Up(At(edge.x, edge.y));
    }
}

TEST_F(InputTest, OneShotButtonFiresForOneFrameWhileTheFingerStaysDown) {
    auto* button = Add(new CBasicButtonInput());
    button->SetRadius(40);
    Down(At(5, 5));
    EXPECT_TRUE(button->GetValue());
    EXPECT_TRUE(button->GetActive());
    // With neither holdable nor toggleable set, the value lasts until the next frame, even though
    // the finger has not been lifted.
    frames(1);
    EXPECT_FALSE(button->GetValue());
    EXPECT_FALSE(button->GetActive());
    Up(At(5, 5));
}

TEST_F(InputTest, ToggleButtonFlipsOnEachPressAndKeepsItsValue) {
    auto* button = Add(new CBasicButtonInput());
    button->SetRadius(40);
    button->SetToggleable(true);
    // The value starts false, so three taps give true, false, true. It outlives the touch, while
    // the active state ends with it.
    for (bool expected : {true, false, true}) {
        Tap(At(3, 2));
        EXPECT_EQ(button->GetValue(), expected);
        EXPECT_FALSE(button->GetActive());
    }
}

TEST_F(InputTest, ATouchEndingDuringThePauseReleasesButtonAndStick) {
    auto* button = Add(new CBasicButtonInput());
    button->SetRadius(40);
    button->SetHoldable(true);
    auto* stick = Add(new CBasicJoyStickInput());
    stick->SetJoystickRadius(122);
    stick->SetDeadPad(true);
    stick->setPosition(500, 200);
    // Two fingers with their own numbers, so each input has to follow its own touch. The second
    // lies 60 to the right of the stick's centre, which is 0 degrees.
    Down(At(3, 2), 1);
    Down(engine::Vec2(560, 200), 2);
    EXPECT_FALSE(stick->IsAtRest());
    game()->SetPause(true);
    // Straight above the stick's centre; had the move counted, the angle would be 90.
    Move(engine::Vec2(500, 260), 2);  // ignored while paused
    EXPECT_NEAR(stick->GetDegrees(), 0.0f, 0.01f);
    // The end of a touch must get through the pause. Otherwise the button and the stick would stay
    // held after it with no finger on them.
    Up(At(3, 2), 1);
    Up(engine::Vec2(500, 260), 2);
    EXPECT_FALSE(button->GetActive());
    EXPECT_FALSE(button->GetValue());
    EXPECT_TRUE(stick->IsAtRest());
    EXPECT_EQ(stick->GetStickPosition(), engine::Vec2(0, 0));
    // New touches wait for the pause to end.
    Down(At(0, 0), 3);
    EXPECT_FALSE(button->GetActive());
    Up(At(0, 0), 3);
}

TEST_F(InputTest, StickOnTheRimInPadModeAndRestingInItsDeadZone) {
    auto* stick = Add(new CBasicJoyStickInput());
    stick->SetJoystickRadius(122);
    stick->SetDeadPad(true);
    // The direction is (12, 16) / 20 = (0.6, 0.8). Pad mode pushes the stick out to the rim along
    // it, to about (73.2, 97.6), however near the centre the finger is, and the velocity has
    // length 1.
    Down(At(12, 16));  // 20 from the centre
    EXPECT_NEAR(stick->GetStickPosition().x, 122 * 0.6f, 1e-3);
    EXPECT_NEAR(stick->GetStickPosition().y, 122 * 0.8f, 1e-3);
    EXPECT_NEAR(std::hypot(stick->GetVelocity().x, stick->GetVelocity().y), 1.0f, 1e-5);
    // A touch once claimed keeps steering outside the circle; the radius matters for its
    // beginning, as the last touch of this test shows.
    Move(At(-300, 0));  // far outside: still steering from the rim
    EXPECT_NEAR(stick->GetDegrees(), 180.0f, 1e-3);
    // Only 5 from the centre. The angle falls back to 0, yet the stick is drawn under the finger
    // instead of on the rim.
    Move(At(3, 4));  // dead zone
    EXPECT_TRUE(stick->IsAtRest());
    EXPECT_EQ(stick->GetDegrees(), 0.0f);
    EXPECT_EQ(stick->GetStickPosition(), engine::Vec2(3, 4));
    Up(At(3, 4));
    EXPECT_EQ(stick->GetStickPosition(), engine::Vec2(0, 0));
    // 130 is past the radius of 122.
    Down(At(130, 0));  // a touch beginning outside the circle is not claimed
    EXPECT_TRUE(stick->IsAtRest());
    Up(At(130, 0));
}

// The pad's direction for a touch at an offset from its centre, in the running game scene.
struct PadCase {
    const char* name;
    float dx, dy;
    enPadDirectionType direction;
    bool lit[4];  // right, up, left, down
};

// The offset (5, 5) is about 7.1 from the centre and still gives no direction. The offset (52, 30)
// lies at almost 30 degrees, below the edge at 37.5 where up-right begins.
const PadCase kPadCases[] = {
    {"released", 0, 0, PAD_DIR_NONE, {false, false, false, false}},
    {"dead zone off both axes", 5, 5, PAD_DIR_NONE, {false, false, false, false}},
    {"exactly right", 60, 0, PAD_DIR_RIGHT, {true, false, false, false}},
    {"exactly up", 0, 60, PAD_DIR_UP, {false, true, false, false}},
    {"exactly left", -60, 0, PAD_DIR_LEFT, {false, false, true, false}},
    {"exactly down", 0, -60, PAD_DIR_DOWN, {false, false, false, true}},
    {"up-right", 40, 40, PAD_DIR_UP_RIGHT, {true, true, false, false}},
    {"up-left", -40, 40, PAD_DIR_UP_LEFT, {false, true, true, false}},
    {"down-left", -40, -40, PAD_DIR_DOWN_LEFT, {false, false, true, true}},
    {"down-right", 40, -40, PAD_DIR_DOWN_RIGHT, {true, false, false, true}},
    {"30 degrees is still right", 52, 30, PAD_DIR_RIGHT, {true, false, false, false}},
};

class PadDirectionTest : public InGameTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadDirectionTest, TouchGivesItsSectorsDirectionAndArrows) {
    const PadCase& c = GetParam();
    EnterGame();
    const engine::Vec2 centre = ControlAt(CONTROL_SLOT_PAD);
    // The row at (0, 0) sends no touch, so it reads a pad that was never pressed.
    if (c.dx != 0 || c.dy != 0) Down(centre + engine::Vec2(c.dx, c.dy));
    // The direction and the arrows are read after a frame, once the pad has had time to follow the
    // touch.
    frames(1);
    EXPECT_EQ(Pad()->GetPadInput()->GetPadDirectionType(), c.direction);
    // Must keep the order of PadCase::lit, as both are read with the same index. A diagonal lights
    // the two arrows beside it.
    const enPadDirectionType arrows[] = {PAD_DIR_RIGHT, PAD_DIR_UP, PAD_DIR_LEFT, PAD_DIR_DOWN};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pad()->GetPadSprite()->GetDirectionSprite(arrows[i])->GetPressSprite()->isVisible(), c.lit[i]) << i;
    Up(centre + engine::Vec2(c.dx, c.dy));
    frames(1);
    EXPECT_EQ(Pad()->GetPadInput()->GetPadDirectionType(), PAD_DIR_NONE);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadDirectionTest, ::testing::ValuesIn(kPadCases),
                         [](const ::testing::TestParamInfo<PadCase>& row) {
                             // GoogleTest does not accept spaces or hyphens in a test's name, so
                             // "up-right" becomes "upright". Rows must still differ once these are
                             // gone, as two equal names are refused.
                             std::string name;
                             // The cast keeps a negative char away from isalnum, where it would be
                             // undefined behaviour.
                             for (const char* p = row.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A held button shows its pressed picture; let go, its normal one again.
TEST_F(InGameTest, AHeldButtonShowsItsPressedPicture) {
    EnterGame();
    for (int control : {CONTROL_SLOT_A, CONTROL_SLOT_B}) {
        CBasicButtonSprite* button = Pad()->GetButtonSprite(control);
        ASSERT_NE(button, nullptr);
        auto shows = [button](bool pressed) {
            EXPECT_EQ(button->GetPressSprite()->isVisible(), pressed);
            // A button that is not pressed may show either its default or its activated picture,
            // so one of the two is enough; while it is pressed both must be hidden.
            EXPECT_EQ(button->GetDefaultSprite()->isVisible() || button->GetActivatedSprite()->isVisible(), !pressed);
        };
        // The pictures are compared after a frame each time, so they have caught up with the
        // touch.
        frames(1);
        shows(false);
        Down(ControlAt(control));
        frames(1);
        shows(true);
        Up(ControlAt(control));
        frames(1);
        shows(false);
    }
}

TEST_F(InGameTest, PadSectorEdgesAreSixtyAndThirtyDegreesShiftedByTwentyTwoAndAHalf) {
    // Needs no scene or touch, as the direction depends on the angle alone. The object is not
    // added to a parent, so the release at the end gives back its one reference.
    auto* pad = new CBasicPadSprite();
    // The four straight directions are 60 degrees wide and the diagonals 30: up-right runs from
    // 37.5 to 67.5, up from there to 127.5. An edge belongs to the sector it opens, so 37.4 is
    // right and 37.5 up-right. Right wraps through 0, from 337.5 to 37.5, which is why both ends
    // of the circle are tried.
    const struct {
        float degrees;
        enPadDirectionType direction;
    } edges[] = {
        {0, PAD_DIR_RIGHT},           {37.4f, PAD_DIR_RIGHT},       {37.5f, PAD_DIR_UP_RIGHT},
        {67.4f, PAD_DIR_UP_RIGHT},    {67.5f, PAD_DIR_UP},          {127.5f, PAD_DIR_UP_LEFT},
        {157.5f, PAD_DIR_LEFT},       {217.5f, PAD_DIR_DOWN_LEFT},  {247.5f, PAD_DIR_DOWN},
        {307.5f, PAD_DIR_DOWN_RIGHT}, {337.4f, PAD_DIR_DOWN_RIGHT}, {337.5f, PAD_DIR_RIGHT},
        {359.9f, PAD_DIR_RIGHT},
    };
    for (const auto& edge : edges) EXPECT_EQ(pad->DirectionOfDegrees(edge.degrees), edge.direction) << edge.degrees;
    pad->release();
}

}  // namespace
