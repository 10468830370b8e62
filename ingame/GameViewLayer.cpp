/*
 * Runs the play field: its heads-up pictures, banners, result panel, ending and game-over
 * sequence, and the clipping that keeps drawing inside the square. Pictures are built once from a
 * table and kept in an array indexed by tag, so most methods just look up a tag and change its
 * visibility, frame or position. Init resets the run and puts up the black cover, LayerStart adds
 * the number fonts, and StageStart loads the map and lifts the cover. The per-frame Update
 * advances the sprites, chains the two game-over animations into the menu scene and handles the
 * letter bonus.
 */
#include "ingame/GameViewLayer.h"

#include "core/AnimationSprite.h"
#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/FontManager.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/DrawPrimitives.h"
#include "engine/Layer.h"
#include "engine/Render.h"
#include "engine/Texture.h"
#include "ingame/CounterLayer.h"
#include "ingame/GameUILayer.h"
#include "map/MapManager.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace {

// Unlisted frame slots are null and are skipped when the sprite is built; 13 is the longest
// animation in the table. A loopMax of -1 means that the sprite's own loop setting is left
// untouched.
struct PictureRow {
    int tag;
    const char* frames[13];
    engine::Vec2 anchor;
    engine::Vec2 position;
    int z;
    bool shown;
    int loopMax;
};

// The tag is the array index, so it must be unique and below TAG_GAME_SPRITE_COUNT; the order of
// the rows does not affect lookups. From the heads-up pictures on, the tag is also the z order, so
// a higher tag draws over a lower one. The ending pictures sit at -1, beneath them.
const PictureRow kPictures[] = {
    {TAG_ENDING_BG, {"Ui/game/stg21_bg.png"}, {0, 1}, {0, 672}, -1, false, -1},
    {TAG_ENDING_MEDAL, {"Ui/game/stg21_medal.png"}, {0, 1}, {178, 215}, -1, false, -1},
    {TAG_ENDING_SUN, {"Ui/game/stg21_sun.png"}, {0, 1}, {178, 215}, -1, false, -1},
    {TAG_ENDING_PICTURE, {"Ui/game/stg21_img.png"}, {0, 1}, {0, 218}, -1, false, -1},
    {TAG_ENDING_THANKS, {"Ui/game/stg21_thank.png"}, {0.5f, 0.5f}, {336, 336}, -1, false, -1},
    {TAG_HUD_1P, {"Ui/ui_game_1p.png"}, {0, 1}, {5, 657}, TAG_HUD_1P, true, -1},
    {TAG_HUD_LIFE, {"Ui/ui_game_cha.png"}, {0, 1}, {65, 667}, TAG_HUD_LIFE, true, -1},
    {TAG_HUD_LETTER_S, {"Ui/ui_game_def_s.png", "Ui/ui_game_bl_s.png"}, {0, 0}, {0, 0}, TAG_HUD_LETTER_S, false, -1},
    {TAG_HUD_LETTER_N, {"Ui/ui_game_def_n.png", "Ui/ui_game_bl_n.png"}, {0, 0}, {48, 0}, TAG_HUD_LETTER_N, false, -1},
    {TAG_HUD_LETTER_O, {"Ui/ui_game_def_o.png", "Ui/ui_game_bl_o.png"}, {0, 0}, {96, 0}, TAG_HUD_LETTER_O, false, -1},
    {TAG_HUD_LETTER_W, {"Ui/ui_game_def_w.png", "Ui/ui_game_bl_w.png"}, {0, 0}, {144, 0}, TAG_HUD_LETTER_W, false, -1},
    {TAG_CLEAR_BG, {"Ui/ui_game_clear_bg.png"}, {0, 1}, {191, 426}, TAG_CLEAR_BG, false, -1},
    {TAG_CLEAR_ALL, {"Ui/ui_game_clear_all.png"}, {0.5f, 1}, {216, 426}, TAG_CLEAR_ALL, false, -1},
    {TAG_CLEAR_STAR_1,
     {"Ui/ui_game_clear_star_01.png", "Ui/ui_game_clear_star_02.png", "Ui/ui_game_clear_star_03.png"},
     {0, 1},
     {275, 315},
     TAG_CLEAR_STAR_1,
     false,
     -1},
    {TAG_CLEAR_STAR_2,
     {"Ui/ui_game_clear_star_01.png", "Ui/ui_game_clear_star_02.png", "Ui/ui_game_clear_star_03.png"},
     {0, 1},
     {323, 315},
     TAG_CLEAR_STAR_2,
     false,
     -1},
    {TAG_CLEAR_STAR_3,
     {"Ui/ui_game_clear_star_01.png", "Ui/ui_game_clear_star_02.png", "Ui/ui_game_clear_star_03.png"},
     {0, 1},
     {371, 315},
     TAG_CLEAR_STAR_3,
     false,
     -1},
    {TAG_BANNER_START, {"Ui/ui_game_start.png"}, {0, 1}, {252, 389}, TAG_BANNER_START, false, -1},
    {TAG_BANNER_CON, {"Ui/ui_game_con.png"}, {0, 1}, {140, 452}, TAG_BANNER_CON, false, -1},
    {TAG_BANNER_LET, {"Ui/ui_game_let.png"}, {0, 1}, {234, 384}, TAG_BANNER_LET, false, -1},
    {TAG_BANNER_WORLD,
     {"Ui/ui_game_stg2.png", "Ui/ui_game_stg3.png", "Ui/ui_game_stg4.png", "Ui/ui_game_final.png"},
     {0, 1},
     {214, 319},
     TAG_BANNER_WORLD,
     false,
     -1},
    {TAG_GAME_OVER_1,
     {"Ui/ui_gameover01_01.png", "Ui/ui_gameover01_02.png", "Ui/ui_gameover01_03.png", "Ui/ui_gameover01_04.png",
      "Ui/ui_gameover01_05.png", "Ui/ui_gameover01_06.png", "Ui/ui_gameover01_07.png", "Ui/ui_gameover01_08.png",
      "Ui/ui_gameover01_09.png", "Ui/ui_gameover01_10.png", "Ui/ui_gameover01_11.png", "Ui/ui_gameover01_12.png",
      "Ui/ui_gameover01_13.png"},
     {0.5f, 0},
     {336, 350},
     TAG_GAME_OVER_1,
     false,
     1},
    {TAG_GAME_OVER_2,
     {"Ui/ui_gameover02_01.png", "Ui/ui_gameover02_02.png"},
     {0.5f, 0},
     {336, 250},
     TAG_GAME_OVER_2,
     false,
     5},
};

