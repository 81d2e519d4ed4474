#pragma once

// Built only where JNI exists (ENGINE_HAVE_JNI).

#include "engine/platform/host_bridge.h"

#include <jni.h>
#include <string>

namespace engine {

/// The host bridge over a real Java VM: finds static methods of the host's
/// classes and calls them on the calling thread, attaching it to the VM when
/// needed. A class is found with FindClass, which on a thread attached from
/// native code sees only the system class loader, not the app's classes: the
/// host's own class is therefore resolved once, on the thread that loads the
/// library (rememberClass), and every later lookup of it uses that reference.
/// A Java exception thrown by a host method is logged and cleared.
class JniHost final : public HostBridge {
public:
    explicit JniHost(JavaVM* vm) : m_vm(vm) {}
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    /// The JNIEnv of the calling thread, attaching the thread if it is not yet
    /// attached (it is detached again when the thread ends); null on failure.
    JNIEnv* env();

    /// Resolves `classPath` now, with the class loader of the calling thread,
    /// and keeps it for every later lookup; false (and nothing kept) when the
    /// class is not there.
    bool rememberClass(const std::string& classPath);
    /// The class kept by rememberClass (a global reference), or null.
    jclass rememberedClass() const { return m_class; }

    /// What a float method that threw answers: 1, the neutral level.
    static constexpr float kNoAnswer = 1.0f;

    void callStaticVoidMethod(HostMethod& method) override;
    float callStaticFloatMethod(HostMethod& method) override;
    void deleteLocalRef(HostMethod& method) override;

protected:
    bool findStaticMethod(HostMethod& method) override;

private:
    JavaVM* m_vm;
    std::string m_classPath;
    jclass m_class = nullptr;
};

} // namespace engine
