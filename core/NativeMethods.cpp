// Native methods of the Java activity org.quillon.Tandrellite.TandrelLite. The activity
// calls them on the engine's frame-loop thread; neither the environment nor the calling
// object is read. Every one answers 0 but GetAppStart.
#include <jni.h>

#include "core/BasicScene.h"
#include "core/CoinManager.h"
#include "core/Entry.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/JavaBridge.h"
#include "core/NativeMethods.h"
#include "core/SoundManager.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "menus/MainUILayer.h"

#define NATIVE(name) TANDREL_NATIVE(name)
#define BRIDGE_LOG(...) engine::androidLog(engine::kLogDebug, kBridgeLogTag, __VA_ARGS__)

namespace {

// The title screen's menu layer when the title scene runs, else null.
CMainUILayer* TitleMenuLayer() {
    CBasicScene* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    if (!scene) return nullptr;
    return dynamic_cast<CMainUILayer*>(scene->GetUILayer());
}

void PlayButton() { CSingleton<CSoundManager>::GetSingleton()->playEffectType(FX_BUTTON); }

// A completed purchase: the credits are stored whatever runs, the store closes on the title.
jint CoinsBought(int32_t credits, const char* price) {
    CSingleton<CCoinManager>::GetSingleton()->addCoin(credits);
    engine::messageBox(price, "Purchase is complete!");
    if (CMainUILayer* menu = TitleMenuLayer()) menu->closeStore();
    return 0;
}

}  // namespace

extern "C" {

NATIVE(GetAppStart)(JNIEnv*, jobject) { return CSingleton<CGameManager>::GetSingleton()->GetAppStart() ? 1 : 0; }

NATIVE(btnAppEnd)(JNIEnv*, jobject, jint value) {
    CSingleton<CGameManager>::GetSingleton()->SetBtnAppEnd(value);
    return 0;
}

NATIVE(rotionView)(JNIEnv*, jobject) {
    CSingleton<CGameManager>::GetSingleton()->rotionView();
    return 0;
}

NATIVE(openStore)(JNIEnv*, jobject) {
    GetDirector()->resume();
    if (CMainUILayer* menu = TitleMenuLayer()) {
        PlayButton();
        menu->openStore();
    }
    return 0;
}

NATIVE(openGStore)(JNIEnv*, jobject) {
    GetDirector()->resume();
    BRIDGE_LOG("@@@openGStore");
    PlayButton();
    BRIDGE_LOG("@@@openGStore2");
    CSingleton<CCoinManager>::GetSingleton()->setIStore(1);
    BRIDGE_LOG("@@@openGStore3");
    CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU);
    BRIDGE_LOG("@@@openGStore4");
    return 0;
}

NATIVE(openGameStart)(JNIEnv*, jobject) {
    GetDirector()->resume();
    PlayButton();
    if (CMainUILayer* menu = TitleMenuLayer()) menu->playNewGame();
    return 0;
}

NATIVE(getCoin20)(JNIEnv*, jobject) { return CoinsBought(20, "1.99 USD"); }
NATIVE(getCoin60)(JNIEnv*, jobject) { return CoinsBought(60, "4.99 USD"); }
NATIVE(getCoin150)(JNIEnv*, jobject) { return CoinsBought(150, "9.99 USD"); }
NATIVE(getCoin400)(JNIEnv*, jobject) { return CoinsBought(400, "19.99 USD"); }

NATIVE(resumeGame)(JNIEnv*, jobject) {
    GetDirector()->resume();
    // The activity is done with any purchase it was asked for.
    if (CMainUILayer* menu = TitleMenuLayer()) menu->EndPurchase();
    return 0;
}

NATIVE(closeStore)(JNIEnv*, jobject) {
    if (CMainUILayer* menu = TitleMenuLayer()) menu->closeStore();
    return 0;
}

NATIVE(closeIntersitial)(JNIEnv*, jobject) {
    if (CMainUILayer* menu = TitleMenuLayer()) menu->enableMainMenu();
    return 0;
}

NATIVE(cloaseApp)(JNIEnv*, jobject) {
    tandrel_close_app();
    return 0;
}

}  // extern "C"