// The pictures StageStart takes down together, whether the opening or ShowEyeCatch put them up.
constexpr int kBanners[] = {TAG_BANNER_START, TAG_BANNER_CON, TAG_BANNER_LET, TAG_BANNER_WORLD};

}  // namespace

CGameViewLayer::CGameViewLayer() = default;

// The array holds the references created by new in AddAnimationSprite, apart from the layer's hold
// on its children, so they are given up here.
CGameViewLayer::~CGameViewLayer() { ReleaseAnimationSprites(m_pAnimationSprite); }

// An out-of-range tag and an empty slot both give null, so callers need a single test.
CAnimationSprite* CGameViewLayer::GetAnimationSprite(int tag) const {
    return tag >= 0 && tag < TAG_GAME_SPRITE_COUNT ? m_pAnimationSprite[tag] : nullptr;
}

// Sets the opacity of five ending pictures but makes just the background and the main picture
// visible. The medal and sun appear through SetSunPostion and the thanks through DrawGameEnd,
// already carrying the opacity set here.
void CGameViewLayer::SetOpacity(uint8_t opacity) {
    for (int tag : {TAG_ENDING_BG, TAG_ENDING_MEDAL, TAG_ENDING_SUN, TAG_ENDING_PICTURE, TAG_ENDING_THANKS}) {
        CAnimationSprite* picture = GetAnimationSprite(tag);
        if (picture == nullptr) continue;
        if (tag == TAG_ENDING_BG || tag == TAG_ENDING_PICTURE) picture->setVisible(true);
        picture->SetOpacity(opacity);
    }
}

// A missing sun gives the default point, which a caller cannot tell from a sun standing there.
engine::Vec2 CGameViewLayer::GetSunPostion() const {
    const CAnimationSprite* sun = GetAnimationSprite(TAG_ENDING_SUN);
    return sun ? sun->position() : engine::Vec2();
}

// Moves the medal with the sun and shows both, so the two stay on one point; GetSunPostion can
// therefore read the sun alone.
void CGameViewLayer::SetSunPostion(const engine::Vec2& point) {
    for (int tag : {TAG_ENDING_MEDAL, TAG_ENDING_SUN}) {
        if (CAnimationSprite* picture = GetAnimationSprite(tag)) {
            picture->setVisible(true);
            picture->setPosition(point);
        }
    }
}

