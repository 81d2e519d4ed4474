#include "engine/platform/app_paths.h"

#include "engine/storage/sqlite_store.h"

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The XDG rules: a folder named by the environment counts only when it is an absolute path.
std::string absoluteEnv(const char* name) {
    const char* value = SDL_getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

std::string homeFolder() {
    if (std::string home = absoluteEnv("HOME"); !home.empty())
        return home;
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string userDataFolder() {
    if (std::string data = absoluteEnv("XDG_DATA_HOME"); !data.empty())
        return data;
    const std::string home = homeFolder();
    return home.empty() ? home : (std::filesystem::path(home) / ".local/share").string();
}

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
        if (const std::string data = userDataFolder(); !data.empty())
            dirs.push_back((std::filesystem::path(data) / identity.dataAssetDir).string());
        const char* shared = SDL_getenv("XDG_DATA_DIRS");
        std::string_view list = shared && *shared ? shared : "/usr/local/share:/usr/share";
        while (!list.empty()) {
            const std::size_t colon = std::min(list.find(':'), list.size());
            if (colon > 0 && list[0] == '/') // relative entries are ignored, as the XDG rules say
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
    std::error_code error;
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir, error);
        return (std::filesystem::path(dataDir) / identity.storeFile).string();
    }
    const std::string data = userDataFolder();
    if (data.empty())
        return {};
    // The folders the XDG rules make are the user's alone. One that cannot be made (a file in its
    // place) is said by the store that cannot open its file.
    const std::filesystem::path dir = std::filesystem::path(data) / identity.organisation / identity.name;
    std::filesystem::path made;
    for (const auto& part : dir) {
        made /= part;
        ::mkdir(made.c_str(), 0700);
    }
    return (dir / identity.storeFile).string();
}

std::unique_ptr<SqliteStore> openStore(const AppIdentity& identity, const std::string& dataDir) {
    const std::string file = storeFilePath(identity, dataDir);
    if (file.empty())
        return SqliteStore::inMemoryOnly(
            "there is no home folder: HOME is unset or not an absolute path, and the account has none");
    return std::make_unique<SqliteStore>(file);
}

} // namespace engine
