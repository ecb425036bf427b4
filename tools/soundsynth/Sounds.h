#pragma once

#include <string>
#include <vector>

namespace ka::synth {

struct Sound {
    std::string name;  // file name without ".wav"
    std::vector<float> samples;
};

// Every interface and feedback sound of the game, at Rate, mono.
std::vector<Sound> SynthesiseAll();

}  // namespace ka::synth
