#pragma once

// The child keeps what they made: pictures the game offers (the baked pizza) are saved as PNG files
// in a folder on the desktop, named by the date and time.

#include <functional>
#include <string>

namespace engine {
class Runner;
}

/// "Pizza Kitchen" in the user's pictures folder (the XDG pictures directory), else in the home folder.
std::string default_pictures_folder();

/// Where a run keeps its pictures, empty for nowhere: `chosen` (--pictures) when given; nowhere with
/// `none` (--no-pictures) or, so that scripts stay free of side effects, in a headless run; else the
/// default folder.
std::string pictures_folder(const std::string& chosen, bool none, bool headless);

/// Saves every picture the game offers in `folder` (made when needed) as a PNG named by the local date
/// and time; `saved` hears the path of each file written. A save that fails is logged and leaves no
/// file behind.
void keep_pictures_in(engine::Runner& runner, const std::string& folder,
                      std::function<void(const std::string& path)> saved);
