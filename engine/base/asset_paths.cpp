/*
 * Turns flat asset names into paths by probing the search folders in order, and loads text through
 * the same lookup. Both resolve and readText end up in resolveIn, so they share its name check and
 * folder list. On Android an empty search folder stands for the packed assets, which is why
 * readText opens files through SDL there.
 */
#include "engine/base/asset_paths.h"

#ifdef __ANDROID__
#include <SDL.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Rejects ".." anywhere in the name, so "a..b.png" fails too.
bool isFlatName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

std::optional<std::string> AssetPaths::resolve(const std::string& name) const {
    return resolveIn("", name);
}

std::optional<std::string> AssetPaths::resolveIn(const std::string& folder, const std::string& name) const {
    if (!isFlatName(name) || (!folder.empty() && !isFlatName(folder)))
        return std::nullopt;
    const std::string relative = folder.empty() ? name : folder + "/" + name;
    for (const std::string& dir : m_dirs) {
#ifdef __ANDROID__
        // No folder: the assets packed in the app, which only SDL's file functions reach.
        if (dir.empty()) {
            if (SDL_RWops* file = SDL_RWFromFile(relative.c_str(), "rb")) {
                SDL_RWclose(file);
                return relative;
            }
            // Without this, the empty folder would be probed as "." below.
            continue;
        }
#endif
        const std::filesystem::path path = std::filesystem::path(dir.empty() ? "." : dir) / relative;
        // With an error code, an unreadable folder counts as a miss instead of throwing, and the
        // search goes on.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error))
            return path.string();
    }
    return std::nullopt;
}

std::optional<std::string> AssetPaths::readText(const std::string& name) const {
    const auto path = resolve(name);
    if (!path)
        return std::nullopt;
#ifdef __ANDROID__
    std::size_t size = 0;
    void* data = SDL_LoadFile(path->c_str(), &size);
    if (!data)
        return std::nullopt;
    std::string content(static_cast<const char*>(data), size);
    SDL_free(data);
    return content;
#else
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    // For an empty file this sets the fail bit on content, not on in, so the result is an empty
    // string, not nullopt.
    content << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return content.str();
#endif
}

} // namespace engine
