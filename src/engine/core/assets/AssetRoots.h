#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

// Where data files come from: the shipped assets folder, overlaid by extra roots (mods, tests).
// A relative path never leaves the roots: absolute paths, "..", and links that point outside are
// refused. Each engine's asset database holds its own.
class AssetRoots {
public:
    void SetRoots(std::vector<std::filesystem::path> rootsFirstWins);
    void AddOverlay(std::filesystem::path root);  // searched before the others
    const std::vector<std::filesystem::path>& Roots() const { return _roots; }

    // No data file is this large; reading one would only spend memory before it is refused.
    static constexpr std::uintmax_t MaxFileSize = 64u << 20;

    static bool IsSafeRelative(std::string_view relative);
    // The first root that has the file; empty when none has it or the path is unsafe.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;
    // Reads a whole file; throws LoadError (missing, unsafe) naming the path.
    std::string ReadText(std::string_view relative) const;
    // Every file below a folder in any root, relative, overlay first, without repeats.
    std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

private:
    // As Resolve; tells whether a file was there but links out of its root.
    std::optional<std::filesystem::path> Find(std::string_view relative, bool& pointsOutside) const;

    std::vector<std::filesystem::path> _roots;
};

}  // namespace ka
