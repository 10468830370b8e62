#include "tests/support/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossCharObject.h"
#include "enemies/BasicEnemyObject.h"
#include "tests/support/AutoplayerLook.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {

using namespace autoplay;

// Keeping clear of what kills on touch.

void Autoplayer::Dodge(const CBasicCharObject* player, Intent& intent, bool keepFeet) const {
    const engine::Rect p = player->GetRect(false);
    // A foe closing in on the same floor: face it and throw, so it is snowed before it
    // touches; a thin snowball beside the player gets more snow before it breaks free.
    const CBasicEnemyObject* closest = nullptr;
    // On a normal stage a foe is met farther out: it is snowed before it can close in.
    float nearest = LiveBoss() != nullptr ? kKeepAway : kStageKeepAway;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsThreat(e) || std::fabs(e->GetRect(false).origin.y - p.origin.y) > kSameFloor) return;
        const float gap = Gap(e->GetRect(false), p);
        if (gap < nearest) {
            closest = e;
            nearest = gap;
        }
    });
    // Kept on its feet, the plan has already faced (or backed away from) the foe.
    bool stoodUp = false;
    if (!keepFeet && closest != nullptr && player->GetCollBottom() && (nearest > kPointBlank || !IsLive(closest))) {
        const bool onLeft = CentreX(closest->GetRect(false)) < CentreX(p);
        const bool facing = onLeft == (player->GetDirectionState() == DIRECTION_LEFT);
        intent.walk = facing ? 0 : (onLeft ? -1 : 1);
        intent.attack = facing;
        intent.jump = false;
        // On a normal stage one shot stops a walking foe: the stand is trusted as below.
        stoodUp = LiveBoss() == nullptr;
        if (stoodUp) intent.turn = !facing;
    }
    const bool trustSnow = keepFeet || stoodUp;

    // Then make sure the move keeps the player clear of what could touch him in the next
    // moments; if not, take the clearest of the other moves.
    std::vector<Threat> threats = Threats();
    // Kept on its feet, the player trusts the snow it throws (or turns to throw) to stop the
    // foe in front of it on its floor, while that foe is not yet at arm's length.
    if (trustSnow && (intent.attack || intent.turn)) {
        const bool right = intent.turn ? intent.walk > 0 : player->GetDirectionState() == DIRECTION_RIGHT;
        const CBasicEnemyObject* front = nullptr;
        float frontGap = kThrowRange;
        ForEachEnemy([&](CBasicEnemyObject* e) {
            const engine::Rect r = e->GetRect(false);
            if (!IsLive(e) || std::fabs(r.origin.y - p.origin.y) > kSameFloor) return;
            if ((CentreX(r) > CentreX(p)) != right || Gap(r, p) >= frontGap) return;
            front = e;
            frontGap = Gap(r, p);
        });
        if (front != nullptr && frontGap >= kArmsLength) {
            const engine::Rect r = Normalised(front->GetRect(false));
            threats.erase(std::remove_if(threats.begin(), threats.end(),
                                         [&](const Threat& t) {
                                             return t.rect.origin.x == r.origin.x && t.rect.origin.y == r.origin.y;
                                         }),
                          threats.end());
        }
    }
    if (threats.empty()) return;
    // A step to turn round is judged as standing still (kept on its feet, where it is asked for).
    const float planned = Clearance(player, trustSnow && intent.turn ? 0 : intent.walk, intent.jump, threats);
    if (planned >= kSafe) return;
    float best = planned;
    Intent chosen = intent;
    // Kept on its feet, the player jumps only when no move on foot is safe, and never up
    // onto a platform, where the guards come down.
    const bool jumps = !keepFeet || (!PlatformOverhead(player) && [&] {
        for (int walk : {-1, 0, 1})
            if (Clearance(player, walk, false, threats) >= kSafe) return false;
        return true;
    }());
    // On a normal stage the way the last dodge went is kept unless another is clearly
    // better: back and forth under a foe coming down is no way out.
    float keep = 0.0f;
    if (LiveBoss() == nullptr && m_nPadWalk != 0 && m_nPadWalk != intent.walk && player->GetCollBottom()) {
        const float clear = Clearance(player, m_nPadWalk, false, threats);
        if (clear > best + 0.5f) {
            best = clear;
            chosen.walk = m_nPadWalk;
            chosen.jump = false;
            keep = kDodgeKeep;
        }
    }
    for (int walk : {intent.walk, -1, 0, 1}) {
        for (bool jump : {false, true}) {
            if (jump && (!jumps || !CanJump(player))) continue;
            const float clear = Clearance(player, walk, jump, threats);
            if (clear > best + 0.5f + keep) {
                keep = 0.0f;
                best = clear;
                chosen.walk = walk;
                chosen.jump = jump;
            }
        }
    }
    // Snow thrown back over the shoulder while backing away is lost, and the next throw waits.
    if (keepFeet && chosen.walk != intent.walk && chosen.walk != 0) intent.attack = false;
    intent.walk = chosen.walk;
    intent.jump = chosen.jump;
}

