#pragma once

// Writing rendered assets to disk. Each function throws std::runtime_error on failure.

#include <cairo.h>
#include <string>
#include <vector>

namespace gen {

void writePng(cairo_surface_t* surface, const std::string& path);
/// Opaque JPEG; transparent pixels are composed over white.
void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality = 90);

struct LoudnessReport {
    double gain = 1;    ///< applied factor
    double peak = 0;    ///< after normalising, 0..1
    double loudRms = 0; ///< loudest 50 ms window's RMS after normalising
};

/// Brings the loudest 50 ms of the sound to one RMS level, then lowers it further if a peak would
/// exceed -1 dBFS: every effect plays at about the same loudness and none clips.
LoudnessReport normalise(std::vector<float>& samples, int rate);

/// Mono MP3 (constant bit rate, no tag), so the file starts with a frame header.
void writeMp3(const std::vector<float>& samples, int rate, const std::string& path);

} // namespace gen
