// The asset generator: renders every registered image and sound into the asset folder, copies the
// hand-written files, and writes the manifest the tests check. Every image the game shows is also
// drawn at twice its design size, under the same name in the folder's "2x/" (kHighDensity), for
// screens that show the picture at 1.5 times its design size or more.
//
//   asset_generator --out DIR [--copy FILE]... [--contact-sheet DIR] [--preview DIR] [--group G]
//                   [--columns N] [--jobs N] [--list]
//   asset_generator --android-res DIR
//   asset_generator --sheet OUT.png FILE.png...
//   asset_generator --strip OUT.png [--columns N] [--crop X,Y,W,H] FILE.png...
// --preview writes every image as a full-size PNG (also the .jpg ones), for looking at; --sheet lays
// out PNG files that exist already (screenshots) on one contact sheet, in the order given; --columns
// sets how many thumbnails a contact sheet row holds (5); --android-res writes only the Android app's
// launcher icons, into the resource folders under DIR. --strip lays out the frames of a sequence side
// by side on a plain background, with no words (rows of --columns frames, all in one row without it),
// so that a reviewer who sees only the picture judges the staging; --crop takes the same part of each
// (screenshots of a scene, where the sequence plays).

#include "draw.h"
#include "encode.h"
#include "engine/base/usable_cpus.h"
#include "registry.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <pango/pangocairo.h>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHighDensity = "2x";
/// The game's images get a 2x copy; the desktop's icons and the files in a folder of their own (the
/// Android launcher's) come in their own sizes.
bool hasHighDensityCopy(const gen::ImageAsset& a) {
    return a.group != "icon" && a.name.find('/') == std::string::npos;
}

struct Options {
    std::string outDir;
    std::vector<std::string> copies;
    std::string contactSheetDir;
    std::string previewDir;
    std::string group;
    bool androidRes = false; ///< --android-res: outDir is a res/ folder, group the Android icons
    std::string sheet;       ///< --sheet: the sheet to write from `sheetFiles`
    std::vector<std::string> sheetFiles;
    std::string strip;     ///< --strip: the strip to write from `sheetFiles`
    std::vector<int> crop; ///< --crop: x, y, w, h of each file to lay out
    bool columnsGiven = false;
    unsigned jobs = 0;
    int columns = 5;
    bool list = false;
    bool report = false;
};

