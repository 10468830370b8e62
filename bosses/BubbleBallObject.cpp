/*
 * Flies a bubble from launch to burst, with something inside it or a player on top. Init draws the
 * path, target and content; preBallProcess takes the working position and advances the pictures;
 * the collision methods set contact flags; afterBallProcess then steers and moves by them, so it
 * must follow preBallProcess. SetPosition carries the content and rider along with every move. A
 * burst starts in ExplosionObject, which drops a potion at once, while other contents come out
 * when the burst picture has played.
 */
#include "bosses/BubbleBallObject.h"

#include <cmath>
#include <cstdlib>

#include "core/BasicScene.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteBatchNode.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/SpriteBatchNode.h"
#include "world/BasicCharObject.h"
#include "world/BasicItemObject.h"
#include "world/ObjectManager.h"

namespace {

// Content pictures by content kind: sheet, batch tag, sprite type (items pick theirs).
struct sContentSheet {
    const char* plist;
    enObjectTag tag;
    int32_t sprite;
};
// MakeContentPicture indexes this table by m_nContent, so the rows must keep the order of the
// content constants.
constexpr sContentSheet kContentSheets[] = {
    {nullptr, OBJECT_TAG_NONE, 0},
    {"zwoptex/mob_gud50.plist", OBJECT_TAG_GUD50, 1},
    {"zwoptex/mob_snow.plist", OBJECT_TAG_SNOW, 1},
    {"zwoptex/fx_02.plist", OBJECT_TAG_FX_02, 123},
    {"zwoptex/itm_01.plist", OBJECT_TAG_ITEM, 132},
};
// A random number mod 3 picks the potion: power, speed, range.
constexpr int32_t kPotionSprites[] = {132, 134, 133};
constexpr int32_t kPowerPotion = 132;
constexpr int32_t kSpeedPotion = 134;

// c = r mod 100 below each bound gives the content.
struct sContentChance {
    int below;
    int content;
};
// The bounds add up: 20 in 100 are empty, 35 hold a guard, 20 a fireball, 5 a letter and 20 an
// item. They must rise and end at 100, or some draws would match no row.
constexpr sContentChance kContentChances[] = {
    {20, CBubbleBallObject::CONTENT_NONE},     {55, CBubbleBallObject::CONTENT_GUARD},
    {75, CBubbleBallObject::CONTENT_FIREBALL}, {80, CBubbleBallObject::CONTENT_LETTER},
    {100, CBubbleBallObject::CONTENT_ITEM},
};
constexpr int kTargets = 6;
constexpr float kFieldWidth = 672.0f;
const engine::Vec2 kReleaseOffset(-18, -17);
const engine::Vec2 kCarriedOffset(0, 17);
const engine::Vec2 kRiderOffset(0, 10);
constexpr float kBoardSpeedUp = 1.5f;
constexpr float kBoardTurnRate = 150.0f;
constexpr float kPi = 3.14159265358979f;

engine::Node* PlayField() {
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene ? scene->GetViewLayer() : nullptr;
}

}  // namespace

CBubbleBallObject::CBubbleBallObject() {
    m_pszPlistName = "zwoptex/fx_02.plist";
    m_eObjectTag = OBJECT_TAG_FX_02;
}

// The content's sprite hangs in its sheet's shared batch, not under the bubble, so it has to be
// taken out here.
CBubbleBallObject::~CBubbleBallObject() {
    if (m_pContent != nullptr && m_pContent->GetDefaultSprite() != nullptr)
        m_pContent->GetDefaultSprite()->removeFromParent();
}

void CBubbleBallObject::SetCollistionRect() {
    m_rtCollision = engine::Rect(-kRadius, -kRadius, 2 * kRadius, 2 * kRadius);
}

void CBubbleBallObject::UpdateLoopMax() {
    m_nLoopMax = m_eSpriteType == kYoungSprite ? 3 : (m_eSpriteType == kBurstSprite ? 1 : -1);
}

