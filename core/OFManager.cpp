/*
 * Passes leaderboard, achievement and sharing requests on to the Java bridge, narrowing the
 * arguments to what the bridge takes. Scores and achievements without an identifier stop here,
 * progress becomes a whole percent and flags become 1 or 0. No state is kept between calls.
 */
#include "core/OFManager.h"

#include "core/JavaBridge.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace {

constexpr int32_t kOrientationLandscapeLeft = 2;

bool IsIdentifier(const char* identifier) { return identifier != nullptr && *identifier != '\0'; }

}  // namespace

void COFManager::CallAddOpenFeint() { addOpenFeint(); }

void COFManager::CallOnLaunchDashBoard() {
    onLaunchDashBoard();
    engine::TextureCache::shared().removeAllTextures();
    engine::Director::shared().purgeCachedData();
}

void COFManager::CallSubmitScore(const char* identifier, int32_t score) {
    if (!IsIdentifier(identifier)) return;
    engine::engineLog("@@ %s uniqueID : %s Score : %d", "CallSubmitScore", identifier, score);
    submitScore(identifier, score);
}

void COFManager::CallSubmitAchievement(const char* identifier, float progress, bool /*bUnlock*/) {
    if (!IsIdentifier(identifier)) return;
    float percent = progress * 100.0f;
    const char* unlocked = "NO";
    // Completion is judged on the unrounded percent, while the cast below cuts the fraction off:
    // 0.5 is sent as 50, and 0.999 is sent as 99 and logged as NO.
    if (percent >= 100.0f) {
        percent = 100.0f;
        // Written as a negated test because a NaN fails every comparison; percent < 0 would let it
        // through to the integer cast, which is undefined for it.
        unlocked = "YES";
    } else if (!(percent >= 0.0f)) {
        percent = 0.0f;  // negative or not a number: the service takes 0-100 only
    }
    engine::engineLog("@@ %s uniqueID : %s fPre : %f bUnLock : %s", "CallSubmitAchievement", identifier,
                      static_cast<double>(percent), unlocked);
    submitAchievement(identifier, static_cast<int32_t>(percent));
}

void COFManager::CallUpdateDashboardOrientation(int32_t orientation) {
    updateDashboardOrientation(orientation == kOrientationLandscapeLeft ? 2 : 1);
}

void COFManager::CallShowProgressDlg(bool show) { showProgressDlg(show ? 1 : 0); }
void COFManager::CallKakaotalk() { kakaotalk(); }
void COFManager::CallFacebook() { facebook(); }
void COFManager::CallTweeter() { tweeter(); }
