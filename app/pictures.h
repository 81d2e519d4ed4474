#pragma once

// The child keeps what they made: pictures the game offers (the baked pizza) are saved as PNG files
// in a folder on the desktop, named by the date and time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
/// and time (write_picture); `saved` hears the path of each file written. A save that fails is
/// logged and leaves no file behind. What an earlier run left half-written is removed first.
void keep_pictures_in(engine::Runner& runner, const std::string& folder,
                      std::function<void(const std::string& path)> saved);

/// Writes `png` into `folder` as "pizza-STAMP.png", or "pizza-STAMP-2.png", ... when that name is
/// taken: never over another file, never through a link. It is written whole under a hidden name
/// of its own (locked meanwhile, unguessable), then given the first free name in one step. The
/// path written, or empty with a log line.
std::string write_picture(const std::string& folder, const std::string& stamp,
                          const std::vector<uint8_t>& png);

/// Removes the temporary pictures that a run ended while writing (a kill, a crash, a power cut) left
/// in `folder`; the ones another game is writing now are locked and stay.
void remove_leftover_pictures(const std::string& folder);
