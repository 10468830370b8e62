/*
 * Builds the stage selection's controls from position tables and turns taps and drags into a
 * difficulty, a page or a started level. onEnter creates the menus, then the sprites hung on them,
 * and then sets their state from the save data. Hotspots, difficulty toggles and the back button
 * act through menu callbacks, while the level buttons are disabled items that the layer hit-tests
 * itself. A drag moves the level strip and sums its distance, its end picks a target page, and
 * Update slides the strip there. These steps share the page, target and snap fields.
 */
#include "menus/StageUILayer.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "core/AnimationSprite.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/MenuHandler.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "core/StageScene.h"
#include "data/DBManager.h"
#include "engine/Label.h"
#include "engine/Menu.h"

namespace {

// The difficulty toggles: not chosen, chosen, locked.
struct DifficultyToggle {
    // The position in this array is the toggle's selected index, so btnDifficulty and
    // RefreshHardToggle can set or test a state by number.
    const char* pictures[3];
    float x, y;
};
constexpr DifficultyToggle kDifficultyToggles[] = {
    {{"Ui/btn/ui_sc_btn_eage_02.png", "Ui/btn/ui_sc_btn_eage_01.png", "Ui/btn/ui_sc_btn_hard_03.png"}, 21, 942},
    {{"Ui/btn/ui_sc_btn_normal_02.png", "Ui/btn/ui_sc_btn_normal_01.png", "Ui/btn/ui_sc_btn_hard_03.png"}, 189, 942},
    {{"Ui/btn/ui_sc_btn_hard_02.png", "Ui/btn/ui_sc_btn_hard_01.png", "Ui/btn/ui_sc_btn_hard_03.png"}, 357, 942},
};
// Runs parallel to kDifficultyToggles: a toggle's index is its tag, its entry here and its column
// in Hotspot::ratingLevel, so the three must keep the same order.
constexpr enLevelDifficulty kToggleDifficulty[] = {DIFFICULTY_EASY, DIFFICULTY_NORMAL, DIFFICULTY_HARD};
constexpr int kHardToggle = 2;
constexpr const char* kBackPicture = "Ui/btn/ui_sc_btn_back.png";
constexpr float kBackX = 544, kBackY = 937;

// The invisible hotspots over the world map: worlds 1-5, then the one-coin run.
struct Hotspot {
    float x, y;
    int ratingLevel[3];  // rating that opens it on easy, normal, hard; -1 always open
};
// Levels count from 0, so 9 is the tenth level of world 1, whose rating opens world 2. The row
// index becomes the item's tag, and for the worlds also the page to open.
constexpr Hotspot kHotspots[] = {
    {81, 258, {-1, -1, -1}}, {386, 258, {9, 9, 9}},    {417, 635, {19, 19, 19}},
    {28, 623, {29, 29, 29}}, {220, 450, {39, 39, 39}}, {228, 858, {29, 19, 9}},
};
constexpr int kOneCoinHotspot = 5;
constexpr float kHotspotScale = 1.5f;

// The ten level buttons of a page, top-left corners within the page.
struct ButtonPlace {
    float x, y;
};
constexpr ButtonPlace kButtonPlaces[kLevelsPerWorld] = {
    {65, 659}, {242, 717}, {417, 659}, {417, 460}, {242, 543}, {65, 460}, {65, 261}, {242, 369}, {417, 261}, {242, 195},
};
constexpr const char* kLockPicture = "Ui/btn/ui_sc_btn_lock.png";
constexpr const char* kPagePictures[] = {"Ui/stage/ui_sc_img_unha_01.png", "Ui/stage/ui_sc_img_unha_02.png"};

struct Arrow {
    const char* picture;
    float x, y;
};
constexpr Arrow kArrows[] = {{"Ui/stage/ui_sc_img_side_l.png", 0, 859}, {"Ui/stage/ui_sc_img_side_r.png", 622, 859}};

// The page header, one animation sprite per slot.
struct HeaderSprite {
    // Shorter lists leave the remaining entries null, and NewAnimationSprite stops at the first
    // null.
    const char* frames[5];
    float x, y;
};
// Frame 0 marks another page and frame 1 the current one, as SetTabBar selects them.
constexpr const char* kDotFrames[5] = {"Ui/stage/ui_sc_img_page02.png", "Ui/stage/ui_sc_img_page01.png"};
// The row index is the sprite's slot, so the world name has to stay in row 1 and the five dots in
// rows 3-7, where kSlotWorldName and kSlotFirstPageDot look for them.
constexpr HeaderSprite kHeaderSprites[] = {
    {{"Ui/stage/ui_sc_img_stage.png"}, 39, 792},
    {{"Ui/stage/ui_sc_img_stg1.png", "Ui/stage/ui_sc_img_stg02.png", "Ui/stage/ui_sc_img_stg03.png",
      "Ui/stage/ui_sc_img_stg04.png", "Ui/stage/ui_sc_img_stg05.png"},
     230,
     796},
    {{"Ui/stage/ui_sc_img_line.png"}, 33, 752},
    {{kDotFrames[0], kDotFrames[1]}, 510, 769},
    {{kDotFrames[0], kDotFrames[1]}, 524, 769},
    {{kDotFrames[0], kDotFrames[1]}, 538, 769},
    {{kDotFrames[0], kDotFrames[1]}, 552, 769},
    {{kDotFrames[0], kDotFrames[1]}, 566, 769},
    {{"Ui/stage/ui_sc_img_score.png"}, 287, 742},
};
constexpr float kFrameDelay = 0.2f;

// The rating sprites of a level button, in the button's own coordinates.
constexpr float kStarX = 42, kStarY = 28;
constexpr float kOneKillX = 0, kOneKillY = 174;
constexpr int kFullRating = 7;  // every star and the one-kill badge

// Paging, in design points unless noted.
constexpr float kStripMaxX = 320;
// With five pages this is -4 * 640 - 320 = -2880, half a page beyond the last page's resting place
// at -2560. kStripMaxX leaves the same half page before the first.
constexpr float kStripMinX = -(kWorldCount - 1) * 640.0f - 320.0f;
constexpr float kPageChangeDrag = 64;  // window points per unit of horizontal view scale
constexpr float kTapSlack = 20;        // the same

// Null when no scene runs or the running one is of another type, so callers test the result before
// using it.
CStageScene* RunningStageScene() { return dynamic_cast<CStageScene*>(GetRunningScene()); }

bool InLevelMode() {
    CStageScene* scene = RunningStageScene();
    return scene != nullptr && scene->GetSelectmode() == SELECT_MODE_LEVEL;
}

int SaveData(int slot) { return CSingleton<CDBManager>::GetSingleton()->GetSaveData(slot); }

// Slot of level 0. RefreshLevelButtons adds the level number to it, which relies on a difficulty's
// ratings lying in consecutive slots.
int RatingBase(enLevelDifficulty difficulty) { return GetStarRatingSlot(difficulty, 0); }

// Index of a difficulty in the toggle tables; -1 outside 1-3.
int DifficultyIndex(enLevelDifficulty difficulty) {
    for (int i = 0; i < 3; ++i)
        if (kToggleDifficulty[i] == difficulty) return i;
    return -1;
}

engine::MenuItemImage* Picture(const char* file) { return engine::MenuItemImage::create(file, ""); }

// A toggle that only shows pictures: disabled and without an action.
engine::MenuItemToggle* PictureToggle(const std::vector<engine::MenuItem*>& pictures, float x, float y,
                                      const engine::Vec2& anchor) {
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(pictures);
    toggle->setAnchorPoint(anchor);
    toggle->setPosition(x, y);
    toggle->setEnabled(false);
    return toggle;
}

// Adds frames up to the count or the first null, whichever comes first, so lists of different
// lengths can share one array size. The frames are anchored at their top-left corner.
CAnimationSprite* NewAnimationSprite(const char* const* frames, int count, const engine::Vec2& position) {
    auto* sprite = new CAnimationSprite();
    for (int i = 0; i < count && frames[i] != nullptr; ++i) sprite->AddSprite(frames[i], engine::Vec2(0, 1));
    sprite->setPosition(position);
    sprite->SetDisplayFrame(0);
    sprite->SetFrameDelay(kFrameDelay);
    return sprite;
}

}  // namespace

