#include "app/pictures.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/runner.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <glib.h>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "Pizza Kitchen";

/// "pizza-2026-12-24-15-04-05.png" in `folder`, with "-2", "-3", ... before ".png" if that is taken.
fs::path free_name(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "pizza-%Y-%m-%d-%H-%M-%S", &local);
    fs::path path = folder / (std::string(stamp) + ".png");
    std::error_code error;
    for (int n = 2; fs::exists(path, error); ++n) {
        path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    }
    return path;
}

} // namespace

std::string default_pictures_folder() {
    if (const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) {
        return (fs::path(pictures) / kFolderName).string();
    }
    return (fs::path(g_get_home_dir()) / kFolderName).string();
}

std::string pictures_folder(const std::string& chosen, bool none, bool headless) {
    if (!chosen.empty()) {
        return chosen;
    }
    return none || headless ? std::string() : default_pictures_folder();
}

void keep_pictures_in(engine::Runner& runner, const std::string& folder,
                      std::function<void(const std::string& path)> saved) {
    runner.director().setPictureKeeper([&runner, folder, saved](const std::vector<engine::Node*>& nodes) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            engine::log("picture: cannot make the folder %s: %s", folder.c_str(), error.message().c_str());
            return;
        }
        // Written beside its name and renamed when whole, so a failed save leaves no broken picture.
        const fs::path path = free_name(folder);
        fs::path part = path;
        part += ".part";
        if (!runner.savePicture(nodes, part.string())) {
            return;
        }
        fs::rename(part, path, error);
        if (error) {
            engine::log("picture: cannot write %s: %s", path.c_str(), error.message().c_str());
            fs::remove(part, error);
            return;
        }
        if (saved) {
            saved(path.string());
        }
    });
}
