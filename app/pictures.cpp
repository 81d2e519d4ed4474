#include "app/pictures.h"

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/app_paths.h"
#include "engine/platform/runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <glib.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "Pizza Kitchen";

// A picture is written under a hidden name of its own first, random so that nobody can lay a file
// or a link in its way, and locked while it is written. Earlier versions wrote "NAME.png.part".
constexpr std::string_view kTemporaryPrefix = ".pizza-";
constexpr std::string_view kPartSuffix = ".png.part";

bool is_temporary_picture(std::string_view name) {
    return name.ends_with(kPartSuffix) && (name.starts_with(kTemporaryPrefix) || name.starts_with("pizza-"));
}

std::string random_name() {
    std::random_device random;
    return std::string(kTemporaryPrefix) + engine::format("%08x%08x", random(), random()) +
           std::string(kPartSuffix);
}

// An open folder, closed at the end of the scope.
class Folder {
public:
    explicit Folder(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (fd >= 0)
            ::close(fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const int fd;
};

// Whether `name` in `folder` still is the file open as `fd` (a starting game may have removed it).
bool still_named(int folder, int fd, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A new hidden file in `folder`, made by this call alone (never an existing file, never through a
// link) and locked; -1 with errno on failure.
int create_temporary(int folder, std::string& name) {
    for (int tries = 0; tries < 100; ++tries) {
        name = random_name();
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return -1;
        if (fd < 0)
            continue;
        // Locked so that a game starting meanwhile leaves it be (a file system without locks
        // still gets the picture). One that took it for a leftover just before: another name.
        flock(fd, LOCK_EX);
        if (still_named(folder, fd, name))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Gives the file `from` the name `to` if nothing has that name yet, in one step: two games that
// finish a bake at once never take the same name. False with errno (EEXIST: taken).
bool claim_name(int folder, const std::string& from, const std::string& to) {
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing (a network share) can make a second name.
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0)
        return false;
    unlinkat(folder, from.c_str(), 0);
    return true;
}

bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return ::fsync(fd) == 0;
}

std::string local_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    return stamp;
}

} // namespace

std::string write_picture(const std::string& folder, const std::string& stamp,
                          const std::vector<uint8_t>& png) {
    const Folder dir(folder);
    std::string temporary;
    const int fd = dir.fd < 0 ? -1 : create_temporary(dir.fd, temporary);
    if (fd < 0) {
        engine::log("picture: cannot write into %s: %s", folder.c_str(), std::strerror(errno));
        return {};
    }
    std::string name;
    bool ok = write_all(fd, png);
    for (int n = 1; ok; ++n) {
        name = "pizza-" + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        if (claim_name(dir.fd, temporary, name))
            break;
        ok = errno == EEXIST && n < 10000;
    }
    const int error = errno;
    ::close(fd);
    if (!ok) {
        unlinkat(dir.fd, temporary.c_str(), 0);
        engine::log("picture: cannot write %s: %s",
                    (fs::path(folder) / (name.empty() ? temporary : name)).c_str(), std::strerror(error));
        return {};
    }
    return (fs::path(folder) / name).string();
}

void remove_leftover_pictures(const std::string& folder) {
    const Folder dir(folder);
    DIR* list = dir.fd < 0 ? nullptr : fdopendir(::dup(dir.fd));
    if (!list)
        return;
    int removed = 0;
    while (const dirent* entry = readdir(list)) {
        const std::string name = entry->d_name;
        if (!is_temporary_picture(name))
            continue;
        // A game writing it now holds its lock; a planted link or FIFO is not ours to open.
        const int fd = ::openat(dir.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            still_named(dir.fd, fd, name) && unlinkat(dir.fd, name.c_str(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    closedir(list);
    if (removed > 0)
        engine::log("picture: removed %d unfinished pictures that an earlier run left in %s", removed,
                    folder.c_str());
}

std::string default_pictures_folder() {
    // GLib builds it on HOME as it stands: a relative one would put the pictures in the current folder.
    if (const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
        pictures && pictures[0] == '/') {
        return (fs::path(pictures) / kFolderName).string();
    }
    // The home by the same rule as the saved progress's; none: no pictures.
    const std::string home = engine::homeFolder();
    return home.empty() ? home : (fs::path(home) / kFolderName).string();
}

std::string pictures_folder(const std::string& chosen, bool none, bool headless) {
    if (!chosen.empty()) {
        return chosen;
    }
    return none || headless ? std::string() : default_pictures_folder();
}

void keep_pictures_in(engine::Runner& runner, const std::string& folder,
                      std::function<void(const std::string& path)> saved) {
    remove_leftover_pictures(folder);
    runner.director().setPictureKeeper([&runner, folder, saved](const std::vector<engine::Node*>& nodes) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) {
            engine::log("picture: cannot make the folder %s: %s", folder.c_str(), error.message().c_str());
            return;
        }
        const std::vector<uint8_t> png = runner.drawPicture(nodes);
        if (png.empty()) {
            return;
        }
        if (const std::string path = write_picture(folder, local_stamp(), png); !path.empty() && saved) {
            saved(path);
        }
    });
}
