#include "engine/render/PixelPost.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PostLook.h"

namespace ka {

using namespace post_look;

namespace {

// One frame row: the glow between its two widened rows (`weight` of 256 towards the lower) added
// as the add blend rounds, then shaded. Every step fits 16 bits, so the lanes are narrow; where
// the processor has wider lanes, a copy made for them is taken.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void LightAndShade(std::uint8_t* p, const std::uint8_t* s, const std::uint8_t* upper, const std::uint8_t* lower,
                   std::uint16_t weight, size_t count) {
    const auto strength = static_cast<std::uint16_t>(BloomStrength);
    const auto rest = static_cast<std::uint16_t>(256 - weight);
    for (size_t i = 0; i < count; ++i) {
        const auto g = static_cast<std::uint16_t>(static_cast<std::uint16_t>(upper[i] * rest + lower[i] * weight + 128) >> 8);
        const auto added = static_cast<std::uint16_t>(static_cast<std::uint16_t>(g * strength) / 255);
        const auto lit = std::min<std::uint16_t>(255, static_cast<std::uint16_t>(p[i] + added));
        p[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(s[i] * lit) / 255);
    }
}

}  // namespace

PixelPost::PixelPost(int width, int height, std::vector<std::uint8_t> shade)
    : _width(width), _height(height), _shade(std::move(shade)) {
    const int brightW = std::max(width / BrightScale, 1), brightH = std::max(height / BrightScale, 1);
    const int glowW = std::max(width / GlowScale, 1), glowH = std::max(height / GlowScale, 1);
    _bright = {brightW, brightH, std::vector<std::uint8_t>(static_cast<size_t>(brightW) * brightH * 4)};
    _glow = {glowW, glowH, std::vector<std::uint8_t>(static_cast<size_t>(glowW) * glowH * 4)};
    _across = _glow;
    _brightAcross = Taps(width, brightW);
    _brightDown = Taps(height, brightH);
    _glowAcross = Taps(brightW, glowW);
    _glowDown = Taps(brightH, glowH);
    _wideAcross = Taps(glowW, width);
    _tallDown = Taps(glowH, height);
    _wide.assign(static_cast<size_t>(glowH) * width * 4, 0);
    for (int c = 0; c < 256; ++c) {
        int v = c;
        for (int i = 0; i < Squarings; ++i) v = v * v / 255;
        _power[c] = static_cast<std::uint8_t>(v);
    }
}

std::vector<PixelPost::Tap> PixelPost::Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(to, 0)));
    for (int i = 0; i < to; ++i) {
        const float at = std::clamp((i + 0.5f) * from / to - 0.5f, 0.0f, static_cast<float>(from - 1));
        const int index = static_cast<int>(at);
        taps[static_cast<size_t>(i)] = {index, std::min(index + 1, from - 1),
                                        static_cast<int>(std::lround((at - index) * 256))};
    }
    return taps;
}

void PixelPost::Resize(const std::uint8_t* from, int fromWidth, const std::vector<Tap>& across,
                       const std::vector<Tap>& down, Picture& to) {
    const size_t pitch = static_cast<size_t>(fromWidth) * 4;
    std::uint8_t* out = to.bytes.data();
    for (const Tap& d : down) {
        const std::uint8_t* upper = from + static_cast<size_t>(d.index) * pitch;
        const std::uint8_t* lower = from + static_cast<size_t>(d.next) * pitch;
        for (const Tap& a : across) {
            const size_t l = static_cast<size_t>(a.index) * 4, r = static_cast<size_t>(a.next) * 4;
            for (size_t c = 0; c < 3; ++c) {
                const int top = upper[l + c] * (256 - a.weight) + upper[r + c] * a.weight;
                const int bottom = lower[l + c] * (256 - a.weight) + lower[r + c] * a.weight;
                out[c] = static_cast<std::uint8_t>((top * (256 - d.weight) + bottom * d.weight + (1 << 15)) >> 16);
            }
            out += 4;
        }
    }
}

