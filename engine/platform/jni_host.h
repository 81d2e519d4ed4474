#pragma once

// Built only where JNI exists (ENGINE_HAVE_JNI).

#include "engine/platform/host_bridge.h"

#include <jni.h>

namespace engine {

/// The host bridge over a real Java VM: finds static methods of the host's
/// classes and calls them on the calling thread, attaching it to the VM when
/// needed. The class is found with FindClass, so on a thread attached here
/// only classes of the system class loader are visible; the engine's main
/// thread, entered from Java, sees the app's own classes.
class JniHost final : public HostBridge {
public:
    explicit JniHost(JavaVM* vm) : m_vm(vm) {}

    /// The JNIEnv of the calling thread, attaching the thread if it is not yet
    /// attached (it is detached again when the thread ends); null on failure.
    JNIEnv* env();

    void callStaticVoidMethod(HostMethod& method) override;
    float callStaticFloatMethod(HostMethod& method) override;
    void deleteLocalRef(HostMethod& method) override;

protected:
    bool findStaticMethod(HostMethod& method) override;

private:
    JavaVM* m_vm;
};

} // namespace engine