/// A bad command line: one error line, the usage line, status 2.
[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr,
                 "error: %s\nusage: asset_generator --out DIR [--copy FILE]... [--contact-sheet DIR] "
                 "[--preview DIR] [--group G] [--columns N] [--jobs N] [--list] [--report]\n"
                 "       asset_generator --android-res DIR\n"
                 "       asset_generator --sheet OUT.png FILE.png...\n"
                 "       asset_generator --strip OUT.png [--columns N] [--crop X,Y,W,H] FILE.png...\n",
                 why.c_str());
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    CLI::App app("Renders every image and sound the game loads.", "asset_generator");
    app.option_defaults()->disable_flag_override();
    app.add_option("--out", o.outDir, "the asset folder to write")->type_name("DIR");
    app.add_option("--copy", o.copies, "a hand-written file to copy in (repeatable)")
        ->type_name("FILE")
        ->allow_extra_args(false);
    app.add_option("--contact-sheet", o.contactSheetDir, "write one review sheet per group")
        ->type_name("DIR");
    app.add_option("--preview", o.previewDir, "write every image as a full-size PNG")->type_name("DIR");
    app.add_option("--group", o.group, "only this group")->type_name("G");
    app.add_option("--columns", o.columns, "thumbnails a contact sheet row holds")
        ->check(CLI::Range(1, 20).description(""))
        ->type_name("N");
    app.add_option("--jobs", o.jobs, "threads (0 or none: one per CPU this process may use)")
        ->check(CLI::Range(0u, 1024u).description(""))
        ->type_name("N");
    std::string androidRes;
    app.add_option("--android-res", androidRes, "write the Android app's launcher icons into DIR")
        ->type_name("DIR");
    app.add_flag("--list", o.list, "print every asset's name, size and group");
    app.add_flag("--report", o.report, "print each sound's length and loudness");
    app.add_option("--sheet", o.sheet, "lay out the PNG FILEs that follow on one contact sheet")
        ->type_name("OUT.png");
    app.add_option("--strip", o.strip, "lay out the frames that follow side by side, with no words")
        ->type_name("OUT.png");
    std::string crop;
    app.add_option("--crop", crop, "the part of each file --strip lays out")->type_name("X,Y,W,H");
    app.add_option("FILE", o.sheetFiles, "the PNG files of --sheet or --strip, in order");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        std::exit(0);
    } catch (const CLI::ParseError& e) {
        usage(e.what());
    }
    o.columnsGiven = app.count("--columns") > 0;
    if (!o.sheet.empty() && !o.strip.empty())
        usage("--sheet and --strip go alone");
    const bool layout = !o.sheet.empty() || !o.strip.empty();
    if (layout && o.sheetFiles.empty())
        usage(o.sheet.empty() ? "--strip needs the frames to lay out" : "--sheet needs the files to lay out");
    if (!layout && !o.sheetFiles.empty())
        usage("unexpected argument " + o.sheetFiles.front());
    if (!crop.empty()) {
        int x = 0, y = 0, w = 0, h = 0, end = 0;
        if (o.strip.empty() || std::sscanf(crop.c_str(), "%4d,%4d,%4d,%4d%n", &x, &y, &w, &h, &end) != 4 ||
            static_cast<std::size_t>(end) != crop.size() || x < 0 || y < 0 || w <= 0 || h <= 0)
            usage("--crop goes with --strip, as X,Y,W,H: whole pixels, a positive width and height");
        o.crop = {x, y, w, h};
    }
    if (layout)
        return o;
    if (!androidRes.empty()) {
        if (!o.outDir.empty() || !o.group.empty() || !o.copies.empty())
            usage("--android-res goes alone");
        o.outDir = androidRes;
        o.group = gen::kAndroidResGroup;
        o.androidRes = true;
    }
    if (o.outDir.empty() && o.contactSheetDir.empty() && o.previewDir.empty() && !o.list)
        usage("nothing to do");
    return o;
}

bool endsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

struct ManifestEntry {
    int width = 0, height = 0;
};

struct Rendered {
    std::string name, group;
    cairo_surface_t* surface = nullptr;  // kept only for contact sheets
    cairo_surface_t* underlay = nullptr; // the surface of the image drawn beneath, if any
};

/// Writes next to the target and renames, so an interrupted build never leaves half a file.
// A surface that a failed write does not leak.
struct SurfaceDestroyer {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;

template <class Write> void writeAtomically(const fs::path& path, Write write) {
    fs::path tmp = path;
    tmp += ".tmp";
    write(tmp.string());
    fs::rename(tmp, path);
}

/// The image at `scale` times its design size: the drawing is made in design pixels either way.
cairo_surface_t* renderImage(const gen::ImageAsset& a, int scale = 1) {
    if (a.width <= 0 || a.height <= 0)
        throw std::runtime_error("bad size");
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, a.width * scale, a.height * scale);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    try {
        a.draw(cr, a.width, a.height);
    } catch (...) {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        throw;
    }
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(status));
    }
    return s;
}

void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    const double cell = 10;
    gen::Saved saved(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int j = 0; j * cell < h; ++j)
        for (int i = 0; i * cell < w; ++i) {
            double v = ((i + j) % 2) ? 0.82 : 0.93;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
            cairo_fill(cr);
        }
}