// Mirrors a heading left to right, which for whole degrees from 0 to 359 is 180 minus the angle,
// brought back into the circle. For example, 30 gives 30 + 180 - 60 = 150, and 120 gives 120 + 360
// - 60 = 420, which wraps to 60.
float CBubbleBallObject::MirrorHeading(float angle) {
    const int n = static_cast<int>(angle);
    const int q = n / 90;
    const float r = static_cast<float>(n % 90);
    float heading = angle;
    switch (q) {
        case 0: heading = angle + 180 - 2 * r; break;
        case 1: heading = angle + 360 - 2 * r; break;
        case 2: heading = angle + 180 - 2 * r; break;
        case 3: heading = angle - 2 * r; break;
        default: break;
    }
    if (heading < 0) heading += 360;
    else if (heading >= 360) heading -= 360;
    return heading;
}

void CBubbleBallObject::Init(const engine::Vec2& point, enTransType trans, enDirectionState facing) {
    CAnimationObject::Init(point, facing, kYoungSprite);
    SetPosition(point, false);
    LoadEffectData();
    CSingleton<CDBManager>::GetSingleton()->GetEtcDB(trans, m_sTrans);
    m_fSpeed = m_sTrans.fPower;
    m_fAngle = facing == DIRECTION_LEFT ? MirrorHeading(m_sTrans.fAngle) : m_sTrans.fAngle;
    m_fAngleSec = m_sTrans.fAngleSec;
    SetTarget();
    SetPrevRect(GetRect(false));
    m_ptStart = point;

    const int c = std::rand() % 100;
    // The first bound above c wins: 60 passes 20 and 55 and stops at 75, a fireball.
    for (const sContentChance& chance : kContentChances) {
        if (c < chance.below) {
            m_nContent = chance.content;
            break;
        }
    }
    MakeContentPicture(facing);
}

// When the sheet is not loaded the content kind stays but has no picture. Guards, letters and
// fireballs are still released then; a potion is not, because ExplosionObject needs the picture to
// know which one it is.
void CBubbleBallObject::MakeContentPicture(enDirectionState facing) {
    if (m_nContent == CONTENT_NONE) return;
    const sContentSheet& sheet = kContentSheets[m_nContent];
    CResourceManager* resources = CSingleton<CResourceManager>::GetSingleton();
    CSpriteBatchNode* holder = resources->GetBatchNode(sheet.plist);
    if (holder == nullptr || resources->GetPlistInfo(sheet.plist) == nullptr) return;
    engine::SpriteBatchNode* batch = holder->GetSpriteBatchNode();
    engine::Node* field = PlayField();
    // The batch is shared by all bubbles with this content, so it joins the field only if it has
    // no parent yet and its tag is free there.
    if (field != nullptr && batch->parent() == nullptr && field->getChildByTag(sheet.tag) == nullptr)
        field->addChild(batch, sheet.tag, sheet.tag);
    m_nContentSprite = m_nContent == CONTENT_ITEM ? kPotionSprites[std::rand() % 3] : sheet.sprite;
    m_pContent.reset(new CAnimationObject());
    m_pContent->SetPlistName(sheet.plist);
    m_pContent->SetObjectTag(sheet.tag);
    m_pContent->Init(GetPosition(), facing, m_nContentSprite);
    if (engine::Sprite* sprite = m_pContent->GetDefaultSprite()) batch->addChild(sprite);
    // The earlier SetPosition in Init ran without a content, so this one moves the new picture to
    // its carried offset.
    SetPosition(GetPosition(), false);
}

void CBubbleBallObject::SetTarget() {
    sTransObjectInfo target;
    CSingleton<CDBManager>::GetSingleton()->GetEtcDB(TRANS_BOSS50_07 + std::rand() % kTargets, target);
    // A boss facing left uses the same records mirrored across the field: a target at 200 becomes
    // 472.
    m_ptTarget = engine::Vec2(m_eDirectionState == DIRECTION_LEFT ? kFieldWidth - target.fTargetX : target.fTargetX,
                              target.fTargetY);
}

// The rider is looked up from the player each time instead of being stored, so no pointer is left
// behind when the player gets off or is gone.
CBasicCharObject* CBubbleBallObject::GetRider() const {
    CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer();
    return player != nullptr && player->GetBubbleRide() && player->GetHitBubble() == this ? player : nullptr;
}

void CBubbleBallObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    CBasicEffectObject::SetPosition(point, cornerGiven);
    // Read back because the point given may have been a corner, while the content and rider are
    // placed from the bubble's own position.
    const engine::Vec2 at = GetPosition();
    if (m_pContent != nullptr) {
        const bool carried = m_nContent == CONTENT_GUARD || m_nContent == CONTENT_LETTER;
        m_pContent->SetPosition(carried ? at + kCarriedOffset : at, false);
    }
    if (CBasicCharObject* rider = GetRider()) rider->SetPosition(at + kRiderOffset, false);
}

