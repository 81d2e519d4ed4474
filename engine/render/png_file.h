#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Encodes `surface` as a PNG into `png`; false, with SDL's error set, on failure.
bool encodePng(SDL_Surface* surface, std::vector<uint8_t>& png);
/// Encodes `surface` as a PNG in memory, then writes it to `path` in one go, checking every step: a
/// full disk fails the write (the encoder alone does not notice it) and leaves no cut file. False,
/// with SDL's error set, on failure.
bool writePng(SDL_Surface* surface, const std::string& path);

} // namespace engine
