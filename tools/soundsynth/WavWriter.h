#pragma once

#include <filesystem>
#include <vector>

namespace ka::synth {

// Writes mono 16-bit PCM; samples outside -1..1 are clipped. Throws naming the file on failure.
void WriteWav16(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace ka::synth
