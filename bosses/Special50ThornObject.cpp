#include "bosses/Special50ThornObject.h"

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
}

void CSpecial50ThornObject::SetCollistionRect() {
    if (m_pDefaultSprite == nullptr) {
        CBasicObject::SetCollistionRect();
        return;
    }
    const engine::Size size = m_pDefaultSprite->contentSize();
    m_rtCollision = engine::Rect(-size.width / 2, 0, size.width, size.height);
}

void CSpecial50ThornObject::SpecialProcess(float dt) {
    m_fLifeTime += dt;
    UpdateFrame(dt);
}
