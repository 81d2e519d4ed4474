/*
 * Turns finished pictures and mono sound samples into PNG, JPEG and MP3 files. The image writers
 * flush the Cairo surface before its pixels are read and leave it to the caller to destroy. Sound
 * takes two steps: normalise rescales the samples in place, then writeMp3 encodes them as they
 * stand, so a caller wanting even loudness must run them in that order. No state is kept between
 * calls.
 */
#include "encode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <lame/lame.h>
#include <memory>
#include <stdexcept>

namespace gen {

namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWrite(const std::string& path) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f)
        throw std::runtime_error("cannot write " + path);
    return f;
}

constexpr double kTargetRms = 0.22;  // about -13 dBFS over the loudest 50 ms
constexpr double kPeakLimit = 0.891; // -1 dBFS
} // namespace

void writePng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path);
}

void writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    // Declared before the compressor so the stream stays open until jpeg_finish_compress has
    // written its last bytes.
    File f = openForWrite(path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f.get());
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space set first, and would overwrite a quality chosen earlier.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are found by stride, since Cairo may pad them beyond w * 4 bytes; the cast expects
        // 32-bit pixels.
        const auto* px = reinterpret_cast<const uint32_t*>(
            data + static_cast<std::size_t>(cinfo.next_scanline) * static_cast<std::size_t>(stride));
        for (std::size_t x = 0; x < row.size() / 3; ++x) {
            // Cairo stores premultiplied ARGB; over white: c + (255 - a).
            uint32_t p = px[x];
            // Premultiplied channels never exceed alpha, so the sums stay within 255:
            // half-transparent red (a = 128, r = 128, g = 0) gives r = 255, g = 127.
            unsigned a = p >> 24;
            row[x * 3 + 0] = static_cast<unsigned char>(((p >> 16) & 0xff) + (255 - a));
            row[x * 3 + 1] = static_cast<unsigned char>(((p >> 8) & 0xff) + (255 - a));
            row[x * 3 + 2] = static_cast<unsigned char>((p & 0xff) + (255 - a));
        }
        JSAMPROW rows[] = {row.data()};
        // Advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

LoudnessReport normalise(std::vector<float>& samples, int rate) {
    LoudnessReport report;
    if (samples.empty())
        return report;
    // A twentieth of a second: 2205 samples at 44100 Hz, and at least one at very low rates.
    const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(rate) / 20);
    double loudest = 0, peak = 0, sum = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double v = samples[i];
        sum += v * v;
        // Drops the sample that just left the window, so the running sum costs one pass whatever
        // the window length.
        if (i >= window)
            sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        // Until the window fills, the mean is over the samples seen so far, so a sound shorter
        // than 50 ms is still measured.
        std::size_t count = std::min(i + 1, window);
        // Rounding in the subtractions can leave the sum slightly below zero, which would make the
        // root NaN.
        loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / static_cast<double>(count)));
        peak = std::max(peak, std::abs(v));
    }
    // Silence would divide by zero below.
    if (peak <= 0)
        throw std::runtime_error("silent sound");
    // The smaller factor wins: loudest 0.11 and peak 0.5 allow 2 and 1.782, so 1.782 is used and
    // the RMS ends near 0.196, under the target.
    double gain = std::min(kTargetRms / loudest, kPeakLimit / peak);
    for (float& v : samples)
        v = static_cast<float>(v * gain);
    report.gain = gain;
    report.peak = peak * gain;
    report.loudRms = loudest * gain;
    return report;
}

void writeMp3(const std::vector<float>& samples, int rate, const std::string& path) {
    lame_global_flags* lame = lame_init();
    if (!lame)
        throw std::runtime_error("lame_init failed");
    // Closes the encoder on every exit, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> guard(lame, lame_close);
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 96);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0)
        throw std::runtime_error("lame_init_params failed for " + path);

    // LAME's worst case is 1.25 bytes per sample plus 7200; the extra 8192 leaves room for the
    // flush, which appends after the first n bytes.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 8192);
    int n =
        lame_encode_buffer_ieee_float(lame, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                      out.data(), static_cast<int>(out.size()));
    if (n < 0)
        throw std::runtime_error("mp3 encoding failed for " + path);
    int tail = lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    if (tail < 0)
        throw std::runtime_error("mp3 flush failed for " + path);
    // Opened only once encoding has succeeded, so an encoder error leaves an existing file
    // untouched.
    File f = openForWrite(path);
    std::size_t total = static_cast<std::size_t>(n + tail);
    if (std::fwrite(out.data(), 1, total, f.get()) != total)
        throw std::runtime_error("cannot write " + path);
}

} // namespace gen
