#pragma once

#include "engine/base/geometry.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Director;
class Node;

/// The images one node shows itself (not its children's).
struct NodeImages {
    const std::string* shown = nullptr;                 ///< null or empty for none
    const std::vector<std::string>* upcoming = nullptr; ///< an animation's next frames
    bool anywhere = false;                              ///< particles fly beyond their node's box
    bool any() const { return shown && !shown->empty(); }
};
/// The one place that knows which kinds of node show images.
NodeImages imagesOf(const Node& node);

/// Exact fit: the director's design points (origin bottom-left, y up) onto a width x height output
/// (origin top-left).
Transform designToOutput(const Director& director, int width, int height);

/// Whether a box drawn through `toPixels` reaches into the width x height output grown by `margin`
/// output sizes on each side.
bool boxInView(const Transform& toPixels, Size box, float margin, int width, int height);

/// Every image that the visible nodes under `node` show or are about to show (an animation's next
/// frames), where the node is within one output size of the view.
void forEachImageSoon(const Node& node, const Transform& parentToPixels, int width, int height,
                      const std::function<void(const std::string&)>& want);

/// Every image that `node` and its children show, visible or not.
void collectImages(const Node& node, std::set<std::string>& names);

} // namespace engine
