#pragma once

#include "engine/base/geometry.h"

#include <vector>

namespace engine {

/// Where a desktop window opens, in the desktop's coordinates (SDL's window coordinates): the
/// top-left corner of the window's frame (its title bar and borders, which the window manager puts
/// where a new window is asked to be), and the size of its inside.
///
/// The first window is the largest of the game's shape within kFirstWindowShare of the primary
/// screen's usable area (the screen less its panels), centred: on a small screen its title bar
/// and its bottom edge show, on a big one it is not lost. A window kept from the last run goes
/// back where it was while that place is still on a screen, and shrinks on one now too small.

/// A window's place to keep between runs: its frame as a window (also while it is full screen,
/// where it comes back to), and whether it is full screen.
struct WindowPlace {
    Rect frame;
    bool fullScreen = false;
    bool operator==(const WindowPlace&) const = default;
};

/// The share, in width and in height, of the usable area a first window takes at most.
inline constexpr float kFirstWindowShare = 0.9f;

/// The first window on a screen whose usable area is `usable`: exactly `design`'s shape (4:3 for
/// 1024 x 768), in whole pixels, centred; at least one step of that shape.
Rect firstWindowFrame(Rect usable, Size design);

/// `kept` on today's screens (their usable areas, the primary first): on the screen that holds
/// most of it, moved inside it. Too big for that screen, it is shrunk to a first window's room
/// there, its shape kept, and centred; on no screen at all (one since unplugged) it is centred on
/// the primary. Empty `screens`: `kept` as it is.
Rect fitWindowFrame(Rect kept, const std::vector<Rect>& screens);

} // namespace engine
