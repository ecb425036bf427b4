/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, and writes it in one
 * call; the helpers append integers low byte first, as RIFF needs, whatever the host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ka::synth {

namespace {

void PutU32(std::string& bytes, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutU16(std::string& bytes, std::uint16_t v) {
    bytes.push_back(static_cast<char>(v & 0xff));
    bytes.push_back(static_cast<char>(v >> 8));
}

}  // namespace

void WriteWav16(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size excludes its own first 8 bytes, hence 44 - 8 = 36.
    PutU32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, 1);  // mono
    PutU32(bytes, static_cast<std::uint32_t>(rate));
    PutU32(bytes, static_cast<std::uint32_t>(rate * 2));
    PutU16(bytes, 2);
    PutU16(bytes, 16);
    bytes += "data";
    PutU32(bytes, dataBytes);
    for (float s : samples) {
        // Clamping comes before the 16-bit cast, which could not hold 1.5 * 32767; full scale is
        // symmetric, -32767 to 32767.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, so this one check covers both.
    if (!file) throw std::runtime_error("cannot write '" + path.string() + "'");
}

}  // namespace ka::synth
