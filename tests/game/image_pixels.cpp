/*
 * Decodes an image file into tightly packed RGBA bytes, whatever pixel format the file had, and
 * builds the names of the decoration images.
 */
#include "tests/game/image_pixels.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

Pixels load_pixels(const std::string& path) {
    Pixels p;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // Freed before the check, so a failed conversion leaks nothing; SDL accepts a null surface
    // here.
    SDL_FreeSurface(loaded);
    if (!s) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return p;
    }
    p.w = s->w;
    p.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows in a surface may be padded, so each starts at y * pitch, while only w * 4 bytes of
        // it are copied.
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        p.rgba.insert(p.rgba.end(), row, row + std::size_t(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return p;
}

std::string decoration_file(int pizza, int kind, int variant) {
    return "decorate_" + std::to_string(pizza) + "_" + std::to_string(kind) + "_" + std::to_string(variant) +
           ".png";
}
