#pragma once

#include "engine/platform/window_place.h"

#include <optional>
#include <string>

namespace desktop {

/// The window's place between runs, in a small key file beside the save store ("window.ini"):
///
///     [Window]
///     X=312
///     Y=54
///     Width=1296
///     Height=972
///     FullScreen=false
///
/// It is read whole and checked whole: a file with anything else in it, or a value out of range,
/// is not used at all.
std::string windowPlaceFile(const std::string& storeFile);

/// The place kept in `file`; nothing when there is none (a first run, `problem` left empty) or
/// when the file is not a whole and sound one (`problem` says why, in one line).
std::optional<engine::WindowPlace> readWindowPlace(const std::string& file, std::string& problem);

/// Keeps `place` in `file`, which is replaced whole (a crash leaves the old file or the new one);
/// false, with `problem` set, when it cannot be written.
bool writeWindowPlace(const std::string& file, const engine::WindowPlace& place, std::string& problem);

} // namespace desktop
