/*
 * Looks up a static host method through the backend and logs a miss.
 */
#include "engine/platform/host_bridge.h"

#include "engine/base/log.h"

namespace engine {

bool HostBridge::getStaticMethodInfo(HostMethod& method, const std::string& classPath,
                                     const std::string& name, const std::string& signature) {
    // A fresh value, so the backend starts with null env, classRef and methodId.
    method = HostMethod{classPath, name, signature};
    if (findStaticMethod(method))
        return true;
    log("host method not found: %s.%s %s", classPath.c_str(), name.c_str(), signature.c_str());
    return false;
}

} // namespace engine
