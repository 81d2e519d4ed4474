#pragma once

// Generated images as pixels, for the tests that look at the art itself.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// An image's RGBA pixels, straight alpha, rows top to bottom; 0 × 0 when it did not load.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    /// The pixel's number, rows top to bottom (x and y inside the image).
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    }
    const std::uint8_t* at(int x, int y) const { return &rgba[index(x, y) * 4]; }
    /// 0 off the image.
    std::uint8_t alpha(int x, int y) const { return inside(x, y) ? at(x, y)[3] : 0; }
};

/// A PNG or JPEG file's pixels; a file that does not load fails the test.
Pixels load_pixels(const std::string& path);

/// "decorate_N_K_V.png": pizza N's decoration of kind K (1 the cloth .. 10 the board) in look V.
std::string decoration_file(int pizza, int kind, int variant);
