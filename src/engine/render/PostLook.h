#pragma once
#include <array>
#include <cstdint>

// The numbers of the camera's post-processing, shared by the blends and the pass of our own so
// both draw the same look.
namespace ka::post_look {

constexpr int BrightScale = 4;  // the bright pass at a quarter of the frame's size
constexpr int GlowScale = 8;    // the blur at an eighth: each tap reaches 8 screen pixels
constexpr int Squarings = 4;    // the bright pass keeps c^16: the sky and props fade, lamps and flashes stay
constexpr std::uint8_t BloomStrength = 150;
// Binomial weights of one blur direction (1 6 15 20 15 6 1 of 64) in 255ths, taps one glow pixel apart.
constexpr std::array<std::uint8_t, 7> BlurTaps{4, 24, 60, 80, 60, 24, 4};
constexpr float Grade[3] = {1.0f, 247 / 255.0f, 232 / 255.0f};

}  // namespace ka::post_look
