#pragma once

// Every generated asset registers itself here, from the file that draws it:
//
//   static const AssetRegistration tomato{image("shopping_list_vagetables_1.png", 120, 120, "stage2",
//                                                [](cairo_t* cr, int w, int h) { ... })};
//
// The generator renders all of them (in parallel) into the build's asset folder.

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace gen {

struct ImageAsset {
    std::string name; ///< exact file name; ".png" or ".jpg" decides the encoding
    int width = 0;
    int height = 0;
    std::string group; ///< contact-sheet group ("menus", "stage1", ...)
    std::function<void(cairo_t* cr, int width, int height)> draw;
    /// Another registered image that contact sheets draw beneath this one, centred (a layer over the
    /// picture it belongs on); empty for none.
    std::string underlay = {};
};

struct SoundAsset {
    std::string name; ///< exact file name, ".mp3"
    int sampleRate = 44100;
    /// Mono samples in -1..1; the generator normalises loudness and encodes.
    std::function<std::vector<float>(int sampleRate)> synth;
};

/// A file copied verbatim from assets/ (hand-written particle definitions).
struct CopiedAsset {
    std::string name;
    std::string sourcePath; ///< relative to assets/
};

/// The group of images that are not the game's but the Android app's resources (its launcher
/// icons), named by their path under res/: left out of the asset folder, written by --android-res.
inline constexpr const char* kAndroidResGroup = "android_res";

std::vector<ImageAsset>& images();
std::vector<SoundAsset>& sounds();

struct AssetRegistration {
    explicit AssetRegistration(ImageAsset a) { images().push_back(std::move(a)); }
    explicit AssetRegistration(SoundAsset a) { sounds().push_back(std::move(a)); }
};

inline ImageAsset image(std::string name, int w, int h, std::string group,
                        std::function<void(cairo_t*, int, int)> draw, std::string underlay = {}) {
    return {std::move(name), w, h, std::move(group), std::move(draw), std::move(underlay)};
}

inline SoundAsset sound(std::string name, std::function<std::vector<float>(int sampleRate)> synth) {
    return {std::move(name), 44100, std::move(synth)};
}

} // namespace gen
