#pragma once

#include <string>

namespace engine {

/// A static method of the host, found by class path ("org/example/App"),
/// name and JNI signature ("()V", "()F").
struct HostMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    void* env = nullptr;      ///< JNI backend: the JNIEnv* of the calling thread
    void* classRef = nullptr; ///< JNI backend: local reference to the class
    void* methodId = nullptr; ///< JNI backend: the jmethodID
};

/// Calls into the app's host (the platform side that shows dialogs and ads).
class HostBridge {
public:
    virtual ~HostBridge() = default;
    /// Fills `method` and returns true when the host has it; otherwise logs
    /// "host method not found: CLASS.NAME SIG" and returns false.
    bool getStaticMethodInfo(HostMethod& method, const std::string& classPath, const std::string& name,
                             const std::string& signature);
    virtual void callStaticVoidMethod(HostMethod& method) = 0;
    virtual float callStaticFloatMethod(HostMethod& method) = 0;
    /// Releases the class reference that getStaticMethodInfo took.
    virtual void deleteLocalRef(HostMethod& method) { method.classRef = nullptr; }

protected:
    virtual bool findStaticMethod(HostMethod& method) = 0;
};

} // namespace engine