bool Autoplayer::HeadClear(const CBasicCharObject* player) {
    const engine::Rect p = player->GetRect(false);
    const float head = p.origin.y + p.size.height;
    bool clear = true;
    auto check = [&](CBasicEnemyObject* e) {
        if (!IsThreat(e)) return;
        const engine::Rect r = e->GetRect(false);
        if (Gap(r, p) < 16.0f && r.origin.y + r.size.height > head - 8.0f && r.origin.y < head + kJumpReach + 40.0f)
            clear = false;
    };
    ForEachEnemy(check);
    ForEachObject<CBasicEnemyObject>(CObjectManager::GetSingleton()->GetEnemyGhost(), check);
    return clear;
}

std::vector<Autoplayer::Threat> Autoplayer::Threats() const {
    std::vector<Threat> threats;
    auto add = [&](const engine::Rect& now, const engine::Rect& before) {
        const engine::Rect r = Normalised(now), was = Normalised(before);
        // What comes down stops on the floor under it.
        const int under = SurfaceUnder(CentreX(r), r.origin.y);
        threats.push_back({r, engine::Vec2(r.origin.x - was.origin.x, r.origin.y - was.origin.y) * kFramesPerSecond,
                           under >= 0 ? m_vecSurface[under].top : -1e9f});
    };
    const int bottom = BottomSurface();
    const bool normalStage = LiveBoss() == nullptr;
    const bool floorFight = FloorFight();
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsLive(e)) return;
        add(e->GetRect(false), e->GetPrevRect());
        // A spinning enemy homes on the player: its reach is wider than its body. One
        // crouched to jump down will drop.
        if (e->GetCharacterState() == CHAR_STATE_SPIN) {
            engine::Rect& r = threats.back().rect;
            const float reach = normalStage ? kStageSpinReach : kSpinReach;
            r = engine::Rect(r.origin.x - reach, r.origin.y - reach, r.size.width + 2 * reach, r.size.height + 2 * reach);
        } else if (e->GetObjectTag() == OBJECT_TAG_GUD40_FIRE && e->GetCharacterState() == CHAR_STATE_DEAD) {
            // A lit bomb flares up wider than the bomb was.
            engine::Rect& r = threats.back().rect;
            const float half = std::max(r.size.width / 2, kFlameHalf);
            r = engine::Rect(CentreX(r) - half, r.origin.y, 2 * half, r.size.height);
        } else if (e->GetCharacterState() == CHAR_STATE_JUMP_DOWN && threats.back().velocity.y > -kFallMax / 2) {
            threats.back().velocity.y = -kFallMax / 2;
        }
        // A thrown guard follows its throw, not a straight line; with its tiles off it flies
        // through the platforms, down to the bottom floor at most.
        engine::Vec2 ahead;
        const bool flying = e->GetFlightAhead(1.0f / kFramesPerSecond, 0, ahead);
        // Against the two gliding bosses one dropping from a stopped flight falls through too.
        if (!e->GetTileCollision() && (flying || floorFight)) threats.back().floor = bottom >= 0 ? m_vecSurface[bottom].top : -1e9f;
        if (flying) threats.back().flier = e;
    });
    AddDropShadows(threats);
    ForEachObject<CBasicEnemyObject>(CObjectManager::GetSingleton()->GetEnemyGhost(),
                                     [&](CBasicEnemyObject* g) { add(g->GetRect(false), g->GetPrevRect()); });
    // A ball of fire let loose from a bubble lands on a floor it has already sunk into a little.
    ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetEnemyBullet(), [&](CBasicObject* shot) {
        add(shot->GetRect(false), shot->GetPrevRect());
        if (!floorFight) return;
        const engine::Rect r = threats.back().rect;
        const int under = SurfaceUnder(CentreX(r), r.origin.y + kFireSink);
        if (under >= 0) threats.back().floor = m_vecSurface[under].top - kFireSink;
    });
    // A boss kills on touch until it is beaten, and so does the last stage's ceiling.
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (!boss->GetBossDead()) add(BossReach(boss, boss->GetRect(false)), BossReach(boss, boss->GetPrevRect()));
    });
    // A bubble takes the player in or lets its load loose on him.
    ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetBubbleBall(),
                                [&](CBasicObject* bubble) { add(bubble->GetRect(false), bubble->GetPrevRect()); });
    ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetSpecial(), [&](CBasicObject* special) {
        if (special->GetObjectTag() == OBJECT_TAG_THORN) add(special->GetRect(false), special->GetRect(false));
    });
    return threats;
}

