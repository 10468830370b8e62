// What the on-screen controls make the player do in a stage: each pad sector walks him (or
// in the super form flies him up and down), button A throws but not while he rides a
// snowball, nothing acts while a pop-up is open; and the pause menu's resume and sound.
#include <string>

#include "ingame/MenuPopUpLayer.h"
#include "tests/ingame/InGameFixture.h"
#include "world/BasicCharObject.h"

namespace {

class PadActionsTest : public InGameTest {
protected:
    // The first stage with its player standing and taking input.
    CBasicCharObject* Playing() {
        EnterGame();
        for (int i = 0; i < 60 * 10; ++i) {
            CBasicCharObject* player = Player();
            if (player != nullptr && player->GetKeyInput() && player->GetCollBottom() &&
                player->GetCharacterState() != CHAR_STATE_CREATE)
                return player;
            frames(1);
        }
        ADD_FAILURE() << "no player took input";
        return nullptr;
    }
    static engine::Vec2 PadPoint(float dx, float dy) { return ControlAt(CONTROL_SLOT_PAD) + engine::Vec2(dx, dy); }
    static int Shots() { return static_cast<int>(CObjectManager::GetSingleton()->GetBullet()->count()); }
};

TEST_F(PadActionsTest, EachPadSectorWalksThePlayerAndInTheSuperFormFliesHim) {
    const struct {
        const char* name;
        float dx, dy;
        bool walks;
        enDirectionState facing;
        bool up, down;  // in the super form
    } sectors[] = {
        {"right", 60, 0, true, DIRECTION_RIGHT, false, false},
        {"up-right", 40, 40, true, DIRECTION_RIGHT, true, false},
        {"up", 0, 60, false, DIRECTION_NONE, true, false},
        {"up-left", -40, 40, true, DIRECTION_LEFT, true, false},
        {"left", -60, 0, true, DIRECTION_LEFT, false, false},
        {"down-left", -40, -40, true, DIRECTION_LEFT, false, true},
        {"down", 0, -60, false, DIRECTION_NONE, false, true},
        {"down-right", 40, -40, true, DIRECTION_RIGHT, false, true},
    };
    for (const bool super : {false, true}) {
        for (const auto& s : sectors) {
            SCOPED_TRACE(std::string(s.name) + (super ? " super" : ""));
            CBasicCharObject* player = Playing();
            ASSERT_NE(player, nullptr);
            if (super) player->Act_Super();
            // Facing the other way first, so that the sector's facing shows.
            const enDirectionState before = s.facing == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT;
            player->SetDirectionState(before);
            Down(PadPoint(s.dx, s.dy));
            frames(2);
            EXPECT_EQ(player->GetMove(), s.walks);
            EXPECT_EQ(player->GetDirectionState(), s.walks ? s.facing : before);
            if (super) {
                EXPECT_EQ(player->GetMoveUp(), s.up);
                EXPECT_EQ(player->GetMoveDown(), s.down);
            }
            Up(PadPoint(s.dx, s.dy));
            frames(2);
            EXPECT_FALSE(player->GetMove());
            if (super) {
                EXPECT_FALSE(player->GetMoveUp());
                EXPECT_FALSE(player->GetMoveDown());
            }
        }
    }
}

// The pad at rest must not stand the player up in the frame button B sends him off.
TEST_F(PadActionsTest, ButtonBJumpsThePlayerWithTheRisingPictureWithOrWithoutTheHeldPad) {
    for (const bool walking : {false, true}) {
        SCOPED_TRACE(walking ? "walking" : "standing");
        CBasicCharObject* player = Playing();
        ASSERT_NE(player, nullptr);
        if (walking) {
            Down(PadPoint(60, 0));
            frames(2);
        }
        const float ground = player->GetPosition().y;
        Down(ControlAt(CONTROL_SLOT_B), 3);
        for (int i = 0; i < 4; ++i) {
            frames(1);
            EXPECT_EQ(player->GetCharacterState(), CHAR_STATE_JUMP_UP) << "frame " << i;
            EXPECT_EQ(player->GetSpriteType(), 8) << "frame " << i;  // the rising picture
        }
        EXPECT_GT(player->GetPosition().y, ground);
        Up(ControlAt(CONTROL_SLOT_B), 3);
        if (walking) Up(PadPoint(60, 0));
        frames(1);
    }
}

TEST_F(PadActionsTest, ButtonAThrowsSnowButNotWhileThePlayerRidesASnowball) {
    for (const bool riding : {false, true}) {
        SCOPED_TRACE(riding ? "riding" : "on foot");
        CBasicCharObject* player = Playing();
        ASSERT_NE(player, nullptr);
        player->SetSnowRide(riding);
        const int shots = Shots();
        Down(ControlAt(CONTROL_SLOT_A), 2);
        // The throw lets the shot go part way through its picture.
        bool thrown = false;
        for (int i = 0; i < 30 && !thrown; ++i) {
            frames(1);
            thrown = Shots() > shots;
        }
        EXPECT_EQ(thrown, !riding);
        Up(ControlAt(CONTROL_SLOT_A), 2);
        frames(1);
    }
}

TEST_F(PadActionsTest, NothingActsWhileAPopUpIsOpen) {
    CBasicCharObject* player = Playing();
    ASSERT_NE(player, nullptr);
    // Open without the pause, so that the frames go on and only the pop-up holds the controls.
    Scene()->AddPopUp(POPUP_MENU);
    game()->SetPause(false);
    const int shots = Shots();
    Down(PadPoint(60, 0));
    Down(ControlAt(CONTROL_SLOT_A), 2);
    frames(30);
    EXPECT_FALSE(player->GetMove());
    EXPECT_EQ(Shots(), shots);
    Up(PadPoint(60, 0));
    Up(ControlAt(CONTROL_SLOT_A), 2);
}

TEST_F(PadActionsTest, ThePauseMenusResumeGoesOnWithTheMusicAndItsToggleMutesAndStores) {
    EnterGame();
    Tap(BarItemPoint(BAR_ITEM_PAUSE_HIT));
    auto* menu = dynamic_cast<CMenuPopUpLayer*>(Scene()->GetPopUpLayer());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(game()->GetPause());

    // The toggle as it stands after each tap: index 1 mutes.
    auto* toggle = engine::MenuItemToggle::create({engine::MenuItem::create(), engine::MenuItem::create()});
    toggle->setSelectedIndex(1);
    menu->btnSound(toggle);
    EXPECT_EQ(game()->GetSoundMute(), 1);
    EXPECT_EQ(Slot(SAVE_SLOT_SOUND_MUTE), 1);
    EXPECT_EQ(Scene()->GetPopUpLayer(), menu) << "the toggle closed the menu";
    toggle->setSelectedIndex(0);
    menu->btnSound(toggle);
    EXPECT_EQ(game()->GetSoundMute(), 0);
    EXPECT_EQ(Slot(SAVE_SLOT_SOUND_MUTE), 0);

    audio().clear();
    menu->btnResume(nullptr);
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(game()->GetPause());
    EXPECT_FALSE(AudioCalls("resumeMusic").empty());
}

}  // namespace