// The sprites are created with new and kept in this array, which is handed over here for release.
CStageUILayer::~CStageUILayer() { ReleaseAnimationSprites(m_pAnimationSprite); }

// The order matters: the menus come before the header sprites that reuse their tags, and
// AddBtnAnimationSprite needs the buttons made by AddLevelTag. The state calls follow once there
// is something to update.
void CStageUILayer::onEnter() {
    engine::Layer::onEnter();
    AddDefaultTag();
    AddStageTag();
    AddLevelTag();
    AddSideTag();
    AddAnimationSprite();
    AddBtnAnimationSprite();
    ChangeSelectMode();
    // ChangeSelectMode refreshes the difficulty in level mode alone. This call covers the world
    // map, whose hotspots and Hard toggle would otherwise keep their initial state.
    ChangeLevelDifficulty();
    // Coming back from a game reopens the page of the level last set: level 23 gives 23 / 10 =
    // page 2.
    if (CSingleton<CSceneManager>::GetSingleton()->GetPreSceneState() == SCENE_GAME)
        MoveTab(CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel() / kLevelsPerWorld);
    schedule(selector(&CStageUILayer::Update));
    const engine::Size view = CSingleton<CGameManager>::GetSingleton()->GetGameViewSize();
    // Moves the layer half a view left and down, so the tables can count from the lower left
    // corner of a view centred on the parent's origin.
    setPosition(-view.width / 2, -view.height / 2);
}

