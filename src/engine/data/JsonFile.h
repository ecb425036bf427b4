#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace ka {

class AssetRoots;

// Parses a data file's whole text: one value and nothing after it but white space, no NUL byte.
// A fault becomes a LoadError naming the file, line and column.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
// Reads and parses a file from the asset roots.
nlohmann::json LoadJsonAsset(const AssetRoots& roots, const std::string& relativePath);

}  // namespace ka