// Leaves the medal's opacity as it was, so the sun can fade separately while they share a
// position.
void CGameViewLayer::SetSunOpacity(uint8_t opacity) {
    if (CAnimationSprite* sun = GetAnimationSprite(TAG_ENDING_SUN)) sun->SetOpacity(opacity);
}

void CGameViewLayer::DrawGameEnd() {
    if (CAnimationSprite* thanks = GetAnimationSprite(TAG_ENDING_THANKS)) thanks->setVisible(true);
}

void CGameViewLayer::onEnter() {
    schedule(selector(&CGameViewLayer::Update));
    engine::Layer::onEnter();
}

// The managers are singletons that outlive this layer, so what the play field put in them is
// cleared here or the next scene would find it. Maps go before their textures, and the resource
// manager is emptied last, after maps, fonts and objects.
void CGameViewLayer::onLeave() {
    unschedule(selector(&CGameViewLayer::Update));
    engine::Layer::onLeave();
    CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
    maps->RemoveAllMap();
    maps->RemoveAllMapTexture();
    CFontManager* fonts = CSingleton<CFontManager>::GetSingleton();
    fonts->RemoveAllFont();
    fonts->RemoveAllFont2();
    CSingleton<CObjectManager>::GetSingleton()->RemoveAllObject(REMOVE_ALL);
    CSingleton<CResourceManager>::GetSingleton()->RemoveResource();
}

// Each call resets the score, lives, carried abilities and items for a fresh run. The pictures and
// the black cover are created on the first call alone.
void CGameViewLayer::Init() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->ScoreReset();
    game->SetPlayerLife(2);
    sCharacterData& carry = CSingleton<CDBManager>::GetSingleton()->m_sCarryData;
    carry.bPower = false;
    carry.bRange = false;
    carry.bSpeed = false;
    for (int item = 0; item < CGameManager::kItemCount; ++item) game->SetItem(static_cast<enItemType>(item), false);
    for (int power = 0; power < CGameManager::kPowerItemCount; ++power) game->SetPowerItem(power, false);

    // Without this guard a second call would overwrite the sprite array and add a second set of
    // children.
    if (m_bInitSprite) return;
    m_bInitSprite = true;
    AddAnimationSprite();
    m_pBlackLayer = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 255), kFieldSize, kFieldSize);
    m_pBlackLayer->setAnchorPoint(engine::Vec2(0, 0));
    m_pBlackLayer->setPosition(0, 0);
    // The cover's tag is also its z order. It starts visible and hides the field until StageStart.
    addChild(m_pBlackLayer, TAG_BLACK_COVER, TAG_BLACK_COVER);
    if (CAnimationSprite* start = m_pAnimationSprite[TAG_BANNER_START]) start->setVisible(true);
    rotionView();
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_START_PLAY);
}

// Each sprite begins still, on frame 0, and moves once SetPlay(true) is called on it. Both the
// array and the layer refer to the sprite afterwards.
void CGameViewLayer::AddAnimationSprite() {
    for (const PictureRow& row : kPictures) {
        auto* sprite = new CAnimationSprite();
        m_pAnimationSprite[row.tag] = sprite;
        for (const char* frame : row.frames) {
            if (frame != nullptr) sprite->AddSprite(frame, row.anchor);
        }
        sprite->SetDisplayFrame(0);
        sprite->SetFrameDelay(0.1f);
        sprite->SetPlay(false);
        sprite->setVisible(row.shown);
        // The first game-over picture gets one loop of its 13 frames and the second five loops of
        // its 2. The limits matter because Update waits for each animation's event before it goes
        // on.
        if (row.loopMax != -1) sprite->SetLoopMax(row.loopMax);
        sprite->setPosition(row.position);
        addChild(sprite, row.z, row.tag);
    }
}

// The fonts are added before their visibility or value is set. The life count is read from the
// game manager, so Init must have set it by then; the result and stage numbers stay hidden until
// asked for.
void CGameViewLayer::LayerStart() {
    CFontManager* fonts = CSingleton<CFontManager>::GetSingleton();
    fonts->AddFont(engine::Vec2(313, 656), FONT_SCORE);
    fonts->AddFont(engine::Vec2(344, 349), FONT_RESULT);
    fonts->AddFont(engine::Vec2(336, 336), FONT_STAGE);
    fonts->AddFont(engine::Vec2(113, 657), FONT_LIFE);
    fonts->SetFontVisible(false, FONT_RESULT);
    fonts->SetFontVisible(false, FONT_STAGE);
    fonts->updateFont(CSingleton<CGameManager>::GetSingleton()->GetPlayerLife(), FONT_LIFE);
}

