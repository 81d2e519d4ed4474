/*
 * Stands in for a real host: a lookup succeeds unless its name was marked missing, and calls are
 * noted and passed to a handler or answered from a table.
 */
#include "engine/platform/recording_host.h"

namespace engine {

bool RecordingHost::findStaticMethod(HostMethod& method) {
    // Only the name is compared; class path and signature play no part.
    Request request{method.name, m_missing.count(method.name) == 0};
    if (m_keepRecords)
        m_requests.push_back(request);
    if (m_listener)
        m_listener(request);
    return request.found;
}

void RecordingHost::callStaticVoidMethod(HostMethod& method) {
    if (m_keepRecords)
        m_calls.push_back(method.name);
    if (m_onCall)
        m_onCall(method.name);
}

float RecordingHost::callStaticFloatMethod(HostMethod& method) {
    if (m_keepRecords)
        m_calls.push_back(method.name);
    auto it = m_answers.find(method.name);
    return it == m_answers.end() ? 1.0f : it->second;
}

} // namespace engine
