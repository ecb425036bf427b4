#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace ka {

class AssetRoots;

// Text drawn as white pictures, kept per string, size and wrap width for as long as they are in
// use (the interface redraws the same strings every frame), tinted when drawn.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, const AssetRoots& roots);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // DejaVu Sans from the asset roots ("fonts/DejaVuSans.ttf") or the system fonts.
    static std::filesystem::path FindFont(const AssetRoots& roots);

    struct Entry {
        SDL_Texture* texture = nullptr;
        glm::ivec2 size{0, 0};
    };
    // A null texture for empty text or when no font is found.
    Entry Get(std::string_view text, int pixelSize, int wrapWidth);
    // Frees the pictures not asked for since the last call.
    void Sweep();

private:
    using Key = std::tuple<std::string, int, int>;
    struct Slot {
        Entry entry;
        bool used = true;
    };
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* _renderer;
    std::filesystem::path _fontPath;
    std::map<int, TTF_Font*> _fonts;
    std::map<Key, Slot> _entries;
};

}  // namespace ka
