#pragma once
#include <jni.h>

namespace engine {

// The Java VM the library runs in; nullptr until the host or JNI_OnLoad sets it.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's JNI environment, attaching the thread when needed; nullptr
// without a VM or when attaching fails.
JNIEnv* currentEnv();

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // local reference: the caller deletes it after the call
    jmethodID methodID = nullptr;
};

// Looks a static method up by class path ("a/b/C"), name and JNI signature. False (info
// left empty, any pending Java exception cleared) without a VM or when the class or the
// method is missing.
bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method, const char* signature);

}  // namespace engine
