#include "Sounds.h"

#include "Dsp.h"

namespace ka::synth {

namespace {

using Kind = Biquad::Kind;

// Short and bright, so it reads as a tap on glass rather than a tone.
std::vector<float> Click() {
    std::vector<float> out(Samples(0.03f));
    Noise noise(11);
    Biquad air(Kind::Highpass, 3000, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float tone = 0.6f * std::sin(TwoPi * 2300 * t) + 0.3f * std::sin(TwoPi * 4700 * t);
        out[i] = tone * Strike(t, 0.0005f, 0.004f) + 0.5f * air.Process(noise.Next()) * Strike(t, 0.0002f, 0.0015f);
    }
    FadeEnds(out, 0, 0.004f);
    Normalise(out, 0.7f);
    return out;
}

// A bubble: a sine whose pitch leaps upward as it dies away.
std::vector<float> Pop() {
    std::vector<float> out(Samples(0.14f));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        phase += TwoPi * Glide(t, 320, 1100, 0.06f) / Rate;
        out[i] = (std::sin(phase) + 0.15f * std::sin(2 * phase)) * Strike(t, 0.003f, 0.028f);
    }
    FadeEnds(out, 0, 0.01f);
    Normalise(out, 0.8f);
    return out;
}

// Body of a heavy knock (a falling tone) under a dull slap of noise.
std::vector<float> Thud() {
    std::vector<float> out(Samples(0.3f));
    Noise noise(23);
    Biquad dull(Kind::Lowpass, 700, 0.8f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        phase += TwoPi * Glide(t, 120, 45, 0.12f) / Rate;
        out[i] = std::sin(phase) * Strike(t, 0.002f, 0.07f) + 0.8f * dull.Process(noise.Next()) * Strike(t, 0.001f, 0.02f);
    }
    FadeEnds(out, 0, 0.03f);
    Normalise(out, 0.9f);
    return out;
}

// Crack, body and tail: a broadband spike, a darkening noise burst, a low punch, and a room-ish
// rumble that outlasts them.
std::vector<float> Gunshot() {
    std::vector<float> out(Samples(0.7f));
    Noise noise(37);
    Biquad body(Kind::Lowpass, 4000, 0.9f);
    Biquad tail(Kind::Lowpass, 500, 0.7f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float n = noise.Next();
        body.Tune(Glide(t, 6000, 600, 0.15f));
        phase += TwoPi * Glide(t, 140, 55, 0.08f) / Rate;
        out[i] = n * Strike(t, 0.0003f, 0.006f) + 1.4f * body.Process(n) * Strike(t, 0.0005f, 0.06f) +
                 0.9f * std::sin(phase) * Strike(t, 0.001f, 0.04f) + 1.2f * tail.Process(n) * Strike(t, 0.01f, 0.22f);
    }
    FadeEnds(out, 0, 0.1f);
    Normalise(out, 0.95f);
    return out;
}

// Low rumbling noise that closes down over a second, a sub-bass drop and scattered crackle.
std::vector<float> Explosion() {
    std::vector<float> out(Samples(1.2f));
    Noise noise(41);
    Noise crackleNoise(43);
    Biquad rumble(Kind::Lowpass, 2500, 0.9f);
    Biquad deep(Kind::Lowpass, 180, 0.8f);
    float phase = 0;
    float crackle = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float n = noise.Next();
        rumble.Tune(Glide(t, 3000, 140, 0.7f));
        phase += TwoPi * Glide(t, 60, 28, 0.6f) / Rate;
        // Sparse sharp ticks that thin out as the debris settles.
        if (crackleNoise.Uniform(0, 1) < 0.004f * std::exp(-t / 0.3f)) crackle = crackleNoise.Uniform(0.3f, 0.8f);
        crackle *= 0.93f;
        const float envelope = Strike(t, 0.006f, 0.35f);
        out[i] = envelope * (1.6f * rumble.Process(n) + 2.5f * deep.Process(n) + 0.7f * std::sin(phase)) +
                 crackle * crackleNoise.Next() * envelope;
    }
    FadeEnds(out, 0, 0.25f);
    Normalise(out, 0.95f);
    return out;
}

// A seamless loop of noise through two filters, its level wandering, with bursts popping in now
// and then: the fuse's hiss and the flamethrower's roar.
struct NoiseLoop {
    float seconds, overlapSeconds;
    std::uint32_t noiseSeed, burstSeed, wanderSeed;
    float wanderHertz, wanderGain, levelBase, levelSwing;
    Biquad first, second;
    float firstGain, secondGain;
    float burstChance, burstMin, burstMax, burstDecay;
    float peak;
};

