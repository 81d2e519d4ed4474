#include "engine/input/event_dispatcher.h"

#include "engine/director/director.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

struct EventDispatcher::Impl {
    struct Entry {
        ListenerId id;
        Node* node;
        bool isTouch;
        TouchListener touch;
        KeyListener key;
    };

    // Entries are shared so that one whose callback is running stays alive
    // even if that callback removes it.
    std::vector<std::shared_ptr<Entry>> listeners;
    // Touch id -> the listeners that claimed it, topmost first.
    std::map<int, std::vector<ListenerId>> claims;
    ListenerId nextId = 1;

    std::shared_ptr<Entry> find(ListenerId id) const {
        for (const auto& e : listeners)
            if (e->id == id)
                return e;
        return nullptr;
    }
};

namespace {

// Each node's place in the drawing order of the running scene: children with
// negative z, the node itself, then the rest.
void collectDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order) {
    const std::vector<Node*> children = node->childrenInDrawOrder();
    auto it = children.begin();
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it)
        collectDrawOrder(*it, order);
    order.emplace(node, static_cast<int>(order.size()));
    for (; it != children.end(); ++it)
        collectDrawOrder(*it, order);
}

std::unordered_map<const Node*, int> runningSceneOrder() {
    std::unordered_map<const Node*, int> order;
    if (const Scene* scene = Director::instance().getRunningScene())
        collectDrawOrder(scene, order);
    return order;
}

Touch makeTouch(int id, Vec2 viewLocation) {
    Touch touch;
    touch.id = id;
    touch.viewLocation = viewLocation;
    touch.location = Director::instance().convertToGL(viewLocation);
    return touch;
}

} // namespace

EventDispatcher::Impl& EventDispatcher::impl() {
    if (!m_impl)
        m_impl = std::make_shared<Impl>();
    return *m_impl;
}

EventDispatcher::ListenerId EventDispatcher::addTouchListener(Node* node, TouchListener listener) {
    Impl& d = impl();
    const ListenerId id = d.nextId++;
    d.listeners.push_back(
        std::make_shared<Impl::Entry>(Impl::Entry{id, node, true, std::move(listener), {}}));
    return id;
}

EventDispatcher::ListenerId EventDispatcher::addKeyListener(Node* node, KeyListener listener) {
    Impl& d = impl();
    const ListenerId id = d.nextId++;
    d.listeners.push_back(
        std::make_shared<Impl::Entry>(Impl::Entry{id, node, false, {}, std::move(listener)}));
    return id;
}

void EventDispatcher::removeListener(ListenerId id) {
    if (!m_impl)
        return;
    std::erase_if(m_impl->listeners, [id](const auto& e) { return e->id == id; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    if (!m_impl)
        return;
    std::erase_if(m_impl->listeners, [node](const auto& e) { return e->node == node; });
}

void EventDispatcher::clear() {
    if (!m_impl)
        return;
    m_impl->listeners.clear();
    m_impl->claims.clear();
}

void EventDispatcher::setEnabled(bool on) {
    // Fingers that are down when dispatch goes off stay ignored until lifted,
    // even if dispatch comes back on meanwhile.
    if (!on && m_impl)
        m_impl->claims.clear();
    m_enabled = on;
}

bool EventDispatcher::isClaimedBy(int touchId, ListenerId listener) const {
    if (!m_impl)
        return false;
    auto it = m_impl->claims.find(touchId);
    return it != m_impl->claims.end() &&
           std::find(it->second.begin(), it->second.end(), listener) != it->second.end();
}

bool EventDispatcher::delivering() const {
    // A running transition keeps input off whatever a scene's timer switches.
    return m_enabled && !Director::instance().transition();
}

namespace {

// Listeners of the given kind bound to nodes of the running scene, topmost
// first; among listeners of one node the latest added comes first.
template <class Entry>
std::vector<std::shared_ptr<Entry>> servingOrder(const std::vector<std::shared_ptr<Entry>>& listeners,
                                                 bool touch) {
    const auto order = runningSceneOrder();
    std::vector<std::pair<int, std::shared_ptr<Entry>>> ranked;
    for (const auto& e : listeners) {
        if (e->isTouch != touch)
            continue;
        auto it = order.find(e->node);
        if (it != order.end())
            ranked.emplace_back(it->second, e);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->id > b.second->id;
    });
    std::vector<std::shared_ptr<Entry>> result;
    result.reserve(ranked.size());
    for (auto& r : ranked)
        result.push_back(std::move(r.second));
    return result;
}

} // namespace

void EventDispatcher::touchBegan(int id, Vec2 viewLocation) {
    auto keep = m_impl; // a callback may clear the dispatcher
    if (!keep)
        return;
    Impl& d = *keep;
    d.claims.erase(id);
    if (!delivering())
        return;
    const Touch touch = makeTouch(id, viewLocation);
    const auto candidates = servingOrder(d.listeners, true);
    std::vector<ListenerId> claimers;
    for (const auto& e : candidates) {
        // Skip listeners removed by an earlier callback of this dispatch, and
        // stop if that callback switched dispatch off.
        if (!delivering())
            break;
        if (!d.find(e->id) || !e->touch.onBegan)
            continue;
        if (!e->touch.onBegan(touch))
            continue;
        claimers.push_back(e->id);
        if (e->touch.swallow)
            break;
    }
    if (!claimers.empty() && delivering())
        d.claims[id] = std::move(claimers);
}

void EventDispatcher::deliverToClaimers(int id, Vec2 viewLocation, Phase phase) {
    auto keep = m_impl; // a callback may clear the dispatcher
    if (!keep)
        return;
    Impl& d = *keep;
    auto it = d.claims.find(id);
    if (it == d.claims.end())
        return;
    const std::vector<ListenerId> claimers = it->second;
    // An end or cancel closes the touch, delivered or not; a move while input
    // is off drops it too.
    if (phase != Phase::Moved || !delivering())
        d.claims.erase(it);
    if (!delivering())
        return;
    const Touch touch = makeTouch(id, viewLocation);
    const auto order = runningSceneOrder();
    for (ListenerId listenerId : claimers) {
        if (!delivering())
            break;
        auto e = d.find(listenerId);
        // A listener whose node has left the running scene is gone for input.
        if (!e || !order.count(e->node))
            continue;
        const auto& cb = phase == Phase::Moved   ? e->touch.onMoved
                         : phase == Phase::Ended ? e->touch.onEnded
                                                 : e->touch.onCancelled;
        if (cb)
            cb(touch);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 viewLocation) {
    deliverToClaimers(id, viewLocation, Phase::Moved);
}
void EventDispatcher::touchEnded(int id, Vec2 viewLocation) {
    deliverToClaimers(id, viewLocation, Phase::Ended);
}
void EventDispatcher::touchCancelled(int id, Vec2 viewLocation) {
    deliverToClaimers(id, viewLocation, Phase::Cancelled);
}

void EventDispatcher::keyPressed(int keyCode) {
    deliverKey(keyCode, &KeyListener::onKeyPressed);
}

void EventDispatcher::keyReleased(int keyCode) {
    deliverKey(keyCode, &KeyListener::onKeyReleased);
}

void EventDispatcher::deliverKey(int keyCode, std::function<void(int)> KeyListener::*handler) {
    auto keep = m_impl;
    if (!keep || !delivering())
        return;
    for (const auto& e : servingOrder(keep->listeners, false)) {
        if (!delivering())
            break;
        if (keep->find(e->id) && e->key.*handler)
            (e->key.*handler)(keyCode);
    }
}

} // namespace engine
