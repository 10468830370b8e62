#pragma once

#include <cstdint>

// Outward calls into the app's Java activity ("org/quillon/Tandrellite/TandrelLite").
// Each function calls the activity's static method of the same name; the class and the
// method are looked up on every call, and a failed lookup skips the call silently.
// Call them on the engine's frame-loop thread.
extern "C" {

void OpenFeint();
void AppEnd();
void onLaunchDashBoard();
void addOpenFeint();
// A null identifier is sent as the empty text.
void submitScore(const char* identifier, int32_t score);
void submitAchievement(const char* identifier, int32_t percent);
// 1 portrait, 2 landscape.
void updateDashboardOrientation(int32_t orientation);
// 1 show, 0 hide.
void showProgressDlg(int32_t show);
void kakaotalk();
void facebook();
void tweeter();
// The activity's own numbering: an enScreenOrientation plus one.
void setScreenOrientation(int32_t orientation);
// The activity's answer, 0 when it cannot be asked.
int32_t getScreenOrientation();
// The three alerts pause the director once the activity has been asked to show them.
void openShortageCoinAlert();
void openCautionAlert();
void openGameOverShortageCoinAlert();
// Pack code 4, 5, 6, 7 for 20, 60, 150, 400 credits.
void buyCoins(int32_t pack);
void showInterstitial();
void showBannerAD();

// One debug line "loglog : <text> <a> <b> <c>"; no Java call.
void loglog(const char* text, int32_t a, int32_t b, int32_t c);

}  // extern "C"

// Tag of the bridge's lines in the device log.
inline constexpr const char* kBridgeLogTag = "tandrel";