void CStageUILayer::onLeave() {
    unschedule(selector(&CStageUILayer::Update));
    engine::Layer::onLeave();
}

// ---------------------------------------------------------------------------
// Building

void CStageUILayer::AddDefaultTag() {
    std::vector<engine::MenuItem*> items;
    for (const DifficultyToggle& row : kDifficultyToggles) {
        engine::MenuItemToggle* toggle = engine::MenuItemToggle::create(
            {Picture(row.pictures[0]), Picture(row.pictures[1]), Picture(row.pictures[2])},
            MenuHandler(this, &CStageUILayer::btnDifficulty));
        // The size before push_back numbers the toggles 0, 1 and 2.
        toggle->setTag(static_cast<int>(items.size()));
        toggle->setAnchorPoint(engine::Vec2(0, 1));
        toggle->setPosition(row.x, row.y);
        items.push_back(toggle);
    }
    engine::MenuItemImage* back = engine::MenuItemImage::create(kBackPicture, kBackPicture, kBackPicture,
                                                                MenuHandler(this, &CStageUILayer::btnBack));
    back->setTag(kTagBackItem);
    back->setAnchorPoint(engine::Vec2(0, 1));
    back->setPosition(kBackX, kBackY);
    items.push_back(back);
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kTagDifficultyMenu, kTagDifficultyMenu);

    // A difficulty outside the table gives -1 and leaves the three toggles unchosen and enabled.
    const int chosen = DifficultyIndex(CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty());
    if (chosen >= 0) {
        auto* toggle = static_cast<engine::MenuItemToggle*>(items[chosen]);
        toggle->setSelectedIndex(1);
        // The chosen toggle is disabled so that a second tap can't step it to another picture;
        // btnDifficulty keeps the same rule.
        toggle->setEnabled(false);
    }
}

void CStageUILayer::AddStageTag() {
    std::vector<engine::MenuItem*> items;
    for (const Hotspot& row : kHotspots) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create("Images/ui_control_btn_a_1.png", "Images/ui_control_btn_a_2.png",
                                          MenuHandler(this, &CStageUILayer::btnStageSelect));
        item->setTag(static_cast<int>(items.size()));
        item->setAnchorPoint(engine::Vec2(0, 1));
        item->setPosition(row.x, row.y);
        // Zero opacity hides the picture but leaves the item itself visible, so showing and hiding
        // the menu remains the one switch for its use.
        item->setOpacity(0);
        item->setScale(kHotspotScale);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kTagWorldMenu, kTagWorldMenu);
}

void CStageUILayer::AddLevelTag() {
    std::vector<engine::MenuItem*> items;
    for (int page = 0; page < kPageCount; ++page) {
        engine::MenuItemToggle* picture = PictureToggle({Picture(kPagePictures[0]), Picture(kPagePictures[1])},
                                                        kPageWidth * static_cast<float>(page), 0, engine::Vec2(0, 0));
        // Tags 51-55 stay clear of the level tags 0-49, so a lookup by level can't return a page
        // picture.
        picture->setTag(kTagFirstPagePicture + page);
        items.push_back(picture);
    }
    for (int level = 0; level < kLevelCount; ++level) {
        // Level 23 becomes k = 3 on page 2: its picture number is 04 and its place x = 2 * 640 +
        // 417 = 1697, y = 460.
        const int k = level % kLevelsPerWorld, page = level / kLevelsPerWorld;
        char number[40];
        std::snprintf(number, sizeof number, "Ui/btn/ui_sc_btn_stg_%02d.png", k + 1);
        const float x = kPageWidth * static_cast<float>(page) + kButtonPlaces[k].x;
        engine::MenuItemToggle* button =
            PictureToggle({Picture(number), Picture(kLockPicture)}, x, kButtonPlaces[k].y, engine::Vec2(0, 1));
        // The tag is the level number, which GetLevelButton searches for. Index 0 shows the
        // numbered picture and index 1 the lock.
        button->setTag(level);
        items.push_back(button);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kTagLevelMenu, kTagLevelMenu);
}

