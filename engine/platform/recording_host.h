#pragma once

#include "engine/platform/host_bridge.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// Test host: records every method asked for, answers float methods from a
/// table (default 1.0), and lacks the methods it is told to lack. The desktop
/// host builds on it.
class RecordingHost : public HostBridge {
public:
    struct Request {
        std::string name;
        bool found;
    };

    void setAnswer(const std::string& name, float value) { m_answers[name] = value; }
    void setMissing(const std::string& name) { m_missing.insert(name); }
    /// Called for every method asked for, found or not.
    void setListener(std::function<void(const Request&)> l) { m_listener = std::move(l); }
    /// Called when a found void method is called (a program hooks its own host methods here).
    void setCallHandler(std::function<void(const std::string& name)> h) { m_onCall = std::move(h); }

    const std::vector<Request>& requests() const { return m_requests; }
    const std::vector<std::string>& calls() const { return m_calls; }
    void clear() {
        m_requests.clear();
        m_calls.clear();
    }
    /// Off: requests() and calls() stay empty (a long windowed run polls every
    /// frame); the listener and the call handler still fire.
    void setKeepRecords(bool keep) { m_keepRecords = keep; }

    void callStaticVoidMethod(HostMethod& method) override;
    float callStaticFloatMethod(HostMethod& method) override;

protected:
    bool findStaticMethod(HostMethod& method) override;

private:
    std::map<std::string, float> m_answers;
    std::set<std::string> m_missing;
    std::vector<Request> m_requests;
    std::vector<std::string> m_calls;
    std::function<void(const Request&)> m_listener;
    std::function<void(const std::string&)> m_onCall;
    bool m_keepRecords = true;
};

} // namespace engine