float Autoplayer::Clearance(const CBasicCharObject* player, int walk, bool jump, const std::vector<Threat>& threats) {
    const sCharacterData data = player->GetCharacterData();
    const bool fast = player->GetSpeed();
    const float walkSpeed = static_cast<float>(fast ? data.nMvSpd2 : data.nMvSpd);
    const float jumpSpeed = static_cast<float>(fast ? data.nJpSpd2 : data.nJpSpd);
    const float airSpeed = jumpSpeed > 0 ? (fast ? 130.0f : 110.0f) * jumpSpeed / (2 * kJumpReach) : walkSpeed;
    const engine::Rect p = player->GetRect(false);
    const engine::Rect was = player->GetPrevRect();
    const bool standing = player->GetCollBottom() && !jump;
    float riseLeft = jump ? kJumpReach : 0.0f;
    float vy = jump ? jumpSpeed : (standing ? 0.0f : (p.origin.y - was.origin.y) * kFramesPerSecond);
    engine::Vec2 at = p.origin;
    float clearance = 1e9f;
    const bool normalStage = LiveBoss() == nullptr;
    for (int step = 1; step <= kLookSteps; ++step) {
        const float dt = kLookStep;
        at.x += static_cast<float>(walk) * (standing ? walkSpeed : airSpeed) * dt;
        at.x = std::max(0.0f, std::min(kFieldWidth - p.size.width, at.x));
        if (riseLeft > 0.0f) {
            const float rise = std::min(riseLeft, jumpSpeed * dt);
            at.y += rise;
            riseLeft -= rise;
            if (riseLeft <= 0.0f) vy = 0.0f;
        } else if (!standing) {
            vy = std::max(vy - kFallGain * dt, -kFallMax);
            at.y += vy * dt;
        }
        const float t = dt * static_cast<float>(step);
        for (const Threat& threat : threats) {
            engine::Vec2 o = threat.rect.origin + threat.velocity * t;
            // What falls falls faster and faster, down to the floor under it (looked at so on
            // normal stages; the boss fights keep their own tuning).
            if (threat.velocity.y < 0.0f && normalStage)
                o.y = threat.rect.origin.y -
                      std::min(kFallMax * t, -threat.velocity.y * t + 0.5f * kFallGain * t * t);
            engine::Vec2 ahead;
            if (threat.flier != nullptr &&
                threat.flier->GetFlightAhead(1.0f / kFramesPerSecond, static_cast<int>(std::lround(t * kFramesPerSecond)),
                                             ahead))
                o = threat.rect.origin + (ahead - threat.flier->GetPosition());
            o.y = std::max(o.y, std::min(threat.floor, threat.rect.origin.y));
            const float dx = std::fabs(o.x + threat.rect.size.width / 2 - at.x - p.size.width / 2) -
                             (threat.rect.size.width + p.size.width) / 2;
            const float dy = std::fabs(o.y + threat.rect.size.height / 2 - at.y - p.size.height / 2) -
                             (threat.rect.size.height + p.size.height) / 2;
            // Nearer moments weigh more: what is close soon is harder to avoid.
            clearance = std::min(clearance, std::max(dx, dy) + kLateSlack * static_cast<float>(step - 1));
        }
    }
    return clearance;
}

bool Autoplayer::CanJump(const CBasicCharObject* player) {
    return player->GetCollBottom() && player->GetGravityType() != GRAVITY_RISE && player->GetSpriteType() != 8 &&
           player->GetJumpAccDelay() >= player->GetJumpDelay() && !player->GetBubbleRide();
}

}  // namespace testsupport
