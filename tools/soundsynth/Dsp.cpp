/*
 * Finishing passes over a whole sample buffer: levelling and fading work in place, while the loop
 * fold returns a new buffer shorter by the overlap.
 */
#include "Dsp.h"

#include <algorithm>

namespace ka::synth {

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence is left alone: dividing by zero here would turn every sample into NaN.
    if (loudest == 0) return;
    for (float& s : samples) s *= peak / loudest;
}

void FadeEnds(std::vector<float>& samples, float inSeconds, float outSeconds) {
    const int n = static_cast<int>(samples.size());
    const int in = std::min(Samples(inSeconds), n);
    const int out = std::min(Samples(outSeconds), n);
    for (int i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<float> CloseLoop(const std::vector<float>& samples, int overlap) {
    const int length = static_cast<int>(samples.size()) - overlap;
    std::vector<float> loop(samples.begin(), samples.begin() + length);
    // Equal-power, since the two ends are unrelated noise rather than the same waveform.
    for (int i = 0; i < overlap; ++i) {
        const float t = static_cast<float>(i) / overlap;
        // At i = 0 the head weighs 0 and samples[length] weighs 1, so playback wrapping from
        // samples[length - 1] carries straight on.
        loop[i] = samples[i] * std::sqrt(t) + samples[length + i] * std::sqrt(1 - t);
    }
    return loop;
}

}  // namespace ka::synth