void CStageUILayer::AddSideTag() {
    std::vector<engine::MenuItem*> items;
    for (const Arrow& row : kArrows) {
        engine::MenuItemToggle* arrow = PictureToggle({Picture(row.picture)}, row.x, row.y, engine::Vec2(0, 1));
        arrow->setTag(static_cast<int>(items.size()));
        items.push_back(arrow);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kTagArrowMenu, kTagArrowMenu);
}

void CStageUILayer::AddAnimationSprite() {
    int slot = 0;
    for (const HeaderSprite& row : kHeaderSprites) {
        CAnimationSprite* sprite = NewAnimationSprite(row.frames, 5, engine::Vec2(row.x, row.y));
        // The header shows selected frames instead of running through them; SetTabBar picks those
        // of the world name and the dots.
        sprite->SetPlay(false);
        m_pAnimationSprite[slot] = sprite;
        // These tags overlap the menu tags 0-3, so the sprites are reached through
        // m_pAnimationSprite rather than by tag.
        addChild(sprite, slot, slot);
        ++slot;
    }
    if (engine::LabelAtlas* score = engine::LabelAtlas::create("", "Ui/num/ui_game_num_sco.png", 18, 28, '-')) {
        // Anchored at its right edge, so a longer score grows to the left and stays aligned at x
        // 580.
        score->setAnchorPoint(engine::Vec2(1, 1));
        score->setPosition(580, 743);
        addChild(score, kTagPageScore, kTagPageScore);
    }
}

void CStageUILayer::AddBtnAnimationSprite() {
    static constexpr const char* kStarFrames[] = {"Ui/stage/ui_sc_img_star01.png", "Ui/stage/ui_sc_img_star02.png",
                                                  "Ui/stage/ui_sc_img_star03.png", "Ui/stage/ui_sc_img_star04.png",
                                                  "Ui/stage/ui_sc_img_star05.png", "Ui/stage/ui_sc_img_star06.png",
                                                  "Ui/stage/ui_sc_img_star07.png"};
    static constexpr const char* kOneKillFrames[] = {"Ui/stage/ui_sc_img_onekill.png"};
    for (int level = 0; level < kLevelCount; ++level) {
        engine::MenuItemToggle* button = GetLevelButton(level);
        // A level without a button leaves its two slots null, which is why the code reading the
        // slots tests them first.
        if (button == nullptr) continue;
        // Stars fill slots 10-59 and badges slots 60-109, so level 12 has its star in slot 22 and
        // its badge in slot 72. Together they end exactly at kSlotCount.
        const int star = kSlotFirstStar + level;
        m_pAnimationSprite[star] = NewAnimationSprite(kStarFrames, 7, engine::Vec2(kStarX, kStarY));
        // As a child of the button, the sprite moves with the strip while it is dragged and needs
        // no position updates of its own.
        button->addChild(m_pAnimationSprite[star], star, star);
        const int oneKill = kSlotFirstOneKill + level;
        m_pAnimationSprite[oneKill] = NewAnimationSprite(kOneKillFrames, 1, engine::Vec2(kOneKillX, kOneKillY));
        button->addChild(m_pAnimationSprite[oneKill], oneKill, oneKill);
    }
}

engine::Menu* CStageUILayer::GetMenu(int tag) const {
    // Header sprites share the tags 0-3, but the menus were added first.
    return dynamic_cast<engine::Menu*>(getChildByTag(tag));
}

// Returns null when the menu or the button is missing, so a loop over the levels can skip it.
engine::MenuItemToggle* CStageUILayer::GetLevelButton(int level) const {
    engine::Menu* menu = GetMenu(kTagLevelMenu);
    return menu != nullptr ? dynamic_cast<engine::MenuItemToggle*>(menu->getChildByTag(level)) : nullptr;
}

