#include "core/JavaBridge.h"

#include "core/Entry.h"

#include <type_traits>

#include "engine/Director.h"
#include "engine/Jni.h"
#include "engine/Log.h"

#define BRIDGE_EXPORT __attribute__((visibility("default")))
#define BRIDGE_LOG(...) engine::androidLog(engine::kLogDebug, kBridgeLogTag, __VA_ARGS__)

namespace {

constexpr const char* kActivityClass = "org/quillon/Tandrellite/TandrelLite";

tandrel_activity_handler g_activityHandler = nullptr;

// No activity to call: a desktop host may stand in for it. The call still counts as not
// made (alerts do not pause the director); the host's answer is the query's result.
bool Lookup(engine::JniMethodInfo& info, const char* method, const char* signature, int32_t argument = 0,
            int32_t* answer = nullptr) {
    if (engine::getStaticMethodInfo(info, kActivityClass, method, signature)) return true;
    const int32_t reply = !engine::javaVM() && g_activityHandler ? g_activityHandler(method, argument) : 0;
    if (answer != nullptr) *answer = reply;
    return false;
}

// The whole-number argument a stand-in is told: the call's first one, or 0.
inline int32_t FirstArgument() { return 0; }
template <class A, class... Rest>
int32_t FirstArgument(A first, Rest...) {
    if constexpr (std::is_integral_v<A>) return static_cast<int32_t>(first);
    else return 0;
}

// An exception thrown by the activity's method is reported and cleared here: left
// pending, it would make every later JNI call of this frame undefined.
void ClearThrown(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    env->ExceptionClear();
}

// Releases the class reference of a finished call.
void Finish(engine::JniMethodInfo& info) {
    ClearThrown(info.env);
    info.env->DeleteLocalRef(info.classID);
}

// Calls a void static method of the activity; false when the lookup failed and nothing
// was called.
template <class... Args>
bool CallVoid(const char* method, const char* signature, Args... args) {
    engine::JniMethodInfo info;
    if (!Lookup(info, method, signature, FirstArgument(args...))) return false;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
    Finish(info);
    return true;
}

// A (String, int) call on a method already looked up. The Java string is released
// after the call, so calls from the frame loop do not pile up local references.
void CallWithText(engine::JniMethodInfo& info, const char* text, jint value) {
    jstring string = info.env->NewStringUTF(text ? text : "");
    if (string) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, string, value);
        ClearThrown(info.env);
        info.env->DeleteLocalRef(string);
    }
    // Without a string the VM is out of memory: the call is skipped and its error cleared.
    Finish(info);
}

void OpenAlert(const char* method) {
    if (CallVoid(method, "()V")) engine::Director::shared().pause();
}

}  // namespace

extern "C" {

BRIDGE_EXPORT void tandrel_set_activity_handler(tandrel_activity_handler handler) { g_activityHandler = handler; }

BRIDGE_EXPORT void OpenFeint() { CallVoid("OpenFeint", "()V"); }
BRIDGE_EXPORT void AppEnd() { CallVoid("AppEnd", "()V"); }
BRIDGE_EXPORT void onLaunchDashBoard() { CallVoid("onLaunchDashBoard", "()V"); }
BRIDGE_EXPORT void addOpenFeint() { CallVoid("addOpenFeint", "()V"); }

BRIDGE_EXPORT void submitScore(const char* identifier, int32_t score) {
    if (!identifier) identifier = "";
    BRIDGE_LOG("??????");
    BRIDGE_LOG("submitScore : %s %d", identifier, score);
    engine::JniMethodInfo info;
    if (!Lookup(info, "submitScore", "(Ljava/lang/String;I)V")) return;
    BRIDGE_LOG("submitScore : %s %d", identifier, score);
    CallWithText(info, identifier, score);
}

BRIDGE_EXPORT void submitAchievement(const char* identifier, int32_t percent) {
    engine::JniMethodInfo info;
    if (!Lookup(info, "submitAchievement", "(Ljava/lang/String;I)V")) return;
    CallWithText(info, identifier, percent);
}

BRIDGE_EXPORT void updateDashboardOrientation(int32_t orientation) {
    CallVoid("updateDashboardOrientation", "(I)V", static_cast<jint>(orientation));
}

BRIDGE_EXPORT void showProgressDlg(int32_t show) { CallVoid("showProgressDlg", "(I)V", static_cast<jint>(show)); }
BRIDGE_EXPORT void kakaotalk() { CallVoid("kakaotalk", "()V"); }
BRIDGE_EXPORT void facebook() { CallVoid("facebook", "()V"); }
BRIDGE_EXPORT void tweeter() { CallVoid("tweeter", "()V"); }

BRIDGE_EXPORT void setScreenOrientation(int32_t orientation) {
    BRIDGE_LOG("@@@@@@@ setScreenOrientation : %d", orientation);
    engine::JniMethodInfo info;
    if (!Lookup(info, "setScreenOrientation", "(I)V", orientation)) return;
    BRIDGE_LOG("!@#!@#!@# setScreenOrientation : %d", orientation);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(orientation));
    Finish(info);
}

BRIDGE_EXPORT int32_t getScreenOrientation() {
    BRIDGE_LOG("@@@@@@@ getScreenOrientation : !!!!");
    engine::JniMethodInfo info;
    int32_t standIn = 0;
    if (!Lookup(info, "getScreenOrientation", "()I", 0, &standIn)) return standIn;
    int32_t answer = info.env->CallStaticIntMethod(info.classID, info.methodID);
    if (info.env->ExceptionCheck()) answer = 0;  // no answer came back
    Finish(info);
    BRIDGE_LOG("!@#!@# getScreenOrientation : %d", answer);
    return answer;
}

BRIDGE_EXPORT void openShortageCoinAlert() { OpenAlert("openShortageCoinAlert"); }
BRIDGE_EXPORT void openCautionAlert() { OpenAlert("openCautionAlert"); }
BRIDGE_EXPORT void openGameOverShortageCoinAlert() { OpenAlert("openGameOverShortageCoinAlert"); }

BRIDGE_EXPORT void buyCoins(int32_t pack) { CallVoid("buyCoins", "(I)V", static_cast<jint>(pack)); }
BRIDGE_EXPORT void showInterstitial() { CallVoid("showInterstitial", "()V"); }
BRIDGE_EXPORT void showBannerAD() { CallVoid("showBannerAD", "()V"); }

BRIDGE_EXPORT void loglog(const char* text, int32_t a, int32_t b, int32_t c) {
    BRIDGE_LOG("loglog : %s %d %d %d", text ? text : "", a, b, c);
}

}  // extern "C"
