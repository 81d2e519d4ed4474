/*
 * Keeps a window's position, size and full-screen state in a small key file between runs. Reading
 * goes from the file's type and size to its group and key names and then to each value, and the
 * first failure gives up the whole file with a one-line reason. Reader and writer share kNumbers,
 * so the keys, their order and their limits agree on both sides.
 */
#include "app/window_memory.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <glib.h>
#include <memory>

namespace desktop {

namespace {

constexpr const char* kGroup = "Window";
constexpr const char* kFileName = "window.ini";
// Far beyond any desktop, small enough that nothing overflows on the way to the window.
constexpr int kMostPixels = 100000;
// A place file is a few lines; anything much bigger is not one.
constexpr std::uintmax_t kMostBytes = 4096;

struct Number {
    const char* key;
    int least;
};
// The order matters: values[0] to values[3] are x, y, width and height in both reading and
// writing. A position may be negative, as on a screen left of the main one; a size is at least 1.
constexpr std::array<Number, 4> kNumbers{
    {{"X", -kMostPixels}, {"Y", -kMostPixels}, {"Width", 1}, {"Height", 1}}};
constexpr const char* kFullScreen = "FullScreen";

using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_free)>;
using Strings = std::unique_ptr<gchar*, decltype(&g_strfreev)>;

// Takes over the error and frees it, so the caller's pointer is dangling afterwards and must not
// be used again.
std::string taken(GError* error) {
    std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    return message;
}

// What `key` says, in the file's own words (cut short), for a line about a value that is wrong;
// GLib's own message names no value and is in the user's language.
std::string written(GKeyFile* keys, const char* key) {
    constexpr std::size_t kMostShown = 40;
    gchar* raw = g_key_file_get_value(keys, kGroup, key, nullptr);
    if (!raw)
        return std::string("there is no ") + key;
    std::string value = raw;
    g_free(raw);
    if (value.size() > kMostShown)
        value = value.substr(0, kMostShown) + "...";
    return std::string(key) + " is '" + value + "'";
}

} // namespace

// "saves/game.db" gives "saves/window.ini"; a bare file name gives one in the current folder.
std::string windowPlaceFile(const std::string& storeFile) {
    return (std::filesystem::path(storeFile).parent_path() / kFileName).string();
}

std::optional<engine::WindowPlace> readWindowPlace(const std::string& file, std::string& problem) {
    problem.clear();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    // Stops a folder, FIFO or device before it is opened, since reading some of those could block.
    if (status.type() != std::filesystem::file_type::regular) {
        problem = file + " is not a file";
        return std::nullopt;
    }
    // A failed size query returns the largest uintmax_t, so it is refused here as well.
    if (std::filesystem::file_size(file, error) > kMostBytes) {
        problem = file + " is too big to be a window's place";
        return std::nullopt;
    }
    auto fail = [&problem, &file](const std::string& why) {
        problem = file + ": " + why;
        return std::nullopt;
    };
    KeyFile keys(g_key_file_new(), g_key_file_free);
    GError* gerror = nullptr;
    if (!g_key_file_load_from_file(keys.get(), file.c_str(), G_KEY_FILE_NONE, &gerror))
        return fail(taken(gerror));
    gsize count = 0;
    Strings groups(g_key_file_get_groups(keys.get(), &count), g_strfreev);
    if (count != 1 || std::string(groups.get()[0]) != kGroup)
        return fail(std::string("not one [") + kGroup + "] group");
    Strings names(g_key_file_get_keys(keys.get(), kGroup, &count, nullptr), g_strfreev);
    // Rejects extra keys only; a missing one shows up when its value is read below.
    for (gsize i = 0; i < count; ++i) {
        const std::string name = names.get()[i];
        const bool known =
            name == kFullScreen ||
            std::any_of(kNumbers.begin(), kNumbers.end(), [&name](const Number& n) { return name == n.key; });
        if (!known)
            return fail("unknown key " + name);
    }
    std::array<int, kNumbers.size()> values{};
    for (std::size_t i = 0; i < kNumbers.size(); ++i) {
        values[i] = g_key_file_get_integer(keys.get(), kGroup, kNumbers[i].key, &gerror);
        // GLib returns 0 on failure, which is a valid X or Y, so the error has to be looked at
        // too, and before it is cleared. It must be null again for the next read.
        const bool bad = gerror || values[i] < kNumbers[i].least || values[i] > kMostPixels;
        g_clear_error(&gerror);
        if (bad)
            return fail(written(keys.get(), kNumbers[i].key) + ", not a whole number from " +
                        std::to_string(kNumbers[i].least) + " to " + std::to_string(kMostPixels));
    }
    const bool fullScreen = g_key_file_get_boolean(keys.get(), kGroup, kFullScreen, &gerror);
    if (gerror) {
        g_clear_error(&gerror);
        return fail(written(keys.get(), kFullScreen) + ", not true or false");
    }
    engine::WindowPlace place;
    place.frame = {float(values[0]), float(values[1]), float(values[2]), float(values[3])};
    place.fullScreen = fullScreen;
    return place;
}

bool writeWindowPlace(const std::string& file, const engine::WindowPlace& place, std::string& problem) {
    KeyFile keys(g_key_file_new(), g_key_file_free);
    const engine::Rect& f = place.frame;
    const std::array<float, kNumbers.size()> values{f.origin.x, f.origin.y, f.size.width, f.size.height};
    // Clamped before the cast, to the limits the reader checks: a width of 0.4 is written as 1 and
    // an x of 312.7 as 312.
    for (std::size_t i = 0; i < kNumbers.size(); ++i)
        g_key_file_set_integer(keys.get(), kGroup, kNumbers[i].key,
                               int(std::clamp(values[i], float(kNumbers[i].least), float(kMostPixels))));
    g_key_file_set_boolean(keys.get(), kGroup, kFullScreen, place.fullScreen);
    // Without a group or key the comment goes to the top of the file, where the reader does not
    // count it as a group.
    g_key_file_set_comment(keys.get(), nullptr, nullptr, " Where the game's window was when it last closed.",
                           nullptr);
    // GLib writes a new file beside the old one and renames it over it.
    GError* gerror = nullptr;
    if (!g_key_file_save_to_file(keys.get(), file.c_str(), &gerror)) {
        problem = taken(gerror);
        return false;
    }
    return true;
}

} // namespace desktop