// The map for the current level is added before the maps are started, and the clear flag is reset
// before maps and objects start. The cover and banners come off at the end, when the stage is in
// place.
void CGameViewLayer::StageStart() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) {
        // Runs at every stage start; the bar itself decides whether the help is still due.
        if (auto* ui = dynamic_cast<CGameUILayer*>(scene->GetUILayer())) ui->CheckControlHelp();
    }
    CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
    maps->AddMap(game->GetCurrentLevel());
    game->SetStateClear(false);
    maps->Start();
    CSingleton<CObjectManager>::GetSingleton()->Start();
    if (m_pBlackLayer != nullptr) m_pBlackLayer->setVisible(false);
    for (int tag : kBanners) {
        if (CAnimationSprite* banner = m_pAnimationSprite[tag]) banner->setVisible(false);
    }
}

// A tag without a picture is ignored, so callers need no test of their own.
void CGameViewLayer::ShowPicture(int tag, bool shown) {
    if (CAnimationSprite* picture = GetAnimationSprite(tag)) picture->setVisible(shown);
}

void CGameViewLayer::ShowEyeCatch(int level) {
    if (m_pBlackLayer != nullptr) m_pBlackLayer->setVisible(true);
    showBannerAD();
    for (int tag : {TAG_BANNER_CON, TAG_BANNER_LET, TAG_BANNER_WORLD}) ShowPicture(tag, true);
    // The banner of the world still to come (the last one past level 39); other levels keep theirs.
    CAnimationSprite* banner = GetAnimationSprite(TAG_BANNER_WORLD);
    // World numbers count from 1 and frames from 0: world 1 gives frame 0, and the four frames
    // cover worlds 1 to 4.
    if (banner != nullptr && IsBossLevel(level)) banner->SetDisplayFrame(GetLevelWorld(level) - 1);
    // Textures and resources are dropped before the load flag is cleared below, so the next load
    // starts from empty stores.
    engine::TextureCache::shared().removeAllTextures();
    CSingleton<CResourceManager>::GetSingleton()->RemoveResource();
    // The scene's next resource step loads the next level and starts it.
    if (auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene())) scene->SetLoadResource(false);
}

// The rating comes in half stars, 0 to 6 for three stars. A value of 3 splits into one full and
// one half, and the stars show frames 2, 1 and 0; a value of 6 gives three full ones.
void CGameViewLayer::ShowResult(int score, int halfStars, bool oneKill) {
    ShowPicture(TAG_CLEAR_BG, true);
    ShowPicture(TAG_CLEAR_ALL, oneKill);
    int full = halfStars / 2;
    int half = halfStars % 2;
    for (int tag : {TAG_CLEAR_STAR_1, TAG_CLEAR_STAR_2, TAG_CLEAR_STAR_3}) {
        CAnimationSprite* star = GetAnimationSprite(tag);
        if (star != nullptr) {
            star->setVisible(true);
            star->SetDisplayFrame(full > 0 ? 2 : half > 0 ? 1 : 0);
        }
        // The half is used up by the first star after the full ones, so at most one star shows it.
        // The count of full stars may drop below 0, which the tests treat like 0.
        if (full <= 0 && half > 0) --half;
        --full;
    }
    CFontManager* fonts = CSingleton<CFontManager>::GetSingleton();
    fonts->updateFont(score, FONT_RESULT);
    fonts->SetFontVisible(true, FONT_RESULT);
}

void CGameViewLayer::JoyStickController(engine::Vec2 stick) {
    // Kept for the life of the program, as the stick's callers expect.
    static engine::Vec2 s_direction;
    static engine::Vec2 s_applied;
    CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer();
    if (stick.x != 0.0f && stick.y != 0.0f && player != nullptr) {
        s_direction.x = stick.x > 0.0f ? 1.0f : -1.0f;
        // Act_Move is called when the horizontal sign differs from the last one applied. The first
        // push right compares 1 with 0 and calls it, further pushes right compare 1 with 1 and
        // skip it, and a push left calls it again.
        if (s_direction.x != s_applied.x) {
            player->Act_Move();
            s_applied = s_direction;
        }
        player->SetMove(true);
        player->SetDirectionState(stick.x < 0.0f ? DIRECTION_LEFT : DIRECTION_RIGHT);
        // With the stick's y below 50 the shown sprite is also shifted one point sideways on each
        // call, in the direction of the push.
        if (stick.y < 50.0f) {
            if (engine::Node* shown = player->GetDefaultSprite())
                shown->setPosition(shown->position().x + s_direction.x, shown->position().y);
        }
        return;
    }
    s_direction = engine::Vec2();
    if (player == nullptr) return;
    player->SetMove(false);
    // The idle action waits for GetCollBottom, so a player without contact below keeps its present
    // action when the stick is let go.
    if (!player->GetMove() && player->GetCollBottom()) player->Act_Idle();
}