std::vector<float> Render(NoiseLoop loop) {
    const int overlap = Samples(loop.overlapSeconds);
    std::vector<float> raw(Samples(loop.seconds) + overlap);
    Noise noise(loop.noiseSeed);
    Noise bursts(loop.burstSeed);
    Wander wander(loop.wanderSeed, loop.wanderHertz);
    float burst = 0;
    for (auto& s : raw) {
        const float n = noise.Next();
        if (bursts.Uniform(0, 1) < loop.burstChance) burst = bursts.Uniform(loop.burstMin, loop.burstMax);
        burst *= loop.burstDecay;
        const float level = loop.levelBase + loop.levelSwing * std::clamp(wander.Next() * loop.wanderGain, -1.0f, 1.0f);
        s = level * (loop.firstGain * loop.first.Process(n) + loop.secondGain * loop.second.Process(n)) +
            burst * bursts.Next();
    }
    auto out = CloseLoop(raw, overlap);
    Normalise(out, loop.peak);
    return out;
}

// A burning fuse: bright hiss that sputters, with the odd spark.
std::vector<float> Fuse() {
    return Render({1.0f, 0.1f, 53, 59, 61, 14, 6, 0.6f, 0.4f, Biquad(Kind::Highpass, 2800, 0.7f),
                   Biquad(Kind::Bandpass, 6500, 1.5f), 0.5f, 0.9f, 0.0006f, 0.5f, 1.0f, 0.9f, 0.6f});
}

// Rocket or firework: band of noise whose centre climbs, swelling in and dying away.
std::vector<float> Whoosh() {
    std::vector<float> out(Samples(1.1f));
    Noise noise(67);
    Biquad band(Kind::Bandpass, 400, 3.0f);
    Biquad top(Kind::Lowpass, 800, 0.7f);
    Biquad low(Kind::Lowpass, 300, 0.7f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float n = noise.Next();
        const float centre = Glide(t, 350, 3200, 0.9f);
        band.Tune(centre);
        top.Tune(centre * 2);
        const float swell = std::min(t / 0.12f, 1.0f) * std::exp(-std::max(t - 0.25f, 0.0f) / 0.3f);
        out[i] = swell * (2.5f * top.Process(band.Process(n)) + 0.8f * low.Process(n));
    }
    FadeEnds(out, 0.005f, 0.15f);
    Normalise(out, 0.85f);
    return out;
}

// Flamethrower roar: low filtered noise that flickers, with a crackling top.
std::vector<float> Flame() {
    return Render({1.2f, 0.15f, 71, 73, 79, 8, 8, 0.75f, 0.25f, Biquad(Kind::Lowpass, 650, 0.8f),
                   Biquad(Kind::Bandpass, 1600, 0.9f), 2.0f, 0.5f, 0.0008f, 0.2f, 0.5f, 0.85f, 0.7f});
}

// Jet roar: a steady rush of low noise with a hiss on top, and the turbine's whine over both. The
// whine's partials complete whole cycles in the loop, so it closes without a click.
std::vector<float> Jet() {
    auto out = Render({1.0f, 0.15f, 101, 103, 107, 3, 4, 0.85f, 0.15f, Biquad(Kind::Lowpass, 420, 0.7f),
                       Biquad(Kind::Bandpass, 2400, 0.8f), 2.2f, 0.6f, 0.0f, 0.0f, 0.0f, 0.9f, 0.6f});
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        out[i] += 0.06f * (std::sin(TwoPi * 1800 * t) + 0.5f * std::sin(TwoPi * 2700 * t));
    }
    Normalise(out, 0.7f);
    return out;
}

// Engine hum: firing pulses on a 50 Hz fundamental. Every partial completes a whole number of
// cycles in the loop, so only the noise needs folding.
std::vector<float> Motor() {
    constexpr float Fundamental = 50;
    const int overlap = Samples(0.1f);
    const int length = Samples(1.0f);
    std::vector<float> raw(length + overlap);
    Noise noise(83);
    Biquad grit(Kind::Bandpass, 900, 1.0f);
    for (auto& s : raw) s = 0.08f * grit.Process(noise.Next());
    auto out = CloseLoop(raw, overlap);
    for (int i = 0; i < length; ++i) {
        const float t = Time(i);
        float tone = 0;
        for (int h = 1; h <= 9; ++h) tone += std::sin(TwoPi * Fundamental * h * t + h * 0.7f) / (h * h * 0.5f + 0.5f);
        // Each cylinder firing thumps the hum twice a cycle.
        const float firing = 0.7f + 0.3f * std::sin(TwoPi * Fundamental * 2 * t);
        out[i] += 0.4f * tone * firing;
    }
    Normalise(out, 0.6f);
    return out;
}

