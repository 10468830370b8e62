#pragma once

#include <cstdint>

#include "core/BasicViewLayer.h"
#include "core/EndingView.h"
#include "engine/Geometry.h"

class CAnimationSprite;

namespace engine {
class ColorLayer;
}

// Tags of the play field's pictures: the index into the animation table, the child tag and,
// from 3005 on, the z-order. 3011 is the black cover.
enum enGameSpriteTag : int32_t {
    TAG_ENDING_BG = 3000,
    TAG_ENDING_MEDAL = 3001,
    TAG_ENDING_SUN = 3002,
    TAG_ENDING_PICTURE = 3003,
    TAG_ENDING_THANKS = 3004,
    TAG_HUD_1P = 3005,
    TAG_HUD_LIFE = 3006,
    TAG_HUD_LETTER_S = 3007,
    TAG_HUD_LETTER_N = 3008,
    TAG_HUD_LETTER_O = 3009,
    TAG_HUD_LETTER_W = 3010,
    TAG_BLACK_COVER = 3011,
    TAG_CLEAR_BG = 3012,
    TAG_CLEAR_ALL = 3013,
    TAG_CLEAR_STAR_1 = 3014,
    TAG_CLEAR_STAR_2 = 3015,
    TAG_CLEAR_STAR_3 = 3016,
    TAG_BANNER_START = 3018,
    TAG_BANNER_CON = 3019,
    TAG_BANNER_LET = 3020,
    TAG_BANNER_WORLD = 3021,
    TAG_GAME_OVER_1 = 3022,
    TAG_GAME_OVER_2 = 3023,
    TAG_GAME_SPRITE_COUNT = 3024,
};

// The 672x672 play field of the game scene: parent of the maps, the object batches and the
// number labels, with its own pictures, the black cover and the game-over sequence.
class CGameViewLayer : public CBasicViewLayer, public CEndingView {
public:
    static constexpr float kFieldSize = 672.0f;
    static constexpr float kBonusTime = 1.0f;

    CGameViewLayer();
    ~CGameViewLayer() override;

    void onEnter() override;
    void onLeave() override;
    // Clipped to the play field; with the game's debug flag the collision outlines of the
    // objects and the map are drawn over it.
    void visit(engine::RenderContext& ctx) override;

    // Starts a new run state; the pictures and the cover are built once per layer.
    void Init() override;
    void LayerStart() override;
    // Between worlds: the cover and the banner of the next world while the next level loads.
    void ShowEyeCatch(int level) override;
    // The stage-clear panel: score, one-kill badge and three stars from the half-star rating.
    void ShowResult(int score, int halfStars, bool oneKill) override;
    void CloseResult() override;
    // Walks the player by a stick offset; no control calls it.
    void JoyStickController(engine::Vec2 stick) override;
    void rotionView() override;

    void AddAnimationSprite();
    // Starts the current level once its resources are loaded.
    void StageStart();
    // The first game over of a game scene: the continue countdown when a credit is left.
    void StartGameOver();
    // The final game over: the game-over animations, then the title.
    void EndCount();
    void Update(float dt);

    CAnimationSprite* GetAnimationSprite(int tag) const;
    const engine::Rect& GetClipRect() const { return m_rtClip; }

    // The last stage's ending pictures; each does nothing for a picture that is missing.
    void SetOpacity(uint8_t opacity) override;
    engine::Vec2 GetSunPostion() const override;
    void SetSunPostion(const engine::Vec2& point) override;
    void SetSunOpacity(uint8_t opacity) override;
    void DrawGameEnd() override;

private:
    float m_fBonusTime = 0.0f;
    engine::ColorLayer* m_pBlackLayer = nullptr;  // held by the child list
    CAnimationSprite* m_pAnimationSprite[TAG_GAME_SPRITE_COUNT] = {};
    bool m_bInitSprite = false;
    engine::Rect m_rtClip;
    engine::Size m_szWin;

    // The letter bonus: running, or the letters shown by their flags.
    void LetterBonusProcess(float dt);
    void ShowPicture(int tag, bool shown);
};
