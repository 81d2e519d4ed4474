/*
 * Tells which images nodes show and where they land in the output. The two tree walks ask imagesOf
 * what each node shows: forEachImageSoon carries the transform down to test distance from the
 * view, while collectImages needs names only.
 */
#include "engine/render/scene_images.h"

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/extent.h"
#include "engine/scene/menu.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

namespace engine {

NodeImages imagesOf(const Node& node) {
    NodeImages images;
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        if (sprite->hasImage())
            images.shown = &sprite->getTexture();
        // Set even for a sprite without an image, but forEachImageSoon reads it only when
        // something is shown.
        images.upcoming = &sprite->upcomingImages();
    } else if (auto* item = dynamic_cast<const MenuItemImage*>(&node)) {
        images.shown = &item->currentImage();
    } else if (auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
        images.shown = &particles->definition().textureFile;
        images.anywhere = true;
    }
    return images;
}

Transform designToOutput(const Director& director, int width, int height) {
    Size design{float(width), float(height)};
    if (const View* view = director.getOpenGLView()) {
        const Size d = view->designSize();
        if (d.width > 0 && d.height > 0)
            design = d;
    }
    Transform toPixels;
    toPixels.a = float(width) / design.width;
    toPixels.d = -float(height) / design.height;
    // For a 480x320 design on a 960x640 output, a is 2, d is -2 and ty is 640: design y 0 lands on
    // row 640 and y 320 on row 0.
    toPixels.ty = float(height);
    return toPixels;
}

bool boxInView(const Transform& toPixels, Size box, float margin, int width, int height) {
    // All four corners count, because a turned node's extremes can be at any of them.
    Extent e;
    for (const Vec2 corner :
         {Vec2(0, 0), Vec2(box.width, 0), Vec2(box.width, box.height), Vec2(0, box.height)}) {
        const Vec2 p = toPixels.apply(corner);
        e.add(p.x, p.y);
    }
    const float mx = margin * float(width), my = margin * float(height);
    // The comparisons are strict, so a box that merely touches the edge is out.
    return e.right > -mx && e.left < float(width) + mx && e.bottom > -my && e.top < float(height) + my;
}

void forEachImageSoon(const Node& node, const Transform& parentToPixels, int width, int height,
                      const std::function<void(const std::string&)>& want) {
    // A hidden node ends the walk for its whole subtree, as it does in drawing.
    if (!node.isVisible())
        return;
    const Transform toPixels = parentToPixels * node.nodeToParentTransform();
    const NodeImages images = imagesOf(node);
    if (images.any() && (images.anywhere || boxInView(toPixels, node.getContentSize(), 1, width, height))) {
        want(*images.shown);
        if (images.upcoming)
            for (const std::string& next : *images.upcoming)
                want(next);
    }
    for (const Node* child : node.getChildren())
        forEachImageSoon(*child, toPixels, width, height, want);
}

// Only the frame shown now is collected, not an animation's upcoming ones.
void collectImages(const Node& node, std::set<std::string>& names) {
    const NodeImages images = imagesOf(node);
    if (images.any())
        names.insert(*images.shown);
    for (const Node* child : node.getChildren())
        collectImages(*child, names);
}

} // namespace engine