// ---------------------------------------------------------------------------
// Mode and difficulty

void CStageUILayer::ChangeSelectMode() {
    CStageScene* scene = RunningStageScene();
    if (scene == nullptr) return;
    const enSelectMode mode = scene->GetSelectmode();
    const bool world = mode == SELECT_MODE_WORLD;
    const bool level = mode == SELECT_MODE_LEVEL;
    auto show = [this](int tag, bool shown) {
        if (engine::Menu* menu = GetMenu(tag)) menu->setVisible(shown);
    };
    show(kTagDifficultyMenu, true);
    show(kTagWorldMenu, world);
    show(kTagLevelMenu, level);
    show(kTagArrowMenu, world || level);
    // This makes the badges visible along with everything else in level mode, whatever the ratings
    // are; the refresh at the end corrects that.
    for (CAnimationSprite* sprite : m_pAnimationSprite) {
        if (sprite != nullptr) sprite->setVisible(level);
    }
    if (engine::Node* score = getChildByTag(kTagPageScore)) score->setVisible(level);
    // The layer needs touches of its own for dragging and tapping on the level pages; on the map
    // the menus handle the input.
    setTouchEnabled(level);
    // Has to follow the loop over the sprites, because RefreshLevelButtons hides the badges of
    // levels that aren't rated 7.
    if (level) ChangeLevelDifficulty();
}

void CStageUILayer::ChangeLevelDifficulty() {
    const enLevelDifficulty difficulty = CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty();
    // A difficulty outside the table shows the locks and stars of easy, while RefreshHotspots
    // leaves the hotspots as they were.
    RefreshLevelButtons(DifficultyIndex(difficulty) >= 0 ? RatingBase(difficulty) : RatingBase(DIFFICULTY_EASY));
    RefreshHotspots(difficulty);
    RefreshHardToggle();
    UpdateScore();
}

void CStageUILayer::RefreshLevelButtons(int ratingBase) {
    if (GetMenu(kTagLevelMenu) == nullptr) return;
    for (int level = 0; level < kLevelCount; ++level) {
        engine::MenuItemToggle* button = GetLevelButton(level);
        if (button == nullptr) continue;
        const int rating = SaveData(ratingBase + level);
        // A level is open if it or the level before it has a rating, and level 0 is open
        // regardless. With ratings 3, 1, 0, 0 levels 0-2 are open and level 3 is locked. The rule
        // runs across worlds: level 10 looks at level 9.
        const bool locked = level > 0 && rating == 0 && SaveData(ratingBase + level - 1) == 0;
        button->setSelectedIndex(locked ? 1 : 0);
        const bool full = rating == kFullRating;
        if (CAnimationSprite* badge = m_pAnimationSprite[kSlotFirstOneKill + level]) badge->setVisible(full);
        // Seven frames serve the ratings 0-7: rating 7 takes frame 6, the same as rating 6, and
        // the badge tells the two apart.
        if (CAnimationSprite* star = m_pAnimationSprite[kSlotFirstStar + level])
            star->SetDisplayFrame(full ? kFullRating - 1 : rating);
    }
}

void CStageUILayer::RefreshHotspots(enLevelDifficulty difficulty) {
    engine::Menu* menu = GetMenu(kTagWorldMenu);
    const int index = DifficultyIndex(difficulty);
    if (menu == nullptr || index < 0) return;
    for (int tag = 0; tag < static_cast<int>(std::size(kHotspots)); ++tag) {
        auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag));
        if (item == nullptr) continue;
        const int level = kHotspots[tag].ratingLevel[index];
        // The one-coin hotspot on normal reads level 19, so it opens once that level has a normal
        // rating. The test for -1 comes first and keeps a negative level out of the slot
        // calculation.
        item->setEnabled(level < 0 || SaveData(GetStarRatingSlot(difficulty, level)) != 0);
    }
}

void CStageUILayer::RefreshHardToggle() {
    engine::Menu* menu = GetMenu(kTagDifficultyMenu);
    auto* hard = menu != nullptr ? dynamic_cast<engine::MenuItemToggle*>(menu->getChildByTag(kHardToggle)) : nullptr;
    if (hard == nullptr) return;
    // Hard opens with the easy ratings of the third or fourth world's boss.
    const bool available =
        SaveData(GetStarRatingSlot(DIFFICULTY_EASY, 39)) != 0 || SaveData(GetStarRatingSlot(DIFFICULTY_EASY, 29)) != 0;
    if (!available) {
        hard->setEnabled(false);
        // Index 2 is more than a picture: btnDifficulty tests it to leave a locked toggle
        // disabled.
        hard->setSelectedIndex(2);
    } else if (CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty() != DIFFICULTY_HARD) {
        hard->setEnabled(true);
    }
}

