// Writes the game's interface and feedback sounds: soundsynth assets/sounds
#include "Dsp.h"
#include "Sounds.h"
#include "WavWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        // Must come before the writes, since opening a file does not create its folder; a folder
        // that already exists is no error.
        std::filesystem::create_directories(dir);
        // Every sound is synthesised before the first write; a failed write ends the run and
        // leaves the earlier files in place.
        for (const auto& sound : ka::synth::SynthesiseAll()) {
            const auto path = dir / (sound.name + ".wav");
            ka::synth::WriteWav16(path, sound.samples, ka::synth::Rate);
            std::printf("%-12s %5.2f s\n", sound.name.c_str(),
                        static_cast<double>(sound.samples.size()) / ka::synth::Rate);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundsynth: %s\n", error.what());
        return 1;
    }
    return 0;
}
