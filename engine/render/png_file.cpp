/*
 * Encodes a surface to PNG bytes through an SDL_RWops whose callbacks append to a vector, and
 * opens the target file only once that has succeeded, so a failed encode leaves a file already at
 * the path untouched.
 */
#include "engine/render/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

bool encodePng(SDL_Surface* s, std::vector<uint8_t>& png) {
    png.clear();
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink)
        return false;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &png;
    sink->size = [](SDL_RWops* rw) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
    };
    sink->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        const Sint64 end = Sint64(static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
        // Writes only append, so the position is always the end: a zero offset from RW_SEEK_CUR or
        // RW_SEEK_END reports the size, and anything else gets SDL_SetError's -1.
        return offset == 0 && whence != RW_SEEK_SET
                   ? end
                   : SDL_SetError("a PNG in memory is written straight through");
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size * count);
        return count;
    };
    sink->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    return IMG_SavePNG_RW(s, sink, 1) == 0;
}

bool writePng(SDL_Surface* s, const std::string& path) {
    std::vector<uint8_t> png;
    if (!encodePng(s, png))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    // SDL_SetError returns -1, so the comparison stores the reason and yields false.
    if (!file)
        return SDL_SetError("%s", std::strerror(errno)) == 0;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing comes first in the expression, so it happens even after a short write; it also
    // flushes, and may be where a full disk first shows.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        SDL_SetError("%s", std::strerror(errno));
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace engine
