/*
 * Finds the JNI environment for whichever thread is calling and looks up static Java methods
 * through it. setJavaVM has to come first: until then there is no environment and lookups fail
 * without a log line. A successful lookup hands its class reference to the caller.
 */
#include "engine/Jni.h"

#include "engine/Log.h"

namespace engine {
namespace {

JavaVM* g_vm = nullptr;

void clearException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* javaVM() { return g_vm; }

JNIEnv* currentEnv() {
    if (!g_vm) return nullptr;
    void* env = nullptr;
    jint rc = g_vm->GetEnv(&env, JNI_VERSION_1_4);
    if (rc == JNI_EDETACHED) {
        // Later calls on this thread find it attached and skip this branch.
        if (g_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
            engineLog("JNI: attaching the current thread failed");
            return nullptr;
        }
    } else if (rc != JNI_OK) {
        engineLog("JNI: no environment for the current thread (%d)", static_cast<int>(rc));
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method, const char* signature) {
    info = JniMethodInfo();
    if (!classPath || !method || !signature) return false;
    JNIEnv* env = currentEnv();
    if (!env) return false;
    jclass cls = env->FindClass(classPath);
    if (!cls) {
        clearException(env);
        engineLog("JNI: class %s not found", classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        clearException(env);
        // info is still empty, so the caller has nothing to delete and the class reference must be
        // dropped here.
        env->DeleteLocalRef(cls);
        engineLog("JNI: static method %s%s of %s not found", method, signature, classPath);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = id;
    return true;
}

}  // namespace engine