void CStageUILayer::UpdateScore() {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTagPageScore));
    if (label == nullptr) return;
    const enLevelDifficulty difficulty = CSingleton<CGameManager>::GetSingleton()->GetLeveLDifficulty();
    // A 32-bit sum that wraps rather than overflows.
    uint32_t sum = 0;
    // Adds the best scores of the ten levels on the current page; page 2 covers levels 20-29.
    for (int k = 0; k < kLevelsPerWorld; ++k)
        sum += static_cast<uint32_t>(SaveData(GetBestScoreSlot(difficulty, kLevelsPerWorld * m_nPage + k)));
    // The longest result, -2147483648, takes 11 characters and the terminator, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(sum));
    label->setString(text);
}

// ---------------------------------------------------------------------------
// Menu actions

void CStageUILayer::btnDifficulty(engine::Ref* sender) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) return;
    // A tag outside 0-2 counts as 0, which keeps the index into kToggleDifficulty in range and
    // selects easy.
    const int chosen = item->tag() >= 0 && item->tag() <= 2 ? item->tag() : 0;
    if (engine::Node* menu = item->parent()) {
        // Stops before tag 3, which is the back button in the same menu.
        for (int tag = 0; tag < 3; ++tag) {
            auto* toggle = dynamic_cast<engine::MenuItemToggle*>(menu->getChildByTag(tag));
            if (toggle == nullptr) continue;
            if (tag == chosen) {
                // The chosen toggle is only disabled here; its picture index stays as the toggle
                // itself holds it. The other unlocked toggles are set back to index 0.
                toggle->setEnabled(false);
            } else if (toggle->selectedIndex() != 2) {
                toggle->setEnabled(true);
                toggle->setSelectedIndex(0);
            }
        }
    }
    if (CStageScene* scene = RunningStageScene()) scene->ChangeLevelDifficulty(kToggleDifficulty[chosen]);
}

void CStageUILayer::btnBack(engine::Ref* /*sender*/) {
    CStageScene* scene = RunningStageScene();
    if (scene == nullptr) return;
    // Back goes one step at a time, from the level pages to the map and from the map to the menu
    // scene.
    switch (scene->GetSelectmode()) {
        // No sound is played here, since gotoMenuScene plays it when the fade calls it. The level
        // case has no such callback and plays its own.
        case SELECT_MODE_WORLD: scene->SetSceneFade(SCENE_FADE_OUT, &CStageUILayer::gotoMenuScene); break;
        case SELECT_MODE_LEVEL:
            CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
            scene->SetSelectMode(SELECT_MODE_WORLD);
            break;
        default: break;
    }
}

void CStageUILayer::btnStageSelect(engine::Ref* sender) {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    auto* item = dynamic_cast<engine::Node*>(sender);
    // The tag is used as a page number below, so senders outside the table's range are dropped
    // here.
    if (item == nullptr || item->tag() < 0 || item->tag() > kOneCoinHotspot) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    CStageScene* scene = RunningStageScene();
    if (item->tag() == kOneCoinHotspot) {
        // The stage selection's one-coin run takes no credit.
        game->SetGameMode(GAME_MODE_ONE_COIN);
        game->SetCurrentLevel(0);
        // Stores the difficulty in the save data before the game scene is requested, as
        // gotoLevelSelect does for a chosen level.
        CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, game->GetLeveLDifficulty());
        if (scene != nullptr) scene->SetSceneFade(SCENE_FADE_OUT, &CStageUILayer::gotoGameScene);
        return;
    }
    if (scene == nullptr) return;
    scene->SetSelectMode(SELECT_MODE_LEVEL);
    // Tags 0-4 equal the page numbers, so hotspot 2 opens page 2 with the strip at x = -1280.
    MoveTab(item->tag());
    game->SetGameMode(GAME_MODE_STAGE);
}

void CStageUILayer::btnLevelSelect(engine::Ref* sender) {
    if (auto* item = dynamic_cast<engine::Node*>(sender)) gotoLevelSelect(item->tag());
}