void CBubbleBallObject::preBallProcess(float dt) {
    m_fLifeTime += dt;
    m_ptCurPosition = GetPosition();
    SetPrevRect(GetRect(false));
    UpdateFrame(dt);
    if (m_pContent != nullptr) m_pContent->UpdateFrame(dt);
    if (m_eSpriteType == kYoungSprite && GetAnmationEvent()) {
        SpriteChange(kGrownSprite);
        // A bubble boarded while young misses this doubling, since Board has already made it grown
        // and set its own turn rate.
        m_fAngleSec *= 2;
    }
    if (m_eSpriteType == kBurstSprite && GetAnmationEvent() && !m_bReleased) {
        // Set before the release so that the content comes out once, even if the bubble is
        // processed again before its removal.
        m_bReleased = true;
        ReleaseContent();
        CSingleton<CObjectManager>::GetSingleton()->AddRemoveBubbleBall(this);
    }
}

// An item needs no case here: its potion was already dropped when the burst began.
void CBubbleBallObject::ReleaseContent() {
    CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
    const engine::Vec2 at = GetPosition();
    switch (m_nContent) {
        case CONTENT_GUARD:
            objects->SpawnGud(at + kReleaseOffset, MONSTER_GUD50, -1, TRANS_NONE, m_eDirectionState);
            break;
        case CONTENT_LETTER:
            objects->SpawnEnemy(at + kReleaseOffset, MONSTER_SNOW_N, PATTERN_1, m_eDirectionState);
            break;
        case CONTENT_FIREBALL: objects->SpawnBulletOfType(at, BULLET_FIREBALL, m_eDirectionState, false); break;
        default: break;
    }
}

void CBubbleBallObject::afterBallProcess(float dt) {
    CBasicCharObject* rider = GetRider();
    engine::Vec2& at = m_ptCurPosition;
    if (!GetBursting()) {
        // Once boarded while young, a bubble aims at its own column, so it turns to go straight up
        // or down to the target's height.
        if (!m_bTargetFollow) m_ptTarget.x = at.x;
        // Headings run clockwise from the right: 90 is down, 180 left and 270 up, which is why the
        // sine is negated below. A target straight above gives an arctangent of -90 and so a
        // wanted heading of 270.
        const float wanted = 180.0f - std::atan2(at.y - m_ptTarget.y, at.x - m_ptTarget.x) * 180.0f / kPi;
        const float turn = m_fAngleSec * dt;
        float& h = m_fAngle;
        // The short way round.
        if (h > wanted) h += (wanted + 360 - h) > (h - wanted) ? -turn : turn;
        else if (h < wanted) h += (h + 360 - wanted) > (wanted - h) ? turn : -turn;
        if (h > 360) h -= 360;
        else if (h < 0) h += 360;
        const float rad = h * kPi / 180.0f;
        // On a bubble still following its target, a moving rider replaces the sideways drive; the
        // climb goes on by the heading.
        if (!(rider != nullptr && rider->GetMove() && m_bTargetFollow)) at.x += std::cos(rad) * m_fSpeed * dt;
        at.y += -std::sin(rad) * m_fSpeed * dt;
    }
    // Contacts on both sides cancel out. A contact at the top pushes nothing, so of two touching
    // bubbles only the upper one is moved in height.
    if (m_bCollBottom) at.y += kPushSpeed * dt;
    if (m_bCollLeft) at.x += kPushSpeed * dt;
    if (m_bCollRight) at.x -= kPushSpeed * dt;
    if (rider != nullptr) {
        const bool potion = rider->GetSpeed();
        if (rider->GetMove()) {
            const float step = m_fSpeed * dt / (potion ? 2 : 4);
            if (rider->GetDirectionState() == DIRECTION_LEFT && !m_bCollLeft) {
                at.x -= step;
                // The target shifts with the bubble, or the steering would turn it back against
                // the rider.
                m_ptTarget.x -= step;
            } else if (rider->GetDirectionState() == DIRECTION_RIGHT && !m_bCollRight) {
                at.x += step;
                m_ptTarget.x += step;
            }
        }
        // At speed 60 this takes off 30 a second, or 40 with the speed potion, so a bubble heading
        // straight up still climbs, only slower.
        if (rider->GetMoveDown()) at.y -= (m_fSpeed - m_fSpeed / (potion ? 3 : 2)) * dt;
    }
    SetPosition(at, false);
}

