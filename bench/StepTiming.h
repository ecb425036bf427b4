#pragma once
// Timing of single steps for the benchmarks that step two worlds side by side.
#include <algorithm>
#include <chrono>
#include <vector>

namespace benchtiming {

inline double Seconds(auto&& fn) {
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median leaves out the steps where the machine was busy with something else.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace benchtiming