// Wet hit: a soft low slap and a few droplets flicking off.
std::vector<float> Splat() {
    std::vector<float> out(Samples(0.4f));
    Noise noise(89);
    Noise drops(97);
    Biquad slap(Kind::Lowpass, 1100, 1.1f);
    struct Drop {
        float start, pitch;
    };
    std::vector<Drop> droplets;
    for (int d = 0; d < 5; ++d) droplets.push_back({drops.Uniform(0.03f, 0.25f), drops.Uniform(700, 1600)});
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        slap.Tune(Glide(t, 1800, 400, 0.1f));
        phase += TwoPi * Glide(t, 110, 60, 0.08f) / Rate;
        float s = 1.5f * slap.Process(noise.Next()) * Strike(t, 0.002f, 0.05f) + 0.6f * std::sin(phase) * Strike(t, 0.002f, 0.03f);
        for (const Drop& d : droplets) {
            const float dt = t - d.start;
            if (dt < 0 || dt > 0.05f) continue;
            s += 0.18f * std::sin(TwoPi * Glide(dt, d.pitch, d.pitch * 0.5f, 0.04f) * dt) * Strike(dt, 0.001f, 0.01f);
        }
        out[i] = s;
    }
    FadeEnds(out, 0, 0.05f);
    Normalise(out, 0.85f);
    return out;
}

// A mine arming under a foot: a dry metallic snap, two quick partials that ring for an instant,
// and a faint spring behind them.
std::vector<float> MineClick() {
    std::vector<float> out(Samples(0.12f));
    Noise noise(101);
    Biquad snap(Kind::Bandpass, 3200, 2.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float ring = 0.5f * std::sin(TwoPi * 1850 * t) + 0.35f * std::sin(TwoPi * 2930 * t);
        const float spring = 0.15f * std::sin(TwoPi * Glide(t, 620, 480, 0.08f) * t);
        out[i] = 1.2f * snap.Process(noise.Next()) * Strike(t, 0.0003f, 0.004f) + ring * Strike(t, 0.0005f, 0.018f) +
                 spring * Strike(t, 0.004f, 0.04f);
    }
    FadeEnds(out, 0, 0.01f);
    Normalise(out, 0.75f);
    return out;
}

// A timer's beep: a square-ish tone, short, so one per second reads as a countdown.
std::vector<float> Beep() {
    std::vector<float> out(Samples(0.11f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float tone = std::sin(TwoPi * 1760 * t) + 0.3f * std::sin(TwoPi * 3 * 1760 * t) + 0.12f * std::sin(TwoPi * 5 * 1760 * t);
        out[i] = tone * std::min(t / 0.004f, 1.0f);
    }
    FadeEnds(out, 0.002f, 0.02f);
    Normalise(out, 0.5f);
    return out;
}

// A soft wooden tap for the interface: a short pitched knock with a rounded top, quieter and
// warmer than the glassy click, so a player pressing through menus does not tire of it.
std::vector<float> UiClick() {
    std::vector<float> out(Samples(0.05f));
    Noise noise(53);
    Biquad knock(Kind::Bandpass, 1400, 3.0f);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        phase += TwoPi * Glide(t, 1250, 900, 0.02f) / Rate;
        const float tone = std::sin(phase) + 0.25f * std::sin(TwoPi * 2600 * t);
        out[i] = tone * Strike(t, 0.001f, 0.009f) + 0.6f * knock.Process(noise.Next()) * Strike(t, 0.0005f, 0.004f);
    }
    FadeEnds(out, 0, 0.012f);
    Normalise(out, 0.6f);
    return out;
}

// An item arriving or going: a round "plop" that bends upward, with a faint bright shimmer after
// it, friendly rather than mechanical. Short enough that a quick run of spawns overlaps cleanly.
std::vector<float> Spawn() {
    std::vector<float> out(Samples(0.22f));
    float body = 0;
    float shimmer = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        body += TwoPi * Glide(t, 260, 620, 0.08f) / Rate;
        shimmer += TwoPi * Glide(t, 1500, 2100, 0.1f) / Rate;
        const float late = t > 0.03f ? Strike(t - 0.03f, 0.01f, 0.05f) : 0.0f;
        out[i] = (std::sin(body) + 0.2f * std::sin(2 * body)) * Strike(t, 0.004f, 0.045f) + 0.22f * std::sin(shimmer) * late;
    }
    FadeEnds(out, 0, 0.03f);
    Normalise(out, 0.75f);
    return out;
}

