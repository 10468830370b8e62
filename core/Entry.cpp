/*
 * Turns the host's surface, frame, pause and close events into engine calls. The exported C
 * functions do the work and the Java renderer's native methods only forward to them, so both kinds
 * of host take the same path. The surface call has to come first, because it launches the
 * application.
 */
#include "core/Entry.h"

#include <jni.h>

#include "core/GameApplication.h"
#include "core/NativeMethods.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Jni.h"
#include "engine/Notification.h"
#include "engine/Texture.h"
#include "engine/View.h"

// Keeps these functions visible to a host even when the library is built with hidden symbols.
#define ENTRY_EXPORT __attribute__((visibility("default")))

extern "C" {

ENTRY_EXPORT void tandrel_surface_created(int width, int height) {
    engine::Director& director = engine::Director::shared();
    // A view on the director means the game was already launched, so no second application is
    // made.
    if (director.view()) {
        // The surface was lost and made again while the game runs: rebuild what drew.
        engine::GraphicsState& graphics = engine::GraphicsState::shared();
        // The cached state describes the lost surface, so it is dropped before anything is
        // rebuilt. Shaders, primitives and textures come before the event, so its listeners find
        // them ready.
        graphics.invalidateStateCache();
        graphics.reloadDefaultShaders();
        graphics.initPrimitives();
        engine::TextureCache::shared().reloadAllTextures();
        engine::NotificationCenter::shared().post("event_come_to_foreground", nullptr);
        director.setDefaultValues();
        return;
    }
    // Set before run, so the launch already finds the window's size.
    engine::View::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The engine keeps it as the current application; teardown deletes it from there.
    (new CGameApplication())->run();
}

ENTRY_EXPORT void tandrel_step_frame(void) { engine::Director::shared().mainLoop(); }

ENTRY_EXPORT void tandrel_enter_background(void) {
    // Without a current application, as before the launch, the event is ignored.
    if (engine::Application* app = engine::Application::current()) app->enterBackground();
}

ENTRY_EXPORT void tandrel_enter_foreground(void) {
    if (engine::Application* app = engine::Application::current()) app->enterForeground();
}

ENTRY_EXPORT void tandrel_close_app(void) { engine::Director::shared().end(); }

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// The engine's Java renderer (org.quillon.Tandrellite.TandrelRenderer).
JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                               jint height) {
    tandrel_surface_created(width, height);
}

JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeRender(JNIEnv*, jclass) {
    tandrel_step_frame();
}

JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeOnPause(JNIEnv*, jclass) {
    tandrel_enter_background();
}

JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeOnResume(JNIEnv*, jclass) {
    tandrel_enter_foreground();
}

}  // extern "C"