void CBubbleBallObject::CollisionObjectAndBubble(CBubbleBallObject* other) {
    if (other == nullptr || other->GetBursting()) return;
    if (!IsRectOverlap(GetRect(false), other->GetRect(false))) return;
    // A bubble meets itself too: equal places count as neither left nor below.
    const engine::Vec2 a = GetPosition();
    const engine::Vec2 b = other->GetPosition();
    // The pair gets opposite flags: with this bubble at 100 and the other at 130, this one is
    // marked on the right and the other on the left, and afterBallProcess drives them apart.
    if (a.x < b.x) {
        m_bCollRight = true;
        other->m_bCollLeft = true;
    } else {
        m_bCollLeft = true;
        other->m_bCollRight = true;
    }
    if (a.y < b.y) {
        m_bCollTop = true;
        other->m_bCollBottom = true;
    } else {
        m_bCollBottom = true;
        other->m_bCollTop = true;
    }
}

void CBubbleBallObject::CollisionObjectAndPlayer(CBasicObject* object) {
    auto* player = dynamic_cast<CBasicCharObject*>(object);
    if (player == nullptr || player->GetCharacterState() == CHAR_STATE_SUPER || GetBursting()) return;
    if (!IsRectOverlap(GetRect(false), player->GetRect(false))) return;
    // Bubbles holding a guard, letter or fireball cannot be ridden; the player only gets the
    // pushing flag. Empty ones and those with an item go on to Board.
    if (m_nContent == CONTENT_GUARD || m_nContent == CONTENT_LETTER || m_nContent == CONTENT_FIREBALL) {
        player->SetPushBubbleBall(true);
        return;
    }
    if (player->GetBubbleRide() || !player->IsTouchable()) return;
    Board(player);
}

// Boarding a young bubble makes it grown at once, half again as fast, and ends its chase of the
// target. A grown one keeps its speed, turn rate and target.
void CBubbleBallObject::Board(CBasicCharObject* player) {
    player->HitBubbleBall(this);
    if (m_eSpriteType != kYoungSprite) return;
    SpriteChange(kGrownSprite);
    m_fSpeed *= kBoardSpeedUp;
    m_fAngleSec = kBoardTurnRate;
    m_bTargetFollow = false;
}

void CBubbleBallObject::CollisionObjectAndBullet(CBasicObject* /*shot*/) {
    if (GetRider() == nullptr) return;
    // Shots count only while someone rides, and a burst caused by them does not hurt the rider.
    if (++m_nHitCount >= kBurstShots) ExplosionObject(false);
}

void CBubbleBallObject::ExplosionObject(bool hurt) {
    // A second call during the burst stops here, so one bubble cannot drop two potions or throw
    // its rider off twice.
    if (GetBursting()) return;
    SpriteChange(kBurstSprite);
    if (m_nContent == CONTENT_ITEM && m_pContent != nullptr) {
        m_pContent->GetDefaultSprite()->setVisible(false);
        const enItemType item = m_nContentSprite == kPowerPotion   ? ITEM_POWER
                                : m_nContentSprite == kSpeedPotion ? ITEM_SPEED
                                                                   : ITEM_RANGE;
        CBasicItemObject* potion =
            CSingleton<CObjectManager>::GetSingleton()->SpawnItem(GetRect(false).origin, DIRECTION_LEFT, item);
        // SpawnItem was given the rectangle's corner; this centres the potion on the bubble.
        if (potion != nullptr) potion->SetPosition(GetPosition(), false);
    }
    CBasicCharObject* rider = GetRider();
    if (rider == nullptr) return;
    rider->Act_BubbleRideOut();
    const bool protectedRider =
        CSingleton<CGameManager>::GetSingleton()->GetCheat() || rider->GetZombieTime() > 0.0f || rider->GetSuper();
    // A burst that hurts still spares a rider under the cheat, with zombie time left or in the
    // super state; the ride ends in either case.
    if (hurt && !protectedRider) rider->HitDamage(nullptr);
}
