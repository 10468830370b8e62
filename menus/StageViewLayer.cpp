/*
 * Draws the world map of the stage selection from one table of sprites and shows how far the
 * player has come. onEnter creates a sprite for each row, and ChangeSelectMode decides what the
 * current mode shows. On the map it goes on to ChangeLevelDifficulty, which picks the normal or
 * hard look and sets covers, art, badges and the marker from the boss ratings in the save data.
 * Those steps address sprites by slot number, so they depend on the order of the rows. Update
 * advances the animations.
 */
#include "menus/StageViewLayer.h"

#include "core/AnimationSprite.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/StageScene.h"
#include "data/DBManager.h"

namespace {

// Frame lists of the map sprites.
constexpr const char* kBackground[] = {"Ui/stage/ui_map_bg.png"};
// Frame 0 is the normal look and frame 1 the hard one. The badge and cover lists keep the same
// order, so one look index serves them all.
constexpr const char* kHeader[] = {"Ui/stage/ui_sc_ori_bg.png", "Ui/stage/ui_sc_had_bg.png"};
constexpr const char* kEdge[] = {"Ui/stage/ui_sc_img_edge.png"};
constexpr const char* kWorld1[] = {"Ui/stage/ui_sc_ori_stg01_01.png", "Ui/stage/ui_sc_ori_stg01_02.png",
                                   "Ui/stage/ui_sc_ori_stg01_03.png"};
// Forth and back.
constexpr const char* kWorld2[] = {"Ui/stage/ui_sc_ori_stg02_01.png", "Ui/stage/ui_sc_ori_stg02_02.png",
                                   "Ui/stage/ui_sc_ori_stg02_03.png", "Ui/stage/ui_sc_ori_stg02_04.png",
                                   "Ui/stage/ui_sc_ori_stg02_03.png", "Ui/stage/ui_sc_ori_stg02_02.png"};
constexpr const char* kWorld3[] = {
    "Ui/stage/ui_sc_ori_stg03_01.png", "Ui/stage/ui_sc_ori_stg03_02.png", "Ui/stage/ui_sc_ori_stg03_03.png",
    "Ui/stage/ui_sc_ori_stg03_04.png", "Ui/stage/ui_sc_ori_stg03_05.png", "Ui/stage/ui_sc_ori_stg03_06.png",
    "Ui/stage/ui_sc_ori_stg03_07.png", "Ui/stage/ui_sc_ori_stg03_08.png", "Ui/stage/ui_sc_ori_stg03_09.png",
    "Ui/stage/ui_sc_ori_stg03_10.png", "Ui/stage/ui_sc_ori_stg03_11.png"};
constexpr const char* kWorld4[] = {"Ui/stage/ui_sc_ori_stg04_01.png", "Ui/stage/ui_sc_ori_stg04_02.png",
                                   "Ui/stage/ui_sc_ori_stg04_03.png"};
constexpr const char* kWorld5[] = {"Ui/stage/ui_sc_ori_stg05_01.png", "Ui/stage/ui_sc_ori_stg05_02.png",
                                   "Ui/stage/ui_sc_ori_stg05_03.png"};
constexpr const char* kOneCoin[] = {"Ui/stage/ui_sc_ori_stg00_01.png", "Ui/stage/ui_sc_ori_stg00_02.png"};
constexpr const char* kHardWorld4[] = {"Ui/stage/ui_sc_had_stg04_01.png", "Ui/stage/ui_sc_had_stg04_02.png",
                                       "Ui/stage/ui_sc_had_stg04_03.png"};
constexpr const char* kBubble[] = {"Ui/stage/ui_sc_had_stg05_bobl_01.png", "Ui/stage/ui_sc_had_stg05_bobl_02.png",
                                   "Ui/stage/ui_sc_had_stg05_bobl_03.png", "Ui/stage/ui_sc_had_stg05_bobl_04.png",
                                   "Ui/stage/ui_sc_had_stg05_bobl_05.png", "Ui/stage/ui_sc_had_stg05_bobl_06.png",
                                   "Ui/stage/ui_sc_had_stg05_bobl_07.png", "Ui/stage/ui_sc_had_stg05_bobl_08.png",
                                   "Ui/stage/ui_sc_had_stg05_bobl_09.png", "Ui/stage/ui_sc_had_stg05_bobl_10.png",
                                   "Ui/stage/ui_sc_had_stg05_bobl_11.png"};
constexpr const char* kBadge[] = {"Ui/stage/ui_sc_ori_clear.png", "Ui/stage/ui_sc_had_clear.png"};
constexpr const char* kMarker[] = {"Ui/stage/ui_sc_ori_prin_01.png", "Ui/stage/ui_sc_ori_prin_02.png"};
constexpr const char* kCover2[] = {"Ui/stage/ui_sc_ori_stg02_clo.png", "Ui/stage/ui_sc_had_stg02_clo.png"};
constexpr const char* kCover3[] = {"Ui/stage/ui_sc_ori_stg03_clo.png", "Ui/stage/ui_sc_had_stg03_clo.png"};
constexpr const char* kCover4[] = {"Ui/stage/ui_sc_ori_stg04_clo.png", "Ui/stage/ui_sc_had_stg04_clo.png"};
constexpr const char* kCover5[] = {"Ui/stage/ui_sc_ori_stg05_clo.png", "Ui/stage/ui_sc_had_stg05_clo.png"};
constexpr const char* kCover0[] = {"Ui/stage/ui_sc_ori_stg00_clo.png", "Ui/stage/ui_sc_had_stg00_clo.png"};

struct MapSprite {
    // Points to one of the frame lists above, which have static storage and so outlive the table.
    const char* const* frames;
    int frameCount;
    float x, y;  // top-left corner, but for the two full-screen pictures at the origin
    bool plays;
    float delay;
};

// Takes the list by reference to its array, so the frame count comes from the list itself and
// can't drift from it: kWorld2 gives 6.
template <int N>
constexpr MapSprite Row(const char* const (&frames)[N], float x, float y, bool plays, float delay = 0.2f) {
    return MapSprite{frames, N, x, y, plays, delay};
}

// Slot = index = tag = z-order.
constexpr MapSprite kMapSprites[] = {
    Row(kBackground, 0, 0, true),        // 0 background
    Row(kHeader, 16, 872, false),        // 1 header, normal / hard
    Row(kEdge, 0, 0, true),              // 2 edge
    Row(kWorld1, 168, 275, true),        // 3-8 normal look: worlds 1-5, one-coin run
    Row(kWorld2, 432, 156, true),        //
    Row(kWorld3, 425, 661, true),        //
    Row(kWorld4, 57, 643, false),        //
    Row(kWorld5, 130, 450, true),        //
    Row(kOneCoin, 198, 868, true),       //
    Row(kWorld1, 168, 275, true),        // 9-16 hard look: worlds 1-4, three bubbles of world 5, one-coin run
    Row(kWorld2, 432, 156, true),        //
    Row(kWorld3, 425, 661, true),        //
    Row(kHardWorld4, 57, 643, false),    //
    Row(kBubble, 261, 307, true, 0.2f),  //
    Row(kBubble, 297, 292, true, 0.4f),  //
    Row(kBubble, 338, 302, true, 0.6f),  //
    Row(kOneCoin, 198, 868, true),       //
    Row(kBadge, 43, 168, false),         // 17-21 clear badges of worlds 1-5
    Row(kBadge, 371, 242, false),        //
    Row(kBadge, 388, 685, false),        //
    Row(kBadge, 18, 641, false),         //
    Row(kBadge, 197, 439, false),        //
    Row(kMarker, 221, 239, true),        // 22-26 princess markers of worlds 1-5
    Row(kMarker, 442, 259, true),        //
    Row(kMarker, 487, 692, true),        //
    Row(kMarker, 82, 667, true),         //
    Row(kMarker, 273, 470, true),        //
    Row(kCover2, 287, 415, false),       // 27-31 covers of worlds 2-5 and of the one-coin run
    Row(kCover3, 315, 697, false),       //
    Row(kCover4, 18, 713, false),        //
    Row(kCover5, 129, 503, false),       //
    Row(kCover0, 165, 848, false),       //
};
// This catches a missing or extra row but not two swapped ones, which would make the slot numbers
// in kWorldGates and kOneCoinArt point at the wrong sprites.
static_assert(sizeof kMapSprites / sizeof kMapSprites[0] == CStageViewLayer::kMapSpriteCount, "one row a slot");

// What the boss of world k (index) opens: the cover and art of world k + 2.
struct WorldGate {
    // The cover and art fields are slots in kMapSprites.
    int cover;
    int normalArt;
    int hardArt[3];  // -1 ends the list
    bool freezes;    // the art stays shown and only stops advancing while closed
};
// The last row differs in length: world 5 is a single sprite in slot 7 in the normal look, but
// three bubbles in slots 13-15 in the hard one.
constexpr WorldGate kWorldGates[] = {
    {27, 4, {10, -1, -1}, false},
    {28, 5, {11, -1, -1}, false},
    {29, 6, {12, -1, -1}, true},
    {30, 7, {13, 14, 15}, false},
};
constexpr int kOneCoinArt[] = {8, 16};  // normal, hard look

// The boss whose defeat opens the one-coin run, by difficulty (easy, normal, hard).
constexpr int kOneCoinWorld[] = {2, 1, 0};

// A boss counts as beaten once its level has a nonzero star rating in that difficulty. The
// hotspots in StageUILayer.cpp test star ratings too, so a changed rule has to be applied in both
// places.
bool BossBeaten(int worldIndex, enLevelDifficulty difficulty) {
    return CSingleton<CDBManager>::GetSingleton()->GetSaveData(
               GetStarRatingSlot(difficulty, GetWorldBossLevel(worldIndex))) != 0;
}

}  // namespace

