// Art for tests, written where the game looks for it: PNG images and sounds (WAV data; the
// mixer reads a sound by its contents, whatever its name says).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mw {

// A w x h image of one colour (0xRRGGBBAA).
inline bool writePng(const std::filesystem::path& file, int w, int h, std::uint32_t rgba) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!s) return false;
    SDL_FillRect(s, nullptr, rgba);
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// `ms` of a tone, 16-bit, stereo at 44.1 kHz unless told otherwise.
inline void writeSound(const std::filesystem::path& file, double ms, std::uint32_t rate = 44100,
                       std::uint16_t channels = 2) {
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t frames = static_cast<std::uint32_t>(ms * rate / 1000), frameBytes = 2u * channels;
    const std::uint32_t bytes = frames * frameBytes;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(rate);
    u32(rate * frameBytes);
    u16(static_cast<std::uint16_t>(frameBytes));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::vector<std::int16_t> pcm(static_cast<size_t>(frames) * channels);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(6000 * std::sin(static_cast<double>(i / channels) * 0.06));
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(bytes));
}

}  // namespace mw
