/*
 * Lets tests watch the calls that native code makes into Java without a running VM. The
 * constructor fills the function tables and registers the fake VM with the engine, and the
 * destructor takes it back. A method lookup returns a pointer to stored text, a call reads its
 * arguments by the signature in that text, and the finished line lands in the public list. Tests
 * set the public switches beforehand to make lookups, strings or calls fail.
 */
#pragma once

#include <jni.h>

#include <cstdarg>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/Jni.h"

// A stand-in VM with the activity class, built from JNI's own function tables: every
// static call is recorded as "name signature arg...", strings by their text, and the
// local references that the caller still holds are counted.
class FakeActivity {
public:
    static constexpr const char* kClass = "org/quillon/Tandrellite/TandrelLite";

    std::vector<std::string> calls;
    std::set<std::string> missingMethods;  // names whose lookup fails
    bool classPresent = true;
    jint intAnswer = 0;
    // Back at 0 once the caller has released what it looked up; a higher count after a call means
    // a leaked local reference.
    int liveClassRefs = 0;
    int liveStrings = 0;
    bool stringsFail = false;               // NewStringUTF runs out of memory
    std::set<std::string> throwingMethods;  // names whose Java method throws
    int describedExceptions = 0;

    FakeActivity() {
        // The table entries are plain function pointers, so the lambdas can capture nothing and
        // find their object here. Only one instance may live at a time: a second would take over
        // the calls of the first.
        self = this;
        m_vmTable.GetEnv = [](JavaVM*, void** penv, jint) -> jint {
            *penv = &self->m_env;
            return JNI_OK;
        };
        m_envTable.FindClass = [](JNIEnv*, const char* name) -> jclass {
            if (self->classPresent && std::string(name) == kClass) {
                ++self->liveClassRefs;
                return reinterpret_cast<jclass>(&self->m_class);
            }
            // As on a real VM, a failed lookup returns null and also leaves an exception pending,
            // which the caller must clear before it calls a method.
            self->m_pending = true;
            return nullptr;
        };
        m_envTable.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char* sig) -> jmethodID {
            if (self->missingMethods.count(name)) {
                self->m_pending = true;
                return nullptr;
            }
            self->m_methods.push_back(std::string(name) + " " + sig);
            // The id is the address of the stored "name signature" text, so Record can recover
            // both from the id alone.
            return reinterpret_cast<jmethodID>(&self->m_methods.back());
        };
        m_envTable.ExceptionCheck = [](JNIEnv*) -> jboolean { return self->m_pending ? JNI_TRUE : JNI_FALSE; };
        m_envTable.ExceptionClear = [](JNIEnv*) { self->m_pending = false; };
        m_envTable.ExceptionDescribe = [](JNIEnv*) { ++self->describedExceptions; };
        m_envTable.NewStringUTF = [](JNIEnv*, const char* text) -> jstring {
            if (self->stringsFail) {
                self->m_pending = true;
                return nullptr;
            }
            ++self->liveStrings;
            self->m_strings.push_back(text);
            return reinterpret_cast<jstring>(&self->m_strings.back());
        };
        // Only a count goes down; the text stays in its deque. A reference other than the class is
        // counted as a string.
        m_envTable.DeleteLocalRef = [](JNIEnv*, jobject ref) {
            if (ref == reinterpret_cast<jobject>(&self->m_class)) --self->liveClassRefs;
            else --self->liveStrings;
        };
        // JNI's variadic C++ wrappers forward to the V entries, so filling these is enough for
        // callers of CallStaticVoidMethod and CallStaticIntMethod.
        m_envTable.CallStaticVoidMethodV = [](JNIEnv*, jclass, jmethodID id, va_list args) { self->Record(id, args); };
        m_envTable.CallStaticIntMethodV = [](JNIEnv*, jclass, jmethodID id, va_list args) -> jint {
            self->Record(id, args);
            return self->m_pending ? 0 : self->intAnswer;
        };
        m_vm.functions = &m_vmTable;
        m_env.functions = &m_envTable;
        engine::setJavaVM(&m_vm);
    }
    ~FakeActivity() {
        // Unregistered first, so the engine keeps no pointer to a VM that is about to go.
        engine::setJavaVM(nullptr);
        self = nullptr;
    }
    // The engine, self and the two function pointers hold addresses inside this object, so a copy
    // would still point into the original.
    FakeActivity(const FakeActivity&) = delete;
    FakeActivity& operator=(const FakeActivity&) = delete;

    // A call made with a Java exception pending would be undefined on a real VM.
    bool callsMadeWithPendingException = false;

private:
    void Record(jmethodID id, va_list args) {
        if (m_pending) callsMadeWithPendingException = true;
        const std::string& method = *reinterpret_cast<std::string*>(id);
        std::string line = method;
        const std::string sig = method.substr(method.find('('));
        // For "(ILjava/lang/String;)V" the walk takes a jint at I, then an object at L and jumps
        // to the semicolon, as letters of the class name could pass for types. It stops at the
        // closing bracket, so the return type is not read as an argument.
        for (std::size_t i = 1; i < sig.size() && sig[i] != ')'; ++i) {
            if (sig[i] == 'I') {
                line += " " + std::to_string(va_arg(args, jint));
            } else if (sig[i] == 'L') {
                jobject text = va_arg(args, jobject);
                line += " \"" + *reinterpret_cast<std::string*>(text) + "\"";
                i = sig.find(';', i);
            }
        }
        calls.push_back(line);
        // Set after the line is recorded, so a call that throws still appears in the list.
        if (throwingMethods.count(method.substr(0, method.find(' ')))) m_pending = true;
    }

    static inline FakeActivity* self = nullptr;
    JNIInvokeInterface_ m_vmTable{};
    JNINativeInterface_ m_envTable{};
    JavaVM_ m_vm{};
    JNIEnv_ m_env{};
    char m_class = 0;
    bool m_pending = false;
    std::deque<std::string> m_methods;  // deque: ids stay valid as it grows
    std::deque<std::string> m_strings;
};