CStageViewLayer::~CStageViewLayer() { ReleaseAnimationSprites(m_pAnimationSprite); }

void CStageViewLayer::onEnter() {
    engine::Layer::onEnter();
    for (int slot = 0; slot < kMapSpriteCount; ++slot) {
        const MapSprite& row = kMapSprites[slot];
        // The two full-screen pictures are anchored at their lower left corner to fill the view
        // from the origin; the other rows give top-left corners.
        const bool fullScreen = slot == kSlotBackground || slot == kSlotEdge;
        auto* sprite = new CAnimationSprite();
        for (int i = 0; i < row.frameCount; ++i) sprite->AddSprite(row.frames[i], engine::Vec2(0, fullScreen ? 0 : 1));
        sprite->setPosition(row.x, row.y);
        sprite->SetDisplayFrame(0);
        sprite->SetFrameDelay(row.delay);
        sprite->SetPlay(row.plays);
        m_pAnimationSprite[slot] = sprite;
        addChild(sprite, slot, slot);
    }
    // Has to come after the loop, because it sets visibility on sprites that exist and skips empty
    // slots.
    ChangeSelectMode();
    schedule(selector(&CStageViewLayer::Update));
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    // The same shift as in CStageUILayer, which keeps the map pictures under that layer's
    // hotspots.
    setPosition(-view.width / 2, -view.height / 2);
}

