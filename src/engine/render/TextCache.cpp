/*
 * Renders strings into white textures with SDL_ttf and keeps them for reuse. Get looks a string up
 * by its text, clamped size and wrap width; on a miss it takes the font for that size from Font,
 * renders a surface and turns it into a texture. Get marks its entry as used, and Sweep frees the
 * unmarked entries and clears the other marks, so an entry goes at the second Sweep after its last
 * Get. The cache owns the textures it hands out: callers must not destroy them or hold them past
 * that point.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <system_error>

#include "engine/core/assets/AssetRoots.h"
#include "engine/core/Log.h"

namespace ka {

TextCache::TextCache(SDL_Renderer* renderer, const AssetRoots& roots) : _renderer(renderer), _fontPath(FindFont(roots)) {
    if (!TTF_WasInit()) TTF_Init();
    if (_fontPath.empty()) LogError("no DejaVuSans.ttf font found: text will not show (install fonts-dejavu-core)");
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees the renderer's textures
// itself, and destroying them again here would touch freed memory.
TextCache::~TextCache() {
    for (auto& [key, slot] : _entries) SDL_DestroyTexture(slot.entry.texture);
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
}

std::filesystem::path TextCache::FindFont(const AssetRoots& roots) {
    if (auto shipped = roots.Resolve("fonts/DejaVuSans.ttf")) return *shipped;
    const std::filesystem::path known[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           "/usr/share/fonts/TTF/DejaVuSans.ttf",
                                           "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                                           "/usr/local/share/fonts/DejaVuSans.ttf"};
    // Passing an error code keeps the file system calls from throwing, so a missing font folder
    // just moves the search on to the next place.
    std::error_code error;
    for (const auto& path : known)
        if (std::filesystem::is_regular_file(path, error)) return path;
    // Distributions move fonts about; look through the font folders once.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->path().filename() == "DejaVuSans.ttf") return it->path();
    }
    return {};
}

TTF_Font* TextCache::Font(int pixelSize) {
    if (_fontPath.empty()) return nullptr;
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_fontPath.string().c_str(), pixelSize);
    if (!font) LogError("cannot open font " + _fontPath.string() + ": " + TTF_GetError());
    // A failed open is stored as null too, so the error is logged once per size and later calls
    // return null without trying the file again.
    _fonts.emplace(pixelSize, font);
    return font;
}

TextCache::Entry TextCache::Get(std::string_view text, int pixelSize, int wrapWidth) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Widths of zero and below mean no wrapping and share one key, so -5 and 0 find the same
    // picture.
    Key key{std::string(text), pixelSize, std::max(wrapWidth, 0)};
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.used = true;
        return it->second.entry;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    const SDL_Color white{255, 255, 255, 255};
    // SDL_ttf needs a terminated string, which a string_view does not promise; the key's own copy
    // provides it, so the key may only be moved away after rendering.
    const std::string& str = std::get<0>(key);
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, str.c_str(), white, static_cast<Uint32>(wrapWidth))
                                         : TTF_RenderUTF8_Blended(font, str.c_str(), white);
    if (!surface) return {};
    Entry entry;
    entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.size = {surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
    }
    _entries.emplace(std::move(key), Slot{entry, true});
    return entry;
}

void TextCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.entry.texture);
            it = _entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace ka
