#pragma once
// Where two frames of the same size (RGBA bytes, top row first) differ, for a failure that says
// more than "not equal": the number of pixels, the box around them and the first one.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::string FrameDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int width) {
    if (a.size() != b.size()) return "frames of different sizes";
    int count = 0, x0 = width, y0 = 1 << 30, x1 = -1, y1 = -1;
    std::ostringstream first;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        if (std::equal(&a[i], &a[i] + 4, &b[i])) continue;
        const int x = static_cast<int>(i / 4) % width, y = static_cast<int>(i / 4) / width;
        if (count++ == 0)
            first << " first at (" << x << ", " << y << " from the top): " << int(a[i]) << ' ' << int(a[i + 1]) << ' '
                  << int(a[i + 2]) << ' ' << int(a[i + 3]) << " against " << int(b[i]) << ' ' << int(b[i + 1]) << ' '
                  << int(b[i + 2]) << ' ' << int(b[i + 3]);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    if (count == 0) return "";
    std::ostringstream out;
    out << count << " pixels differ within (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ");" << first.str();
    return out.str();
}

}  // namespace testsupport