void CStageUILayer::btnGameStart(engine::Ref* /*sender*/) {
    if (CStageScene* scene = RunningStageScene()) scene->SetSceneFade(SCENE_FADE_OUT, &CStageUILayer::gotoGameScene);
}

void CStageUILayer::gotoLevelSelect(int level) {
    // Nothing is stored for a number that isn't a level, so the current level and the saved
    // difficulty stay as they were.
    if (!IsLevel(level)) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetCurrentLevel(level);
    CSingleton<CDBManager>::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, game->GetLeveLDifficulty());
    if (CStageScene* scene = RunningStageScene()) scene->SetSceneFade(SCENE_FADE_OUT, &CStageUILayer::gotoGameScene);
}

// Static, like gotoGameScene, so that its plain address can be passed to SetSceneFade without
// tying the callback to this layer.
void CStageUILayer::gotoMenuScene() {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU);
}

void CStageUILayer::gotoGameScene() {
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
    CSingleton<CSoundManager>::GetSingleton()->stopBGM(true);
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_GAME);
}

// ---------------------------------------------------------------------------
// Paging

void CStageUILayer::MoveTab(int page) {
    m_nPage = page;
    // EndDrag starts a snap even when it picks no new target. If the target kept an older page
    // here, the next short touch would slide the strip back to it.
    m_nTargetPage = page;
    SetTabBar(page);
    if (engine::Menu* strip = GetMenu(kTagLevelMenu)) strip->setPosition(-kPageWidth * static_cast<float>(page), 0);
}

void CStageUILayer::SetTabBar(int page) {
    // Set before UpdateScore runs, because the score is summed for m_nPage. The target page is
    // left alone, so a running snap keeps its goal.
    m_nPage = page;
    if (CAnimationSprite* name = m_pAnimationSprite[kSlotWorldName]) name->SetDisplayFrame(page);
    for (int dot = 0; dot < kPageCount; ++dot) {
        if (CAnimationSprite* sprite = m_pAnimationSprite[kSlotFirstPageDot + dot])
            sprite->SetDisplayFrame(dot == page ? 1 : 0);
    }
    UpdateScore();
}

engine::Vec2 CStageUILayer::TouchPoint(const engine::TouchSet& touches) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Size win = game->GetGameWinSize();
    const engine::Size view = game->GetGameViewSize();
    const engine::Vec2 scale = game->GetGameViewScale();
    engine::Vec2 p = touches.empty() ? engine::Vec2() : touches.front()->location();
    // A window taller than the design area letterboxes it: measure from its bottom edge.
    p.y -= (win.height - view.height * scale.y) / 2;
    return p;
}

void CStageUILayer::touchesBegan(const engine::TouchSet& touches) {
    if (!InLevelMode() || touches.empty()) return;
    m_ptTouch = TouchPoint(touches);
    m_fDragSum = 0;
    // Stops a running snap so the strip stays under the finger. Lifting the finger without a drag
    // sets the flag again, and the strip goes on to the same target.
    m_bSnap = false;
}

void CStageUILayer::touchesMoved(const engine::TouchSet& touches) {
    if (!InLevelMode() || touches.empty()) return;
    engine::Menu* strip = GetMenu(kTagLevelMenu);
    if (strip == nullptr) return;
    const engine::Vec2 p = TouchPoint(touches);
    const float dx = p.x - m_ptTouch.x;
    // A turn of the finger starts the sum again.
    if ((dx < 0 && m_fDragSum > 0) || (dx >= 0 && m_fDragSum < 0)) m_fDragSum = 0;
    m_fDragSum += dx;
    const float x = strip->position().x + dx;
    // Returning before m_ptTouch is updated pins the strip: it stays at the limit until the finger
    // comes back past the last stored point. The lower limit works the same way.
    if (x >= kStripMaxX) {
        strip->setPosition(kStripMaxX, 0);
        return;
    }
    if (x <= kStripMinX) {
        strip->setPosition(kStripMinX, 0);
        return;
    }
    // The tab bar switches once the strip reaches or passes a page's resting place.
    const int whole = static_cast<int>(x);
    // Both divisions cut toward zero. At x = -700, q is -1, the page 1 and the rest -60: from page
    // 0 the bar turns to page 1, but from page 2 it waits, as the strip hasn't come back to -640
    // yet. The limits above keep the result within 0-4.
    const int q = whole / static_cast<int>(kPageWidth);
    const int shown = -q;
    const int rest = whole - static_cast<int>(kPageWidth) * q;
    if (shown != m_nPage && !(m_nPage > shown && rest < 0)) {
        SetTabBar(shown);
        // The distance that already turned the page must not count again in EndDrag, or one drag
        // could turn two pages.
        m_fDragSum = 0;
    }
    strip->setPosition(x, strip->position().y);
    m_ptTouch = p;
}