// A connection pulled tight: a rope's fibres or a spring's wire creaking under load, a rough
// run of little ticks through a wooden resonance, rising a touch in pitch as it takes the strain.
std::vector<float> Creak() {
    std::vector<float> out(Samples(0.32f));
    Noise ticks(107);
    Biquad wood(Kind::Bandpass, 520, 4.0f);
    Biquad grain(Kind::Bandpass, 1400, 3.0f);
    float next = 0, pulse = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        // The stick-slip of fibre on fibre: ticks whose rate climbs from 40 to 90 a second.
        next -= Glide(t, 40, 90, 0.25f) / Rate;
        if (next <= 0) {
            next = ticks.Uniform(0.7f, 1.3f);
            pulse = ticks.Uniform(0.6f, 1.0f);
        }
        pulse *= 0.86f;
        wood.Tune(Glide(t, 480, 640, 0.3f));
        const float swell = std::min(t / 0.05f, 1.0f) * std::exp(-std::max(t - 0.18f, 0.0f) / 0.05f);
        out[i] = swell * (wood.Process(pulse) + 0.4f * grain.Process(pulse * ticks.Next()));
    }
    FadeEnds(out, 0.005f, 0.04f);
    Normalise(out, 0.7f);
    return out;
}

// A connection let go: a sharp crack, the whip of the freed end through the air, and a short
// twang of the rod or wire as it rings out.
std::vector<float> Snap() {
    std::vector<float> out(Samples(0.3f));
    Noise noise(109);
    Biquad crack(Kind::Highpass, 2500, 0.7f);
    Biquad whip(Kind::Bandpass, 3000, 2.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float n = noise.Next();
        whip.Tune(Glide(t, 3500, 700, 0.12f));
        const float twang = std::sin(TwoPi * Glide(t, 340, 300, 0.2f) * t) + 0.3f * std::sin(TwoPi * 910 * t);
        out[i] = 1.4f * crack.Process(n) * Strike(t, 0.0003f, 0.005f) + 0.8f * whip.Process(n) * Strike(t, 0.004f, 0.04f) +
                 0.35f * twang * Strike(t, 0.002f, 0.07f);
    }
    FadeEnds(out, 0, 0.04f);
    Normalise(out, 0.8f);
    return out;
}

// A small animal pushing off: a soft, springy "boing" bending upward, quiet enough that a
// field of rabbits reads as patter rather than noise.
std::vector<float> Hop() {
    std::vector<float> out(Samples(0.16f));
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float wobble = 1 + 0.04f * std::sin(TwoPi * 28 * t);
        phase += TwoPi * Glide(t, 180, 430, 0.07f) * wobble / Rate;
        out[i] = (std::sin(phase) + 0.1f * std::sin(3 * phase)) * Strike(t, 0.006f, 0.05f);
    }
    FadeEnds(out, 0.002f, 0.03f);
    Normalise(out, 0.45f);
    return out;
}

// A needle going in and the plunger's first push: a tiny metallic tick over a short breath of air.
std::vector<float> Inject() {
    std::vector<float> out(Samples(0.2f));
    Noise noise(61);
    Biquad air(Kind::Bandpass, 5200, 1.2f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(static_cast<int>(i));
        const float tick = (0.7f * std::sin(TwoPi * 3100 * t) + 0.3f * std::sin(TwoPi * 6900 * t)) * Strike(t, 0.0004f, 0.005f);
        const float hiss = t > 0.02f ? air.Process(noise.Next()) * Strike(t - 0.02f, 0.03f, 0.05f) : air.Process(0);
        out[i] = tick + 0.5f * hiss;
    }
    FadeEnds(out, 0, 0.03f);
    Normalise(out, 0.55f);
    return out;
}

}  // namespace

std::vector<Sound> SynthesiseAll() {
    return {
        {"click", Click()},     {"pop", Pop()},     {"thud", Thud()},     {"gunshot", Gunshot()},
        {"explosion", Explosion()}, {"fuse", Fuse()}, {"whoosh", Whoosh()}, {"flame", Flame()},
        {"motor", Motor()},     {"splat", Splat()},       {"mine_click", MineClick()}, {"beep", Beep()},
        {"ui_click", UiClick()}, {"spawn", Spawn()},
        {"jet", Jet()},
        {"creak", Creak()},     {"snap", Snap()},
        {"hop", Hop()},         {"inject", Inject()},
    };
}

}  // namespace ka::synth
