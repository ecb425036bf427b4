/*
 * Finds, reads and lists files by relative path across an ordered list of root folders, where the
 * first root holding a file wins. Resolve() and ReadText() share Find(), which checks the path's
 * text first and then where the file really lies on disk. List() merges the roots' folders under
 * the same precedence.
 */
#include "engine/core/assets/AssetRoots.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/reflection/LoadError.h"

namespace fs = std::filesystem;

namespace ka {

void AssetRoots::SetRoots(std::vector<fs::path> rootsFirstWins) { _roots = std::move(rootsFirstWins); }

void AssetRoots::AddOverlay(fs::path root) { _roots.insert(_roots.begin(), std::move(root)); }

bool AssetRoots::IsSafeRelative(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
        relative.find('\0') != std::string_view::npos || relative.find(':') != std::string_view::npos)
        return false;
    // Whole parts are compared, so a/../b is refused while a..b passes.
    for (const auto& part : fs::path(relative))
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> AssetRoots::Resolve(std::string_view relative) const {
    bool pointsOutside = false;
    return Find(relative, pointsOutside);
}

// The flag lets ReadText() tell a link leading out of its root from a missing file. It matters
// only when nothing is returned, as a later root may still supply the file.
std::optional<fs::path> AssetRoots::Find(std::string_view relative, bool& pointsOutside) const {
    pointsOutside = false;
    if (!IsSafeRelative(relative)) return std::nullopt;
    for (const auto& root : _roots) {
        const fs::path candidate = root / fs::path(relative);
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A link inside a root may still point out of it.
        const fs::path realRoot = fs::weakly_canonical(root, ec);
        const fs::path realFile = fs::weakly_canonical(candidate, ec);
        if (ec) continue;
        // Comparing part by part keeps /data/assets-old from passing as inside /data/assets, as a
        // plain text prefix would. The file is inside when every part of the root was matched.
        auto [rootEnd, fileIt] = std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
        if (rootEnd != realRoot.end()) {
            pointsOutside = true;
            continue;
        }
        return candidate;
    }
    return std::nullopt;
}

std::string AssetRoots::ReadText(std::string_view relative) const {
    // Checked here as well as in Find() so that such a path gets its own message.
    if (!IsSafeRelative(relative))
        throw LoadError(std::string(relative), "", "the path leaves the asset folders or is not relative");
    bool pointsOutside = false;
    auto path = Find(relative, pointsOutside);
    if (!path)
        throw LoadError(std::string(relative), "", pointsOutside ? "points outside the asset folder" : "no such file in the asset folders");
    std::error_code ec;
    const auto size = fs::file_size(*path, ec);
    if (!ec && size > MaxFileSize)
        throw LoadError(std::string(relative), "", "the file is larger than " + std::to_string(MaxFileSize >> 20) + " MB");
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw LoadError(path->string(), "", "the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> AssetRoots::List(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    if (!IsSafeRelative(folder)) return out;
    for (const auto& root : _roots) {
        std::error_code ec;
        const fs::path dir = root / fs::path(folder);
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> here;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != extension) continue;
            // Names are relative to the root so that the same file in two roots gives one string,
            // which the set then drops the second time.
            here.push_back(fs::relative(it->path(), root).generic_string());
        }
        // Sorted within each root only, as directory order is unspecified: an overlay with b over
        // a base with a and b gives b, a.
        std::sort(here.begin(), here.end());
        for (auto& name : here)
            if (seen.insert(name).second) out.push_back(name);
    }
    return out;
}

}  // namespace ka
