#include "engine/platform/app_paths.h"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

namespace engine {

namespace {

std::string defaultDataDir(const AppIdentity& identity) {
    std::string dir;
    if (char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.name.c_str())) {
        dir = pref;
        SDL_free(pref);
    }
    return dir.empty() ? std::string(".") : dir;
}

} // namespace

std::vector<std::string> assetDirCandidates(const AppIdentity& identity) {
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        // Relative to the program first, so that a copied or relocated tree plays as it is.
        const std::filesystem::path dir(base);
        SDL_free(base);
        dirs.push_back((dir / "assets").string());
        if (!identity.relativeAssetDir.empty())
            dirs.push_back((dir / identity.relativeAssetDir).lexically_normal().string());
    }
    if (!identity.installAssetDir.empty())
        dirs.push_back(identity.installAssetDir);
    // Then the XDG data folders, as a desktop expects.
    if (!identity.dataAssetDir.empty()) {
        const char* home = SDL_getenv("XDG_DATA_HOME");
        const char* user = SDL_getenv("HOME");
        if (home && *home)
            dirs.push_back((std::filesystem::path(home) / identity.dataAssetDir).string());
        else if (user && *user)
            dirs.push_back((std::filesystem::path(user) / ".local/share" / identity.dataAssetDir).string());
        const char* shared = SDL_getenv("XDG_DATA_DIRS");
        std::string_view list = shared && *shared ? shared : "/usr/local/share:/usr/share";
        while (!list.empty()) {
            const std::size_t colon = std::min(list.find(':'), list.size());
            if (colon > 0)
                dirs.push_back(
                    (std::filesystem::path(list.substr(0, colon)) / identity.dataAssetDir).string());
            list.remove_prefix(std::min(colon + 1, list.size()));
        }
    }
    std::vector<std::string> unique;
    for (std::string& dir : dirs)
        if (std::find(unique.begin(), unique.end(), dir) == unique.end())
            unique.push_back(std::move(dir));
    return unique;
}

std::vector<std::string> findAssetDirs(const AppIdentity& identity) {
    std::vector<std::string> found;
    std::error_code error;
    for (std::string& dir : assetDirCandidates(identity))
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / identity.assetMarker, error))
            found.push_back(std::move(dir));
    return found;
}

std::string storeFilePath(const AppIdentity& identity, const std::string& dataDir) {
    const std::string dir = dataDir.empty() ? defaultDataDir(identity) : dataDir;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    return (std::filesystem::path(dir) / identity.storeFile).string();
}

} // namespace engine
