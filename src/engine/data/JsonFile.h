#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace ka {

class AssetRoots;

// Parses a data file's text; a syntax fault becomes a LoadError naming the file, line and column.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
// Reads and parses a file from the asset roots.
nlohmann::json LoadJsonAsset(const AssetRoots& roots, const std::string& relativePath);

}  // namespace ka
