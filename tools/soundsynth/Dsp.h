#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// The few building blocks the sound recipes are made of. Everything is seeded, so a run of the
// tool always writes the same bytes.
namespace ka::synth {

inline constexpr int Rate = 48000;
inline constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

inline int Samples(float seconds) { return static_cast<int>(seconds * Rate); }
inline float Time(int sample) { return static_cast<float>(sample) / Rate; }

// White noise in -1..1 from a xorshift generator.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }
    float Uniform(float low, float high) { return low + (high - low) * (Next() * 0.5f + 0.5f); }

private:
    std::uint32_t _state;
};

// RBJ cookbook biquad; the cutoff can move every sample for sweeps.
class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };

    Biquad(Kind kind, float hertz, float q) : _kind(kind), _q(q) { Tune(hertz); }

    void Tune(float hertz) {
        const float w = TwoPi * std::clamp(hertz, 10.0f, Rate * 0.45f) / Rate;
        const float alpha = std::sin(w) / (2 * _q);
        const float c = std::cos(w);
        float b0 = 0, b1 = 0, b2 = 0;
        switch (_kind) {
        case Kind::Lowpass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = b0; break;
        case Kind::Highpass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = b0; break;
        case Kind::Bandpass: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        const float a0 = 1 + alpha;
        _b0 = b0 / a0; _b1 = b1 / a0; _b2 = b2 / a0;
        _a1 = -2 * c / a0; _a2 = (1 - alpha) / a0;
    }

    float Process(float x) {
        const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1; _x1 = x; _y2 = _y1; _y1 = y;
        return y;
    }

private:
    Kind _kind;
    float _q;
    float _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// A random level that wanders smoothly: flicker for flames, sputter for the fuse.
class Wander {
public:
    Wander(std::uint32_t seed, float hertz) : _noise(seed), _smooth(Biquad::Kind::Lowpass, hertz, 0.7f) {}
    float Next() { return _smooth.Process(_noise.Next()); }

private:
    Noise _noise;
    Biquad _smooth;
};

// Rise over `attack` seconds, then fall exponentially with time constant `decay`.
inline float Strike(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Exponential glide from `from` to `to` hertz over `seconds`, then holding `to`.
inline float Glide(float t, float from, float to, float seconds) {
    return from * std::pow(to / from, std::min(t / seconds, 1.0f));
}

// Scales so the loudest sample reaches `peak`.
void Normalise(std::vector<float>& samples, float peak);
// Short fades at both ends so a one-shot starts and stops without a click.
void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds);
// Folds `overlap` extra samples at the end back over the start: the result repeats seamlessly.
std::vector<float> CloseLoop(const std::vector<float>& samples, int overlap);

}  // namespace ka::synth
