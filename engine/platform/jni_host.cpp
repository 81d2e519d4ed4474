#include "engine/platform/jni_host.h"

#include "engine/base/log.h"

namespace engine {

namespace {

// Detaches a thread that env() attached, when that thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// What AttachCurrentThread takes for the new JNIEnv: void** in OpenJDK's jni.h,
// JNIEnv** in Android's; the JNIEnv* goes through whichever the header declares.
template <typename Env> Env attachArgument(jint (JavaVM::*)(Env, void*));
using AttachEnv = decltype(attachArgument(&JavaVM::AttachCurrentThread));

JNIEnv* envOf(const HostMethod& method) {
    return static_cast<JNIEnv*>(method.env);
}
jclass classOf(const HostMethod& method) {
    return static_cast<jclass>(method.classRef);
}
jmethodID methodOf(const HostMethod& method) {
    return static_cast<jmethodID>(method.methodId);
}

// An exception left pending would make the next JNI call undefined and would
// surface in whatever Java frame called into the engine; report it and go on.
void clearException(JNIEnv* env, const HostMethod& method) {
    if (!env->ExceptionCheck())
        return;
    log("host method threw: %s.%s %s", method.classPath.c_str(), method.name.c_str(),
        method.signature.c_str());
    env->ExceptionDescribe();
    env->ExceptionClear();
}

} // namespace

JNIEnv* JniHost::env() {
    void* env = nullptr;
    jint rc = m_vm->GetEnv(&env, JNI_VERSION_1_6);
    if (rc == JNI_OK)
        return static_cast<JNIEnv*>(env);
    if (rc != JNI_EDETACHED)
        return nullptr;
    JNIEnv* attached = nullptr;
    if (m_vm->AttachCurrentThread(reinterpret_cast<AttachEnv>(&attached), nullptr) != JNI_OK)
        return nullptr;
    t_attachment.vm = m_vm;
    return attached;
}

JniHost::~JniHost() {
    if (!m_class)
        return;
    if (JNIEnv* jni = env())
        jni->DeleteGlobalRef(m_class);
}

bool JniHost::rememberClass(const std::string& classPath) {
    JNIEnv* jni = env();
    if (!jni)
        return false;
    jclass local = jni->FindClass(classPath.c_str());
    if (!local) {
        jni->ExceptionClear(); // NoClassDefFoundError
        return false;
    }
    if (m_class)
        jni->DeleteGlobalRef(m_class);
    m_class = static_cast<jclass>(jni->NewGlobalRef(local));
    jni->DeleteLocalRef(local);
    m_classPath = m_class ? classPath : std::string();
    return m_class != nullptr;
}

bool JniHost::findStaticMethod(HostMethod& method) {
    JNIEnv* jni = env();
    if (!jni)
        return false;
    // A local reference either way, so that deleteLocalRef releases what was taken here.
    jclass cls = m_class && method.classPath == m_classPath ? static_cast<jclass>(jni->NewLocalRef(m_class))
                                                            : jni->FindClass(method.classPath.c_str());
    if (!cls) {
        jni->ExceptionClear(); // NoClassDefFoundError
        return false;
    }
    jmethodID id = jni->GetStaticMethodID(cls, method.name.c_str(), method.signature.c_str());
    if (!id) {
        jni->ExceptionClear(); // NoSuchMethodError
        jni->DeleteLocalRef(cls);
        return false;
    }
    method.env = jni;
    method.classRef = cls;
    method.methodId = id;
    return true;
}

void JniHost::callStaticVoidMethod(HostMethod& method) {
    JNIEnv* jni = envOf(method);
    if (!jni || !classOf(method) || !methodOf(method))
        return;
    jni->CallStaticVoidMethod(classOf(method), methodOf(method));
    clearException(jni, method);
}

float JniHost::callStaticFloatMethod(HostMethod& method) {
    JNIEnv* jni = envOf(method);
    if (!jni || !classOf(method) || !methodOf(method))
        return 0.0f;
    const jfloat result = jni->CallStaticFloatMethod(classOf(method), methodOf(method));
    if (jni->ExceptionCheck()) {
        clearException(jni, method);
        // A method that threw gave no answer; the JNI result is then meaningless.
        return kNoAnswer;
    }
    return result;
}

void JniHost::deleteLocalRef(HostMethod& method) {
    if (JNIEnv* jni = envOf(method); jni && method.classRef)
        jni->DeleteLocalRef(classOf(method));
    method.classRef = nullptr;
}

} // namespace engine
