// Test-only natives of org.quillon.Tandrellite.TandrelProbe: read the state of the
// loaded game library (its settings store, director, message boxes, notifications,
// audio) so the JVM test can check what the native methods did.
#include <jni.h>

#include <string>

#include "core/JavaBridge.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/MessageBox.h"
#include "engine/Notification.h"
#include "engine/Settings.h"

#define PROBE(type, name) JNIEXPORT type JNICALL Java_org_quillon_Tandrellite_TandrelProbe_##name

extern "C" {

PROBE(jint, storedInt)(JNIEnv* env, jclass, jstring key) {
    const char* text = env->GetStringUTFChars(key, nullptr);
    if (!text) return 0;
    const int value = engine::Settings::shared().getInt(text);
    env->ReleaseStringUTFChars(key, text);
    return value;
}

PROBE(jboolean, directorPaused)(JNIEnv*, jclass) {
    return engine::Director::shared().isPaused() ? JNI_TRUE : JNI_FALSE;
}

PROBE(jboolean, hasRunningScene)(JNIEnv*, jclass) {
    return engine::Director::shared().runningScene() ? JNI_TRUE : JNI_FALSE;
}

// "title|text" of the oldest message box not yet taken, or null.
PROBE(jstring, takeMessageBox)(JNIEnv* env, jclass) {
    engine::MessageBoxRecord box;
    if (!engine::popMessageBox(box)) return nullptr;
    return env->NewStringUTF((box.title + "|" + box.text).c_str());
}

// How often the notification was posted so far.
PROBE(jint, postCount)(JNIEnv* env, jclass, jstring name) {
    const char* text = env->GetStringUTFChars(name, nullptr);
    if (!text) return 0;
    int count = 0;
    for (const std::string& posted : engine::NotificationCenter::shared().postedNames()) count += posted == text;
    env->ReleaseStringUTFChars(name, text);
    return count;
}

PROBE(jboolean, musicPlaying)(JNIEnv*, jclass) {
    return engine::Audio::shared().isMusicPlaying() ? JNI_TRUE : JNI_FALSE;
}

// Every outward call of the library once, with fixed arguments, so the test sees each
// method name and signature resolve against the activity class.
PROBE(void, callEveryOutward)(JNIEnv*, jclass) {
    OpenFeint();
    AppEnd();
    onLaunchDashBoard();
    addOpenFeint();
    submitScore("1151447", 123456);
    submitAchievement("1635382", 50);
    updateDashboardOrientation(2);
    showProgressDlg(1);
    kakaotalk();
    facebook();
    tweeter();
    setScreenOrientation(3);
    (void)getScreenOrientation();
    openShortageCoinAlert();
    openCautionAlert();
    openGameOverShortageCoinAlert();
    buyCoins(7);
    showInterstitial();
    showBannerAD();
}

PROBE(jint, screenOrientation)(JNIEnv*, jclass) { return getScreenOrientation(); }

}  // extern "C"