void CStageViewLayer::onLeave() {
    unschedule(selector(&CStageViewLayer::Update));
    engine::Layer::onLeave();
}

void CStageViewLayer::Show(int slot, bool shown) {
    // Slots without a sprite are skipped, so ChangeSelectMode can run over the whole slot range.
    if (CAnimationSprite* sprite = GetSlot(slot)) sprite->setVisible(shown);
}

void CStageViewLayer::ShowFrame(int slot, int frame) {
    if (CAnimationSprite* sprite = GetSlot(slot)) sprite->SetDisplayFrame(frame);
}

void CStageViewLayer::ChangeSelectMode() {
    auto* scene = dynamic_cast<CStageScene*>(GetRunningScene());
    if (scene == nullptr) return;
    const bool world = scene->GetSelectmode() == SELECT_MODE_WORLD;
    // The level pages keep only the background and the edge.
    for (int slot = 0; slot < kSlotCount; ++slot)
        Show(slot, world ? slot < kMapSpriteCount : slot == kSlotBackground || slot == kSlotEdge);
    // Needed after the loop, which on the map has made both looks, all badges and all markers
    // visible at once; this call hides what doesn't apply.
    if (world) ChangeLevelDifficulty();
}

void CStageViewLayer::ChangeLevelDifficulty() {
    auto* scene = dynamic_cast<CStageScene*>(GetRunningScene());
    if (scene == nullptr || scene->GetSelectmode() != SELECT_MODE_WORLD) return;
    const enLevelDifficulty difficulty = CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty();
    // An unknown difficulty leaves the map as it stands, before anything is hidden.
    if (difficulty != DIFFICULTY_EASY && difficulty != DIFFICULTY_NORMAL && difficulty != DIFFICULTY_HARD) return;
    const bool hard = difficulty == DIFFICULTY_HARD;
    // Serves both as the frame of the header, badges and covers and as the index into kOneCoinArt.
    const int look = hard ? 1 : 0;

    // The look: the other look's art goes, world 1 and world 4 always show.
    for (int slot = hard ? 3 : 9; slot <= (hard ? 8 : 16); ++slot) Show(slot, false);
    // World 1 has no gate to show it, and world 4's gate only freezes its art, so both are shown
    // here. The remaining art waits for its boss below.
    Show(hard ? 9 : 3, true);
    Show(hard ? 12 : 6, true);
    ShowFrame(kSlotHeader, look);
    // Badges and markers are hidden first so that none from the previous difficulty remains. The
    // five covers include the one-coin run's and only get their frame here.
    for (int i = 0; i < kWorldCount; ++i) {
        Show(kSlotFirstBadge + i, false);
        ShowFrame(kSlotFirstBadge + i, look);
        Show(kSlotFirstMarker + i, false);
        ShowFrame(kSlotFirstCover + i, look);
    }

    // Each beaten boss opens the next world and badges its own; the marker goes to the
    // world after the last beaten boss.
    int marker = 0;
    for (int w = 0; w < kWorldCount; ++w) {
        // With the first two bosses beaten on normal, covers 27 and 28 go, art 4 and 5 appears,
        // badges 17 and 18 show, and the marker ends at 2, which is slot 24.
        const bool beaten = BossBeaten(w, difficulty);
        // The last world's boss opens no further world, so kWorldGates has one row fewer than
        // there are worlds.
        if (w < kWorldCount - 1) {
            const WorldGate& gate = kWorldGates[w];
            Show(gate.cover, !beaten);
            // Puts the single normal slot into the same -1 ended form as hardArt, so one loop
            // handles both looks.
            const int normal[] = {gate.normalArt, -1, -1};
            const int* art = hard ? gate.hardArt : normal;
            for (int i = 0; i < 3 && art[i] >= 0; ++i) {
                if (gate.freezes) {
                    // Sets the animation both ways, so switching to a difficulty where the boss is
                    // unbeaten stops it again.
                    if (CAnimationSprite* sprite = GetSlot(art[i])) sprite->SetPlay(beaten);
                } else {
                    Show(art[i], beaten);
                }
            }
        }
        if (beaten) {
            Show(kSlotFirstBadge + w, true);
            // Later worlds overwrite this value, so the furthest beaten boss decides, even if an
            // earlier one has no rating.
            marker = w + 1;
        }
    }
    // Turns the difficulty into the table's order of easy, normal, hard: on hard, index 2 gives
    // world 0, so beating the first boss is enough.
    const bool oneCoin = BossBeaten(kOneCoinWorld[difficulty == DIFFICULTY_EASY ? 0 : hard ? 2 : 1], difficulty);
    Show(kSlotOneCoinCover, !oneCoin);
    // Only the current look's art is set, as the loop over the other look's slots has already
    // hidden its counterpart.
    Show(kOneCoinArt[look], oneCoin);
    // With the fifth boss beaten the marker is 5, past the last world, and no marker is shown.
    if (marker < kWorldCount) Show(kSlotFirstMarker + marker, true);
}

void CStageViewLayer::Update(float dt) {
    // Hidden sprites are processed as well; whether a sprite advances is left to its own play
    // setting, which the world 4 gate changes.
    for (CAnimationSprite* sprite : m_pAnimationSprite) {
        if (sprite != nullptr) sprite->process(dt);
    }
}
