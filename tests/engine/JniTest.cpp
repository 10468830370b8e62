/*
 * Checks how static Java methods are looked up through JNI, first with no VM set and then against
 * a fake one. FakeJava fills JNI's function tables with small functions that record their calls
 * and answer according to its fields. A test sets those fields, runs a lookup and compares both
 * the result and the exact order of calls. The VM pointer is global, so the fake installs itself
 * when built and removes itself when destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Jni.h"

using namespace engine;

namespace {

TEST(JniWithoutVM, EveryLookupFails) {
    setJavaVM(nullptr);
    EXPECT_EQ(javaVM(), nullptr);
    EXPECT_EQ(currentEnv(), nullptr);
    JniMethodInfo info;
    // The value 1 merely has to differ from null, and nothing here dereferences it.
    info.env = reinterpret_cast<JNIEnv*>(1);  // stale values are cleared
    EXPECT_FALSE(getStaticMethodInfo(info, "org/quillon/Tandrellite/TandrelLite", "AppEnd", "()V"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
}

// A stand-in VM built from JNI's own function tables, so the lookup's use of the
// environment (attach, find, exceptions, local references) can be checked without Java.
struct FakeJava {
    bool attached = true;
    bool attachFails = false;
    std::string knownClass = "a/Known";
    std::string knownMethod = "run";
    bool pendingException = false;
    std::vector<std::string> calls;

    // Entries not assigned in the constructor stay null, so code under test that starts to use
    // another JNI function needs an entry here first.
    JNIInvokeInterface_ vmTable{};
    JNINativeInterface_ envTable{};
    JavaVM_ vm{};
    JNIEnv_ env{};
    // Only the addresses of these two matter: they serve as distinct class and method handles, and
    // their contents are not read.
    char classObject = 0;
    char methodObject = 0;

    // The table entries are plain function pointers, so their lambdas cannot capture anything and
    // reach the fake through this pointer. Just one FakeJava may therefore exist at a time.
    static FakeJava* self;

    FakeJava() {
        self = this;
        vmTable.GetEnv = [](JavaVM*, void** penv, jint) -> jint {
            self->calls.push_back("GetEnv");
            if (!self->attached) return JNI_EDETACHED;
            *penv = &self->env;
            return JNI_OK;
        };
        vmTable.AttachCurrentThread = [](JavaVM*, void** penv, void*) -> jint {
            self->calls.push_back("AttachCurrentThread");
            if (self->attachFails) return JNI_ERR;
            // The thread stays attached from here on, as with a real VM, so a later GetEnv
            // succeeds.
            self->attached = true;
            *penv = &self->env;
            return JNI_OK;
        };
        envTable.FindClass = [](JNIEnv*, const char* name) -> jclass {
            self->calls.push_back(std::string("FindClass ") + name);
            if (name == self->knownClass) return reinterpret_cast<jclass>(&self->classObject);
            self->pendingException = true;  // NoClassDefFoundError
            return nullptr;
        };
        envTable.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char* sig) -> jmethodID {
            self->calls.push_back(std::string("GetStaticMethodID ") + name + sig);
            if (name == self->knownMethod) return reinterpret_cast<jmethodID>(&self->methodObject);
            self->pendingException = true;  // NoSuchMethodError
            return nullptr;
        };
        // This call is not recorded, so the expected call lists say nothing about when or whether
        // the lookup makes it.
        envTable.ExceptionCheck = [](JNIEnv*) -> jboolean { return self->pendingException ? JNI_TRUE : JNI_FALSE; };
        envTable.ExceptionClear = [](JNIEnv*) {
            self->calls.push_back("ExceptionClear");
            self->pendingException = false;
        };
        envTable.DeleteLocalRef = [](JNIEnv*, jobject obj) {
            self->calls.push_back(obj == reinterpret_cast<jobject>(&self->classObject) ? "DeleteLocalRef class"
                                                                                       : "DeleteLocalRef other");
        };
        // These pointers lead into the object itself, so a FakeJava must not be copied or moved.
        vm.functions = &vmTable;
        env.functions = &envTable;
        setJavaVM(&vm);
    }
    ~FakeJava() {
        // Otherwise the global VM pointer would outlive the fake and dangle in the tests that
        // follow.
        setJavaVM(nullptr);
        self = nullptr;
    }
};

FakeJava* FakeJava::self = nullptr;

TEST(JniWithVM, FindsClassAndStaticMethod) {
    FakeJava java;
    EXPECT_EQ(javaVM(), &java.vm);
    JniMethodInfo info;
    ASSERT_TRUE(getStaticMethodInfo(info, "a/Known", "run", "(I)V"));
    EXPECT_EQ(info.env, &java.env);
    EXPECT_EQ(info.classID, reinterpret_cast<jclass>(&java.classObject));
    EXPECT_EQ(info.methodID, reinterpret_cast<jmethodID>(&java.methodObject));
    // There is no DeleteLocalRef on success, because the class reference is handed to the caller
    // in info.classID.
    EXPECT_EQ(java.calls, (std::vector<std::string>{"GetEnv", "FindClass a/Known", "GetStaticMethodID run(I)V"}));
}

TEST(JniWithVM, DetachedThreadIsAttached) {
    FakeJava java;
    java.attached = false;
    EXPECT_EQ(currentEnv(), &java.env);
    EXPECT_EQ(java.calls, (std::vector<std::string>{"GetEnv", "AttachCurrentThread"}));

    // The first attach set this to true, so it must be cleared again for the failing attempt.
    java.attached = false;
    java.attachFails = true;
    java.calls.clear();
    JniMethodInfo info;
    EXPECT_FALSE(getStaticMethodInfo(info, "a/Known", "run", "()V"));
    // The lookup has to stop after the failed attach, with no FindClass, since there is no
    // environment to call it on.
    EXPECT_EQ(java.calls, (std::vector<std::string>{"GetEnv", "AttachCurrentThread"}));
}

// The exception must be cleared before the class reference is deleted. If the class itself is
// missing there is no reference to delete.
TEST(JniWithVM, FailedLookupsClearTheExceptionAndTheClassReference) {
    struct Case {
        const char* what;
        const char* cls;
        const char* method;
        std::vector<std::string> calls;
    } cases[] = {
        {"missing class", "a/Missing", "run", {"GetEnv", "FindClass a/Missing", "ExceptionClear"}},
        {"missing method",
         "a/Known",
         "walk",
         {"GetEnv", "FindClass a/Known", "GetStaticMethodID walk()V", "ExceptionClear", "DeleteLocalRef class"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeJava java;
        JniMethodInfo info;
        EXPECT_FALSE(getStaticMethodInfo(info, c.cls, c.method, "()V"));
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        EXPECT_FALSE(java.pendingException);
        EXPECT_EQ(java.calls, c.calls);
    }
}

}  // namespace