/// Thumbnails of `thumb` pixels: 220 for asset groups, larger for whole screens.
void writeContactSheet(const std::string& title, const std::vector<const Rendered*>& items,
                       const fs::path& path, int thumb = 220, int kColumns = 5) {
    const int kThumb = thumb, kCell = thumb + 20;
    constexpr int kLabel = 34, kMargin = 10;
    const auto columns = static_cast<std::size_t>(kColumns);
    const int rows = static_cast<int>((items.size() + columns - 1) / columns);
    const int cols = std::min<int>(kColumns, static_cast<int>(items.size()));
    const int w = cols * kCell + 2 * kMargin, h = rows * (kCell + kLabel) + 2 * kMargin + 40;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gen::TextStyle heading;
    heading.sizePx = 24;
    heading.fill = gen::palette::ink;
    gen::drawText(cr, title, heading, w / 2.0, kMargin + 16);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Rendered& r = *items[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const double x = kMargin + col * kCell + (kCell - kThumb) / 2.0;
        const double y = kMargin + 40 + row * (kCell + kLabel);
        const int iw = cairo_image_surface_get_width(r.surface),
                  ih = cairo_image_surface_get_height(r.surface);
        // Small images are enlarged up to twice so their detail can be judged; the label keeps the real size.
        const double s = std::min(2.0, std::min(double(kThumb) / iw, double(kThumb) / ih));
        const double dx = x + (kThumb - iw * s) / 2, dy = y + (kThumb - ih * s) / 2;
        drawChecker(cr, dx, dy, iw * s, ih * s);
        if (r.underlay != nullptr) {
            gen::Saved saved(cr);
            cairo_translate(cr, dx + iw * s / 2, dy + ih * s / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, r.underlay, -cairo_image_surface_get_width(r.underlay) / 2.0,
                                     -cairo_image_surface_get_height(r.underlay) / 2.0);
            cairo_paint(cr);
        }
        {
            gen::Saved saved(cr);
            cairo_translate(cr, dx, dy);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, r.surface, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
        }
        gen::TextStyle label;
        label.sizePx = 12;
        label.bold = false;
        label.fill = gen::palette::ink;
        label.maxWidth = kCell - 6;
        gen::drawText(cr, r.name + "  " + std::to_string(iw) + "×" + std::to_string(ih), label,
                      x + kThumb / 2.0, y + kThumb + 14);
    }
    cairo_destroy(cr);
    gen::writePng(sheet, path.string());
    cairo_surface_destroy(sheet);
}

/// PNG files read back in order; an unreadable one fails the whole layout with its name.
struct LoadedFiles {
    std::vector<Rendered> files;
    int status = 0;
    explicit LoadedFiles(const std::vector<std::string>& paths) {
        for (const std::string& file : paths) {
            cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
            if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "error: %s: %s\n", file.c_str(),
                             cairo_status_to_string(cairo_surface_status(s)));
                cairo_surface_destroy(s);
                status = 1;
                continue;
            }
            files.push_back({fs::path(file).stem().string(), "", s});
        }
    }
    ~LoadedFiles() {
        for (Rendered& r : files)
            cairo_surface_destroy(r.surface);
    }
    LoadedFiles(const LoadedFiles&) = delete;
    LoadedFiles& operator=(const LoadedFiles&) = delete;
};

/// --sheet: a contact sheet of the files, each with its name.
int writeSheetOfFiles(const Options& opt) {
    const LoadedFiles loaded(opt.sheetFiles);
    if (loaded.status == 0) {
        std::vector<const Rendered*> items;
        for (const Rendered& r : loaded.files)
            items.push_back(&r);
        const fs::path out = opt.sheet;
        writeContactSheet(out.stem().string(), items, out, 300, opt.columns);
    }
    return loaded.status;
}

