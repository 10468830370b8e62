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

// Against bosses.

const CBossCharObject* Autoplayer::LiveBoss() {
    const CBossCharObject* live = nullptr;
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (live == nullptr && !boss->GetBossDead()) live = boss;
    });
    return live;
}

bool Autoplayer::InLine(const CBasicEnemyObject* ball, const CBossCharObject* boss) const {
    const engine::Rect r = ball->GetRect(false);
    const engine::Rect b = boss->GetRect(false);
    const int floor = SurfaceOf(r);
    if (floor < 0 || SurfaceUnder(CentreX(b), b.origin.y) != floor) return false;
    const float frames = std::fabs(CentreX(b) - CentreX(r)) / kBallRoll;
    const float rise = b.origin.y - boss->GetPrevRect().origin.y;
    const float lands = std::max(m_vecSurface[floor].top, b.origin.y + rise * frames);
    return lands - m_vecSurface[floor].top < r.size.height;
}

const CBossCharObject* Autoplayer::BossToKickAt(const CBasicEnemyObject* ball) const {
    const CBossCharObject* chosen = nullptr;
    bool chosenInLine = false;
    float chosenDistance = 0.0f;
    const float ballX = CentreX(ball->GetRect(false));
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (boss->GetBossDead()) return;
        const bool inLine = InLine(ball, boss);
        const float distance = std::fabs(CentreX(boss->GetRect(false)) - ballX);
        if (chosen == nullptr || (inLine && !chosenInLine) || (inLine == chosenInLine && distance < chosenDistance)) {
            chosen = boss;
            chosenInLine = inLine;
            chosenDistance = distance;
        }
    });
    return chosen;
}

Autoplayer::Intent Autoplayer::KickAtBoss(const CBasicCharObject* player, const CBasicEnemyObject* ball,
                                          const CBossCharObject* boss) {
    Intent intent;
    const engine::Rect p = player->GetRect(false);
    const engine::Rect r = ball->GetRect(false);
    const engine::Rect b = boss->GetRect(false);
    const float ballX = CentreX(r);
    // The ball goes toward the boss: the player stands on the far side of it.
    const int toBoss = CentreX(b) < ballX ? -1 : 1;
    const float dx = ballX - CentreX(p);
    const bool behind = (dx < 0 ? -1 : 1) == toBoss;
    const bool inLine = InLine(ball, boss);
    if (!behind) {
        // Over the ball to its far side.
        intent.walk = -toBoss;
        if (std::fabs(dx) < (r.size.width + p.size.width) / 2 + 24.0f && CanJump(player)) intent.jump = true;
        return intent;
    }
    if (!inLine) {
        // Wait a step behind the ball, facing it, until the boss comes down.
        const float spot = ballX - static_cast<float>(toBoss) * ((r.size.width + p.size.width) / 2 + 20.0f);
        intent.walk = WalkToward(CentreX(p), spot, kArrive);
        return intent;
    }
    intent.walk = toBoss;
    if (player->GetPushSnowBall() && player->GetSnowBallEnemy() != nullptr) intent.attack = true;
    return intent;
}

}  // namespace testsupport
