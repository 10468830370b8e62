#include <jni.h>

#include "engine/Jni.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