// Undoes ShowResult: the same five pictures and the result number. EndCount also calls it, so the
// panel cannot stay up behind the game-over pictures.
void CGameViewLayer::CloseResult() {
    for (int tag : {TAG_CLEAR_ALL, TAG_CLEAR_STAR_1, TAG_CLEAR_STAR_2, TAG_CLEAR_STAR_3, TAG_CLEAR_BG}) {
        if (CAnimationSprite* picture = m_pAnimationSprite[tag]) picture->setVisible(false);
    }
    CSingleton<CFontManager>::GetSingleton()->SetFontVisible(false, FONT_RESULT);
}

// Fits the square field to the window. Positions are relative to the window centre, where the
// scene is placed below, and name the unscaled square's lower left corner; scaling then happens
// about the anchor.
void CGameViewLayer::rotionView() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    const engine::Size win = game->GetGameWinSize();
    const engine::Vec2 scale = game->GetGameViewScale();
    const engine::Size view = game->GetGameViewSize();
    setContentSize(engine::Size(kFieldSize, kFieldSize));
    const enScreenOrientation orientation = game->GetGameDeviceOrientation();
    if (orientation == ORIENTATION_PORTRAIT || orientation == ORIENTATION_PORTRAIT_UPSIDE_DOWN) {
        // Full width, 48 design points below the top of the design area, which is centred
        // vertically on windows taller than 2:3.
        const float surplus = game->GetGameDeviceViewRatio() > 1.5f ? win.height - view.height * scale.y : 0.0f;
        // Scaling about the top left corner keeps the upper and left edges fixed, so the offset
        // below sets the top edge directly. If the design area covers 600 of a window 800 high,
        // the surplus is 200 and the field moves down a further 100.
        setAnchorPoint(engine::Vec2(0, 1));
        setScale(win.width / kFieldSize);
        setPosition(-win.width / 2, win.height - kFieldSize - win.height / 2 - 48.0f * scale.y - surplus / 2);
    } else {
        // The window size cancels out of the position, leaving minus half the field on each axis.
        // The square's centre thus lies on the window's centre and stays there when scaled about
        // the middle to the full height.
        setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        setScale(win.height / kFieldSize);
        setPosition(-win.width / 2 + (win.width - kFieldSize) / 2, -win.height / 2 + (win.height - kFieldSize) / 2);
    }
    if (engine::Scene* scene = GetRunningScene()) scene->setPosition(win.width / 2, win.height / 2);
    // Taken after anchor, scale and position are set, since visit clips to this box. A later
    // change of any of them needs another rotionView call.
    m_rtClip = boundingBox();
    m_szWin = win;
}

void CGameViewLayer::visit(engine::RenderContext& ctx) {
    // The play field's rectangle in window points: the stored one lies in the scene, whose
    // origin is the window's centre.
    const engine::Vec2 origin(m_rtClip.origin.x + m_szWin.width / 2, m_rtClip.origin.y + m_szWin.height / 2);
    // Children outside the square are cut off from here on. In a window 400 wide, a stored left
    // edge of -200 becomes 0 in window points.
    engine::enableScissor(engine::Rect(origin.x, origin.y, m_rtClip.size.width, m_rtClip.size.height));
    CBasicViewLayer::visit(ctx);
    if (CSingleton<CGameManager>::GetSingleton()->GetDebug()) {
        // The outlines are drawn in window points from the play field's origin.
        ctx.pushTransform(ctx.current().inverse());
        // The inverse pushed above cancels the current transform, so the outlines are not scaled
        // or moved a second time. They are still cut by the scissor.
        CSingleton<CObjectManager>::GetSingleton()->DebugDraw(origin, engine::Vec2());
        CSingleton<CMapManager>::GetSingleton()->DebugDraw(origin);
        ctx.popTransform();
    }
    // Without this, whatever is drawn after the play field would be clipped to it as well.
    engine::disableScissor();
}

