#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/assets/AssetRoots.h"

namespace ka {

// Every asset one engine has loaded — templates, pictures, sounds, animation and video clips, the
// physics settings — in one cache keyed by type and name, read from the engine's asset roots.
// Changing the roots drops them all together, so an overlay never shows another one's files.
//
// A type T is loadable when it has
//     static std::shared_ptr<const T> LoadAsset(AssetDatabase& assets, const std::string& name);
// which throws LoadError (naming the file) or gives null after logging; a null is not kept.
class AssetDatabase {
public:
    explicit AssetDatabase(std::vector<std::filesystem::path> rootsFirstWins = {KA_ASSET_DIR});
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const AssetRoots& Roots() const { return _roots; }
    void SetRoots(std::vector<std::filesystem::path> rootsFirstWins);
    void AddOverlay(std::filesystem::path root);  // searched before the others

    template <class T> std::shared_ptr<const T> Load(const std::string& name);
    // What is cached, without loading; and putting in what another loader made.
    template <class T> std::shared_ptr<const T> Cached(std::string_view name) const;
    template <class T> void Keep(const std::string& name, std::shared_ptr<const T> asset);
    template <class T> void Forget(std::string_view name);
    void Clear() { _cache.clear(); }
    size_t Count() const;

private:
    using Shelf = std::map<std::string, std::shared_ptr<const void>, std::less<>>;
    const Shelf* FindShelf(std::type_index type) const;

    AssetRoots _roots;
    std::map<std::type_index, Shelf> _cache;
};

template <class T>
std::shared_ptr<const T> AssetDatabase::Cached(std::string_view name) const {
    const Shelf* shelf = FindShelf(typeid(T));
    if (!shelf) return nullptr;
    auto it = shelf->find(name);
    return it == shelf->end() ? nullptr : std::static_pointer_cast<const T>(it->second);
}

template <class T>
void AssetDatabase::Keep(const std::string& name, std::shared_ptr<const T> asset) {
    _cache[typeid(T)][name] = std::move(asset);
}

template <class T>
void AssetDatabase::Forget(std::string_view name) {
    auto shelf = _cache.find(typeid(T));
    if (shelf == _cache.end()) return;
    if (auto it = shelf->second.find(name); it != shelf->second.end()) shelf->second.erase(it);
}

template <class T>
std::shared_ptr<const T> AssetDatabase::Load(const std::string& name) {
    if (auto cached = Cached<T>(name)) return cached;
    std::shared_ptr<const T> loaded = T::LoadAsset(*this, name);
    if (loaded) Keep<T>(name, loaded);
    return loaded;
}

}  // namespace ka
