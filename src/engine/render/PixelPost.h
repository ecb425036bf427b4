#pragma once
#include <cstdint>
#include <vector>

namespace ka {

// The camera's post-processing as passes of our own over a frame's RGBA bytes, for SDL's software
// renderer, where every blend is a loop over pixels anyway: the same steps as the blends
// (PostEffects), the same numbers (PostLook), the same byte arithmetic as SDL's modulate and add
// blends, and smooth resizes that differ from SDL's only in rounding. Every picture and table is
// made once, so a frame allocates nothing.
class PixelPost {
public:
    // `shade` is the grade times the vignette, RGBA at the frame's size.
    PixelPost(int width, int height, std::vector<std::uint8_t> shade);

    // `frame` is width x height RGBA, top row first.
    void Apply(std::uint8_t* frame);

private:
    // Where a resized pixel samples its source: the lower texel and how far (of 256) towards the
    // next one, centres lined up and edges held, as a smooth stretch does.
    struct Tap {
        int index;
        int next;
        int weight;
    };
    static std::vector<Tap> Taps(int from, int to);

    struct Picture {
        int width;
        int height;
        std::vector<std::uint8_t> bytes;  // RGB and a byte of padding, so a pixel is a word
    };
    static void Resize(const std::uint8_t* from, int fromWidth, const std::vector<Tap>& across,
                       const std::vector<Tap>& down, Picture& to);
    static void BlurAlong(const Picture& from, Picture& to, int dx, int dy);
    void Composite(std::uint8_t* frame);

    int _width;
    int _height;
    std::vector<std::uint8_t> _shade;  // RGBA, like the frame (alpha 255: the frame's stays)
    Picture _bright;                   // the frame at a quarter, raised to a power
    Picture _glow;                     // the bright parts at an eighth, blurred
    Picture _across;                   // the blur's first half
    std::vector<Tap> _brightAcross, _brightDown, _glowAcross, _glowDown, _wideAcross, _tallDown;
    std::vector<std::uint8_t> _wide;   // the glow at the frame's width, RGBA (alpha 0: adds nothing)
    std::uint8_t _power[256];          // c -> c^16, squared as the modulate blend rounds
};

}  // namespace ka
