/*
 * Holds one retained reference per entry, starts each action on its node and steps it until it is
 * done or removed. While update() runs, a removal only marks the entry and stops its action; the
 * sweep at the end of update() erases the marked entries and releases their actions. Outside
 * update() a removal does both at once.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    clear();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target)
        return;
    // An entry marked as removed does not count, so an action stopped during an update can be
    // added again before the sweep; each entry then owns its own retain.
    for (const Entry& e : m_entries)
        if (e.action == action && !e.removed)
            return;
    action->retain();
    m_entries.push_back({action, target, false});
    action->start(target);
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.action != action || e.removed)
            continue;
        e.removed = true;
        action->stop();
        // Erasing during an update would shift the entries under its index, so the sweep does it
        // then.
        if (!m_updating) {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            action->release();
        }
        return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    std::vector<Action*> released;
    for (Entry& e : m_entries) {
        if (e.target != target || e.removed)
            continue;
        e.removed = true;
        e.action->stop();
        if (!m_updating)
            released.push_back(e.action);
    }
    if (m_updating)
        return;
    std::erase_if(m_entries, [target](const Entry& e) { return e.target == target && e.removed; });
    // Released only after the entries are gone, so a destructor that calls back in finds a
    // consistent list.
    for (Action* a : released)
        a->release();
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [target](const Entry& e) {
        return e.target == target && !e.removed;
    }));
}

void ActionManager::update(float dt) {
    m_updating = true;
    // Actions added by the steps below wait for the next update.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed)
            continue;
        // Entries are reached by index because a step may add an action, and the growing vector
        // would invalidate a reference.
        Action* action = m_entries[i].action;
        action->step(dt);
        // The step may have removed it (a callback stopping its node's actions).
        if (m_entries[i].removed)
            continue;
        if (action->isDone()) {
            m_entries[i].removed = true;
            action->stop();
        }
    }
    m_updating = false;

    std::vector<Action*> finished;
    for (const Entry& e : m_entries)
        if (e.removed)
            finished.push_back(e.action);
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
    for (Action* a : finished)
        a->release();
}

void ActionManager::clear() {
    for (Entry& e : m_entries) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    if (m_updating)
        return;
    std::vector<Entry> entries;
    entries.swap(m_entries);
    for (const Entry& e : entries)
        e.action->release();
}

} // namespace engine
