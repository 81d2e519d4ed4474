#pragma once

#include "engine/action/action.h"

#include <vector>

namespace engine {

class Node;

/// Runs every action of every node, in the order they were started.
class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target); // retains; starts the action
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    int numberOfRunningActions(const Node* target) const;
    /// Steps every action by dt; finished ones are released. Actions added
    /// during the update first step in the next update.
    void update(float dt);
    void clear();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    std::vector<Entry> m_entries;
    bool m_updating = false;
};

} // namespace engine
