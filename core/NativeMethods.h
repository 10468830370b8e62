/*
 * Declares the C symbols through which the Java side drives the game: one group for the activity,
 * each returning an int, and one for the renderer, returning nothing. The Java runtime binds
 * natives by symbol name, so a name changed on one side only no longer links.
 */
#pragma once

#include <jni.h>

// Native methods of the Java activity org.quillon.Tandrellite.TandrelLite, under their
// JNI names. Neither argument is read; each answers 0 but GetAppStart (1 or 0).
extern "C" {

// Pastes the method name onto the mangled package and class: openStore becomes
// Java_org_quillon_Tandrellite_TandrelLite_openStore. Spellings such as rotionView and cloaseApp
// are therefore part of the symbol and must match the Java declarations.
#define TANDREL_NATIVE(name) JNIEXPORT jint JNICALL Java_org_quillon_Tandrellite_TandrelLite_##name

TANDREL_NATIVE(GetAppStart)(JNIEnv*, jobject);
TANDREL_NATIVE(btnAppEnd)(JNIEnv*, jobject, jint value);
TANDREL_NATIVE(rotionView)(JNIEnv*, jobject);
TANDREL_NATIVE(openStore)(JNIEnv*, jobject);
TANDREL_NATIVE(openGStore)(JNIEnv*, jobject);
TANDREL_NATIVE(openGameStart)(JNIEnv*, jobject);
TANDREL_NATIVE(getCoin20)(JNIEnv*, jobject);
TANDREL_NATIVE(getCoin60)(JNIEnv*, jobject);
TANDREL_NATIVE(getCoin150)(JNIEnv*, jobject);
TANDREL_NATIVE(getCoin400)(JNIEnv*, jobject);
TANDREL_NATIVE(resumeGame)(JNIEnv*, jobject);
TANDREL_NATIVE(closeStore)(JNIEnv*, jobject);
TANDREL_NATIVE(closeIntersitial)(JNIEnv*, jobject);
TANDREL_NATIVE(cloaseApp)(JNIEnv*, jobject);

// The engine's Java renderer, org.quillon.Tandrellite.TandrelRenderer.
JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                               jint height);
JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeRender(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeOnPause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_org_quillon_Tandrellite_TandrelRenderer_nativeOnResume(JNIEnv*, jclass);

}  // extern "C"