// The countdown is offered from 2 coins up; with 0 or 1 the run goes straight to its end.
void CGameViewLayer::StartGameOver() {
    CCoinManager* coins = CSingleton<CCoinManager>::GetSingleton();
    if (coins->getCoin() <= 1) {
        EndCount();
        return;
    }
    coins->setCurrentStage(CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel());
    auto* counter = new CCounterLayer();
    counter->init();
    counter->setScale(1.0f);
    addChild(counter, 0);
    // The layer keeps the counter as its child after addChild, so the reference from new is given
    // up and the counter goes when it is removed.
    counter->release();
}

void CGameViewLayer::EndCount() {
    CSingleton<CCoinManager>::GetSingleton()->setCurrentStage(
        CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel());
    CAnimationSprite* gameOver = m_pAnimationSprite[TAG_GAME_OVER_1];
    // A call made while the animation is already playing returns here, so the sound and the
    // sequence are not restarted. The stage has been recorded by then in either case.
    if (gameOver == nullptr || gameOver->GetPlay()) return;
    CloseResult();
    CSoundManager* sound = CSingleton<CSoundManager>::GetSingleton();
    sound->stopBGM(true);
    sound->playEffectType(FX_GAMEOVER_A);
    if (m_pBlackLayer != nullptr) m_pBlackLayer->setVisible(true);
    gameOver->setVisible(true);
    // Starts the chain that Update follows: first picture, second picture, menu scene.
    gameOver->SetPlay(true);
    // The next scene's fade switches touches on again.
    GetDirector()->touchDispatcher().setDispatchEvents(false);
}

void CGameViewLayer::Update(float dt) {
    // The table is indexed by tag; only the play field's own tags hold pictures.
    for (int tag = TAG_ENDING_BG; tag < TAG_GAME_SPRITE_COUNT; ++tag) {
        if (CAnimationSprite* entry = m_pAnimationSprite[tag]) entry->process(dt);
    }
    CAnimationSprite* first = m_pAnimationSprite[TAG_GAME_OVER_1];
    CAnimationSprite* second = m_pAnimationSprite[TAG_GAME_OVER_2];
    // The second picture starts when the first reports its animation event. The GetPlay test keeps
    // the sound and the start from repeating on the following frames.
    if (first != nullptr && second != nullptr && first->GetAnmationEvent() && !second->GetPlay()) {
        CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_GAMEOVER_B);
        second->setVisible(true);
        second->SetPlay(true);
    }
    if (second != nullptr && second->GetAnmationEvent())
        CSingleton<CSceneManager>::GetSingleton()->CreateScene(SCENE_MENU);
    LetterBonusProcess(dt);
}

// Has two states, told apart by the bonus flag: while it is clear the letter pictures mirror what
// was collected, and while it is set the time runs until the letters are taken back.
void CGameViewLayer::LetterBonusProcess(float dt) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    if (game->GetSnowBounsEvent()) {
        m_fBonusTime += dt;
        if (m_fBonusTime < kBonusTime) return;
        for (int letter = ALPHABET_S; letter <= ALPHABET_W; ++letter) {
            game->SetSnowAlphabet(static_cast<enAlphabet>(letter), false);
            // Letter values are added to the first letter's tag, so the enum must start at 0 and
            // keep the order of the four picture tags. The pictures are not hidden here; the next
            // call does that, since the letters no longer count as collected.
            if (CAnimationSprite* picture = GetAnimationSprite(TAG_HUD_LETTER_S + letter)) {
                picture->SetPlay(false);
                picture->SetDisplayFrame(0);
            }
        }
        game->SetSnowBounsEvent(false);
        return;
    }
    bool all = true;
    for (int letter = ALPHABET_S; letter <= ALPHABET_W; ++letter) {
        const bool collected = game->GetSnowAlphabet(static_cast<enAlphabet>(letter));
        ShowPicture(TAG_HUD_LETTER_S + letter, collected);
        all = all && collected;
    }
    if (!all) return;
    // All four letters: one more life, while the letters blink and the game waits.
    game->SetSnowBounsEvent(true);
    game->AddPlayerLife(1);
    CSingleton<CFontManager>::GetSingleton()->updateFont(game->GetPlayerLife(), FONT_LIFE);
    CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BONUS);
    m_fBonusTime = 0.0f;
    for (int letter = ALPHABET_S; letter <= ALPHABET_W; ++letter) {
        // Each letter has two frames, so playing it alternates them until the bonus time is over
        // and frame 0 is restored.
        if (CAnimationSprite* picture = GetAnimationSprite(TAG_HUD_LETTER_S + letter)) picture->SetPlay(true);
    }
}