// Shifted copies added up, each scaled and clamped as the add blend does; what is shifted in
// from outside is black. Each row's run is plain bytes (the padding byte stays 0 with the rest
// black), so the loop runs many at a time.
void PixelPost::BlurAlong(const Picture& from, Picture& to, int dx, int dy) {
    std::fill(to.bytes.begin(), to.bytes.end(), std::uint8_t{0});
    const int middle = static_cast<int>(BlurTaps.size()) / 2;
    const size_t pitch = static_cast<size_t>(to.width) * 4;
    for (int i = 0; i < static_cast<int>(BlurTaps.size()); ++i) {
        const int shift = i - middle;
        const auto weight = static_cast<std::uint16_t>(BlurTaps[static_cast<size_t>(i)]);
        const int x0 = std::max(0, shift * dx), x1 = std::min(to.width, to.width + shift * dx);
        if (x1 <= x0) continue;
        const size_t run = static_cast<size_t>(x1 - x0) * 4;
        for (int y = std::max(0, shift * dy); y < std::min(to.height, to.height + shift * dy); ++y) {
            const std::uint8_t* s = from.bytes.data() + static_cast<size_t>(y - shift * dy) * pitch + static_cast<size_t>(x0 - shift * dx) * 4;
            std::uint8_t* d = to.bytes.data() + static_cast<size_t>(y) * pitch + static_cast<size_t>(x0) * 4;
            for (size_t k = 0; k < run; ++k)
                d[k] = static_cast<std::uint8_t>(std::min<std::uint16_t>(
                    255, static_cast<std::uint16_t>(d[k] + static_cast<std::uint16_t>(s[k] * weight) / 255)));
        }
    }
}

void PixelPost::Apply(std::uint8_t* frame) {
    Resize(frame, _width, _brightAcross, _brightDown, _bright);
    for (std::uint8_t& b : _bright.bytes) b = _power[b];
    Resize(_bright.bytes.data(), _bright.width, _glowAcross, _glowDown, _glow);
    BlurAlong(_glow, _across, 1, 0);
    BlurAlong(_across, _glow, 0, 1);
    Composite(frame);
}

void PixelPost::Composite(std::uint8_t* frame) {
    // Every table is read through a local pointer: stores of bytes could alias the members, and
    // the compiler would reload them at every pixel instead of running the loops wide.
    const size_t width = static_cast<size_t>(_width), pitch = width * 4;
    const Tap* across = _wideAcross.data();
    std::uint8_t* wide = _wide.data();
    // Widened first, row by row of the small glow (an eighth of the work of widening every frame row).
    for (size_t y = 0; y < static_cast<size_t>(_glow.height); ++y) {
        const std::uint8_t* from = _glow.bytes.data() + y * static_cast<size_t>(_glow.width) * 4;
        std::uint8_t* to = wide + y * pitch;
        for (size_t x = 0; x < width; ++x) {
            const Tap t = across[x];
            const std::uint8_t* left = from + static_cast<size_t>(t.index) * 4;
            const std::uint8_t* right = from + static_cast<size_t>(t.next) * 4;
            for (size_t c = 0; c < 3; ++c)
                to[x * 4 + c] = static_cast<std::uint8_t>((left[c] * (256 - t.weight) + right[c] * t.weight + 128) >> 8);
        }
    }
    // Then heightened, added and shaded in one loop over plain bytes, which runs many at a time.
    for (size_t y = 0; y < static_cast<size_t>(_height); ++y) {
        const Tap down = _tallDown[y];
        LightAndShade(frame + y * pitch, _shade.data() + y * pitch, wide + static_cast<size_t>(down.index) * pitch,
                      wide + static_cast<size_t>(down.next) * pitch, static_cast<std::uint16_t>(down.weight), pitch);
    }
}

}  // namespace ka
