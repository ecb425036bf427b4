#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

struct SDL_Texture;

namespace ka {

class AssetDatabase;
class Renderer;

// A picture the game can read and paint. The pixels live in memory as 8-bit RGBA; the renderer's
// copy is refreshed by Apply(). Coordinates are column and row from the lower-left corner, and
// pixel lists run row by row from the bottom one. Always drawn with point filtering.
//
// Pictures loaded from the assets are shared and read-only; paint on a CopyOf so that no other
// object's picture changes.
class Texture {
public:
    Texture(int width, int height, Color fill = Color::Clear());
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A picture holds at most this many pixels (64 MB decoded), and at most MaxSide on either
    // side; a clip's strip of frames may be wide as long as it is low.
    static constexpr std::int64_t MaxPixels = 4096 * 4096;
    static constexpr int MaxSide = 16384;

    // "sprites/crate.png" from the asset roots, loaded once per asset database; null (and logged,
    // naming the file) when missing, not a PNG, or too large.
    static std::shared_ptr<const Texture> Load(AssetDatabase& assets, const std::string& relativePath);
    static std::shared_ptr<const Texture> LoadAsset(AssetDatabase& assets, const std::string& relativePath);
    // A PNG file's bytes; its size is checked before anything is decoded. Null with the reason
    // in `error` when the bytes are not a PNG within the limits.
    static std::shared_ptr<Texture> FromPng(std::string_view bytes, std::string& error);
    static std::shared_ptr<Texture> CopyOf(const Texture& source);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Outside the picture: reads clamp to the edge, writes are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color> GetPixels() const;
    // Needs exactly Width*Height colours; anything else is refused (and logged).
    void SetPixels(const std::vector<Color>& colors);
    // Sends the pixels painted since the last Apply to the renderer (only the rectangle around
    // them); painting shows only after this.
    void Apply();

    // The renderer's copy, made or refreshed on demand; remade when the picture meets another renderer.
    SDL_Texture* Handle(const Renderer& renderer) const;
    // Raw RGBA bytes, top row first (the renderer's order).
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

private:
    void MarkDirty(int x, int row);
    void Upload(int left, int top, int right, int bottom) const;  // rows counted from the top, exclusive ends

    int _width;
    int _height;
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    mutable SDL_Texture* _handle = nullptr;
    mutable std::weak_ptr<const char> _handleOwner;  // the liveness of the renderer that made it
    // Painted since the last Apply, in the bytes' rows (from the top); empty when left >= right.
    int _dirtyLeft = 0, _dirtyTop = 0, _dirtyRight = 0, _dirtyBottom = 0;
};

}  // namespace ka
