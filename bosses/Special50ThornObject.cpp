/*
 * Runs the ceiling through a wait, flashes, a creep and, once the object manager reports the
 * ending, a rise. The flash count links the two step methods: SpecialProcess fills it when the
 * wait ends and holds the creep until HitVisibleSprite has drained it. HitVisibleSprite runs
 * earlier in the step, so the first flash shows one step after the wait ends.
 */
#include "bosses/Special50ThornObject.h"

#include <algorithm>

#include "map/MapManager.h"
#include "world/ObjectManager.h"

namespace {
constexpr int32_t kThornSprite = 120;
}  // namespace

CSpecial50ThornObject::CSpecial50ThornObject() {
    m_pszPlistName = "zwoptex/fx_50_thorn.plist";
    m_eObjectTag = OBJECT_TAG_THORN;
}

void CSpecial50ThornObject::Init(const engine::Vec2& point, enDirectionState facing) {
    CAnimationObject::Init(point, facing, kThornSprite);
    m_ptStart = point;
    SetPosition(point, false);
    m_fIntroTime = kIntroTime;
    m_fFlashTime = 0.0f;
    m_bStarted = false;
    m_nFlashCount = 0;
    StopAnimation();
    m_fCreepTime = kCreepTime;
}

void CSpecial50ThornObject::SetCollistionRect() { m_rtCollision = engine::Rect(-150, -130, 300, 260); }

void CSpecial50ThornObject::HitVisibleSprite(float dt) {
    // The step that takes the timer below zero shows frame 0, which parts one flash from the next.
    // With steps of 0.02, a flash leaves 0.055, 0.035 and 0.015 (lit), then -0.005 (dark).
    if (m_nFlashCount > 0 && m_fFlashTime <= 0.0f) {
        m_fFlashTime = kFlashTime;
        --m_nFlashCount;
    }
    if (m_fFlashTime >= 0.0f) m_fFlashTime -= dt;
    const bool shown = m_fFlashTime >= 0.0f;
    SetDisplayFrame(shown ? 1 : 0);
    CSingleton<CMapManager>::GetSingleton()->SetVisibleColorMap(shown);
}

void CSpecial50ThornObject::SpecialProcess(float dt) {
    m_fLifeTime += dt;
    m_ptCurPosition = GetPosition();
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    HitVisibleSprite(dt);
    float& y = m_ptCurPosition.y;
    if (!CSingleton<CObjectManager>::GetSingleton()->IsEnding()) {
        if (!m_bStarted) {
            m_fIntroTime -= dt;
            if (m_fIntroTime <= 0.0f) {
                m_fIntroTime = 0.0f;
                m_nFlashCount = kFlashes;
                m_bStarted = true;
            }
        }
        // Creeping starts in the frame the last flash starts.
        if (m_bStarted && m_nFlashCount == 0 && y > m_ptStart.y - kCreepDepth) {
            m_fCreepTime -= dt;
            if (m_fCreepTime <= 0.0f) {
                // The full 180 points take 90 drops, about 270 seconds.
                y -= kCreepStep;
                m_fCreepTime = kCreepTime;
            }
        }
    } else if (y < m_ptStart.y) {
        y = std::min(y + kRiseSpeed * dt, m_ptStart.y);
    }
    SetPosition(m_ptCurPosition, false);
}