/// --strip: the frames side by side at their own size (the first frame's), on a pale checker so that
/// white and see-through parts show, a thin gap between frames and nothing else.
int writeStrip(const Options& opt) {
    const LoadedFiles loaded(opt.sheetFiles);
    if (loaded.status != 0)
        return loaded.status;
    int cellW = 0, cellH = 0;
    for (const Rendered& r : loaded.files) {
        cellW = std::max(cellW, cairo_image_surface_get_width(r.surface));
        cellH = std::max(cellH, cairo_image_surface_get_height(r.surface));
    }
    const bool cropped = !opt.crop.empty();
    if (cropped) {
        cellW = opt.crop[2];
        cellH = opt.crop[3];
    }
    const int count = static_cast<int>(loaded.files.size());
    const int columns = opt.columnsGiven ? std::min(opt.columns, count) : count;
    const int rows = (count + columns - 1) / columns;
    constexpr int kGap = 6;
    const int w = columns * (cellW + kGap) + kGap, h = rows * (cellH + kGap) + kGap;
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(strip);
    cairo_set_source_rgb(cr, 0.42, 0.36, 0.32);
    cairo_paint(cr);
    for (int i = 0; i < count; ++i) {
        const double x = kGap + (i % columns) * (cellW + kGap), y = kGap + (i / columns) * (cellH + kGap);
        gen::Saved saved(cr);
        cairo_rectangle(cr, x, y, cellW, cellH);
        cairo_clip(cr);
        drawChecker(cr, x, y, cellW, cellH);
        cairo_set_source_surface(cr, loaded.files[static_cast<std::size_t>(i)].surface,
                                 x - (cropped ? opt.crop[0] : 0), y - (cropped ? opt.crop[1] : 0));
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    gen::writePng(strip, opt.strip);
    cairo_surface_destroy(strip);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options opt = parse(argc, argv);
    if (!opt.sheet.empty())
        return writeSheetOfFiles(opt);
    if (!opt.strip.empty())
        return writeStrip(opt);

    std::vector<const gen::ImageAsset*> images;
    std::vector<const gen::SoundAsset*> sounds;
    std::set<std::string> names;
    // A group's contact sheet needs the pictures its layers lie on, whatever their group.
    std::set<std::string> underlays;
    for (const auto& a : gen::images())
        if ((opt.group.empty() || a.group == opt.group) && !a.underlay.empty())
            underlays.insert(a.underlay);
    for (const auto& a : gen::images())
        if ((opt.group.empty() && a.group != gen::kAndroidResGroup) || a.group == opt.group ||
            underlays.count(a.name)) {
            if (!names.insert(a.name).second) {
                std::fprintf(stderr, "error: %s is registered twice\n", a.name.c_str());
                return 1;
            }
            if (!endsWith(a.name, ".png") && !endsWith(a.name, ".jpg")) {
                std::fprintf(stderr, "error: %s: images must end in .png or .jpg\n", a.name.c_str());
                return 1;
            }
            images.push_back(&a);
        }
    for (const auto& a : gen::sounds())
        if (opt.group.empty() || opt.group == "sounds") {
            if (!names.insert(a.name).second || !endsWith(a.name, ".mp3")) {
                std::fprintf(stderr, "error: %s is registered twice or is not .mp3\n", a.name.c_str());
                return 1;
            }
            sounds.push_back(&a);
        }

    if (opt.list) {
        for (const auto* a : images)
            std::printf("%s %d %d %s\n", a->name.c_str(), a->width, a->height, a->group.c_str());
        for (const auto* a : sounds)
            std::printf("%s 0 0 sounds\n", a->name.c_str());
        return 0;
    }

    const fs::path out = opt.outDir;
    if (!opt.outDir.empty())
        fs::create_directories(out);
    if (!opt.outDir.empty() && std::any_of(images.begin(), images.end(),
                                           [](const gen::ImageAsset* a) { return hasHighDensityCopy(*a); }))
        fs::create_directories(out / kHighDensity);
    if (!opt.previewDir.empty())
        fs::create_directories(opt.previewDir);
    const bool keepSurfaces = !opt.contactSheetDir.empty();

    std::map<std::string, ManifestEntry> manifest;
    std::vector<Rendered> rendered(images.size());
    std::vector<std::string> errors;
    std::mutex mutex;

    // One job per asset, and one per 2x copy (numbered after the sounds); the biggest images first
    // so the pool ends evenly.
    const bool highDensity = !opt.outDir.empty();
    const std::size_t assets = images.size() + sounds.size();
    std::vector<std::size_t> order(assets + (highDensity ? images.size() : 0));
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto cost = [&](std::size_t i) -> long {
        if (i >= assets)
            return 4L * images[i - assets]->width * images[i - assets]->height;
        return i < images.size() ? long(images[i]->width) * images[i]->height : 200000L;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return cost(a) > cost(b); });

    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (;;) {
            std::size_t k = next.fetch_add(1);
            if (k >= order.size())
                return;
            std::size_t i = order[k];
            std::string name;
            try {
                if (i >= assets) {
                    const gen::ImageAsset& a = *images[i - assets];
                    name = std::string(kHighDensity) + "/" + a.name;
                    if (!hasHighDensityCopy(a))
                        continue;
                    const Surface s(renderImage(a, 2));
                    writeAtomically(out / kHighDensity / a.name, [&](const std::string& p) {
                        endsWith(a.name, ".jpg") ? gen::writeJpeg(s.get(), p) : gen::writePng(s.get(), p);
                    });
                    std::lock_guard lock(mutex);
                    manifest[name] = {2 * a.width, 2 * a.height};
                } else if (i < images.size()) {
                    const gen::ImageAsset& a = *images[i];
                    name = a.name;
                    Surface s(renderImage(a));
                    if (!opt.outDir.empty()) {
                        fs::create_directories((out / a.name).parent_path());
                        writeAtomically(out / a.name, [&](const std::string& p) {
                            endsWith(a.name, ".jpg") ? gen::writeJpeg(s.get(), p) : gen::writePng(s.get(), p);
                        });
                    }
                    if (!opt.previewDir.empty())
                        gen::writePng(s.get(), (fs::path(opt.previewDir) / (a.name + ".png")).string());
                    std::lock_guard lock(mutex);
                    manifest[a.name] = {a.width, a.height};
                    rendered[i] = {a.name, a.group, keepSurfaces ? s.release() : nullptr};
                } else {
                    const gen::SoundAsset& a = *sounds[i - images.size()];
                    name = a.name;
                    std::vector<float> samples = a.synth(a.sampleRate);
                    const gen::LoudnessReport loud = gen::normalise(samples, a.sampleRate);
                    if (opt.report)
                        std::printf("sound %s: %.2f s, peak %.1f dBFS, loudest 50 ms %.1f dBFS RMS\n",
                                    a.name.c_str(), double(samples.size()) / a.sampleRate,
                                    20 * std::log10(loud.peak), 20 * std::log10(loud.loudRms));
                    if (!opt.outDir.empty())
                        writeAtomically(out / a.name, [&](const std::string& p) {
                            gen::writeMp3(samples, a.sampleRate, p);
                        });
                    std::lock_guard lock(mutex);
                    manifest[a.name] = {};
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(mutex);
                errors.push_back(name + ": " + e.what());
            }
        }
    };
    unsigned jobs = opt.jobs ? opt.jobs : engine::usableCpus();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < jobs; ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();

    if (!opt.outDir.empty())
        for (const std::string& src : opt.copies) {
            fs::path p = src;
            std::string name = p.filename().string();
            if (manifest.count(name)) {
                errors.push_back(name + ": copied file clashes with a generated one");
                continue;
            }
            try {
                fs::copy_file(p, out / name, fs::copy_options::overwrite_existing);
                manifest[name] = {};
            } catch (const std::exception& e) {
                errors.push_back(name + ": " + e.what());
            }
        }

    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        for (const auto& e : errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 1;
    }

    if (opt.androidRes) {
        std::printf("android resources: %zu images in %s\n", images.size(), opt.outDir.c_str());
    } else if (!opt.outDir.empty()) {
        writeAtomically(out / "manifest.txt", [&](const std::string& p) {
            std::ofstream f(p);
            f << "# name width height (pixels; 0 0 for sounds and data files)\n";
            for (const auto& [name, e] : manifest)
                f << name << ' ' << e.width << ' ' << e.height << '\n';
            if (!f)
                throw std::runtime_error("cannot write manifest");
        });
        std::printf("assets: %zu images, %zu sounds, %zu copied files in %s\n", images.size(), sounds.size(),
                    opt.copies.size(), opt.outDir.c_str());
    }

    if (keepSurfaces) {
        fs::create_directories(opt.contactSheetDir);
        std::map<std::string, cairo_surface_t*> byName;
        for (const auto& r : rendered)
            byName[r.name] = r.surface;
        std::map<std::string, std::vector<const Rendered*>> groups;
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            Rendered& r = rendered[i];
            if (const auto found = byName.find(images[i]->underlay); found != byName.end())
                r.underlay = found->second;
            if (opt.group.empty() || r.group == opt.group)
                groups[r.group].push_back(&r);
        }
        for (auto& [group, items] : groups) {
            writeContactSheet(group, items, fs::path(opt.contactSheetDir) / (group + ".png"), 220,
                              opt.columns);
            std::printf("contact sheet: %s/%s.png\n", opt.contactSheetDir.c_str(), group.c_str());
        }
        for (auto& r : rendered)
            cairo_surface_destroy(r.surface);
    }
    return 0;
}
