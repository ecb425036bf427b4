/*
 * Ties the asset roots to the cache: changing the roots also empties it, so the next load reads
 * from the new set.
 */
#include "engine/core/assets/AssetDatabase.h"

namespace ka {

AssetDatabase::AssetDatabase(std::vector<std::filesystem::path> rootsFirstWins) {
    _roots.SetRoots(std::move(rootsFirstWins));
}

void AssetDatabase::SetRoots(std::vector<std::filesystem::path> rootsFirstWins) {
    _roots.SetRoots(std::move(rootsFirstWins));
    Clear();
}

void AssetDatabase::AddOverlay(std::filesystem::path root) {
    _roots.AddOverlay(std::move(root));
    Clear();
}

const AssetDatabase::Shelf* AssetDatabase::FindShelf(std::type_index type) const {
    auto it = _cache.find(type);
    return it == _cache.end() ? nullptr : &it->second;
}

// A name held under two types counts twice, since each type has its own shelf.
size_t AssetDatabase::Count() const {
    size_t count = 0;
    for (const auto& [type, shelf] : _cache) count += shelf.size();
    return count;
}

}  // namespace ka
