#pragma once

#include "engine/base/geometry.h"

#include <string>

namespace engine {

/// What a game tells the engine about itself: its names, where its files live, its window and the
/// picture it is drawn for. The engine knows no game of its own; the program passes this in.
struct AppIdentity {
    std::string title;      ///< the window's title, and the name the desktop knows the program by
    std::string windowIcon; ///< the asset image shown as the window's icon; empty: the desktop's default
    /// With `name`, the per-user data folder: `organisation/name` in the user's XDG data folder.
    std::string organisation;
    std::string name;
    std::string storeFile; ///< the save store's file name in the data folder
    /// Where asset folders may be: relative to the program's folder (a build tree, an install),
    /// absolute (the install prefix's), and relative to each XDG data folder.
    std::string relativeAssetDir;
    std::string installAssetDir;
    std::string dataAssetDir;
    /// A file that only a finished asset folder holds (its generator writes it last).
    std::string assetMarker;
    /// The picture the game is drawn for: a window opens at this size, and letterboxed it keeps
    /// this shape; headless runs draw a frame of this size unless told otherwise.
    Size designSize;
};

} // namespace engine