void CStageUILayer::touchesEnded(const engine::TouchSet& /*touches*/) {
    // The ending touch isn't read: the tap is judged by m_ptTouch, the last point stored while the
    // finger was down.
    EndDrag();
    StartTappedLevel();
}

// A cancelled touch ends the drag, so the strip snaps, but it is no tap.
void CStageUILayer::touchesCancelled(const engine::TouchSet& /*touches*/) { EndDrag(); }

void CStageUILayer::EndDrag() {
    const engine::Vec2 scale = CSingleton<CGameManager>::GetSingleton()->GetGameViewScale();
    m_bSnap = true;
    // Dragging right brings in the page before. At scale 1 a sum of 70 on page 2 targets page 1,
    // while -70 on page 4 stays at 4. Sums within 64 either way keep the former target, and the
    // strip returns there.
    if (m_fDragSum > kPageChangeDrag * scale.x) {
        m_nTargetPage = m_nPage - 1 < 0 ? 0 : m_nPage - 1;
    } else if (m_fDragSum < -kPageChangeDrag * scale.x) {
        m_nTargetPage = m_nPage + 1 > kPageCount - 1 ? kPageCount - 1 : m_nPage + 1;
    }
}

void CStageUILayer::StartTappedLevel() {
    engine::Menu* strip = GetMenu(kTagLevelMenu);
    if (strip == nullptr) return;
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Vec2 scale = game->GetGameViewScale();
    // Distance from the page's resting place. On page 2 that is -1280, so a strip at -1270 is 10
    // off and still counts as a tap at scale 1; beyond 20 the touch was a drag.
    const float off = strip->position().x + kPageWidth * static_cast<float>(m_nPage);
    if (off < -kTapSlack * scale.x || off > kTapSlack * scale.x) return;
    // Shifts the touch by one window width per page to match the buttons' places on the whole
    // strip. In a window 1280 wide at scale 2, x = 150 on page 1 becomes 1430, just right of the
    // first button's left edge at (640 + 65) * 2 = 1410.
    const engine::Vec2 p(m_ptTouch.x + game->GetGameWinSize().width * static_cast<float>(m_nPage), m_ptTouch.y);
    for (int level = 0; level < kLevelCount; ++level) {
        engine::MenuItemToggle* button = GetLevelButton(level);
        // Index 1 is the lock picture, so locked levels can't be started.
        if (button == nullptr || button->selectedIndex() != 0) continue;
        const float left = button->position().x * scale.x;
        const float top = button->position().y * scale.y;
        const float right = left + button->contentSize().width * scale.x;
        // The buttons are anchored at their top-left corner and y grows upward, so the height is
        // subtracted.
        const float bottom = top - button->contentSize().height * scale.y;
        if (left <= p.x && p.x <= right && bottom <= p.y && p.y <= top) {
            CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON);
            gotoLevelSelect(level);
        }
    }
}

void CStageUILayer::Update(float dt) {
    // Does nothing while a finger holds the strip, since touchesBegan clears the flag.
    if (!InLevelMode() || !m_bSnap) return;
    engine::Menu* strip = GetMenu(kTagLevelMenu);
    if (strip == nullptr) return;
    float x = strip->position().x;
    const float goal = -kPageWidth * static_cast<float>(m_nTargetPage);
    if (goal > x) {
        // At 1200 points a second a frame of 0.05 s moves the strip 60 points. The clamp that
        // follows keeps a long frame from overshooting the page.
        x += m_fSnapSpeed * dt;
        if (x >= goal) x = goal;
    } else {
        x -= m_fSnapSpeed * dt;
        if (x <= goal) x = goal;
    }
    // Comparing floats for equality works here because the clamps assign the goal itself on
    // arrival. A strip that starts on its goal takes the else branch and is clamped at once.
    if (x == goal) {
        m_bSnap = false;
        SetTabBar(m_nTargetPage);
    }
    strip->setPosition(x, 0);
}
