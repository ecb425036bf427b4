/*
 * Keeps a picture as 8-bit RGBA rows, top row first, and mirrors it into an SDL texture on demand.
 * LoadAsset reads a file and passes it to FromPng, which checks the declared size before decoding.
 * Painting changes only the bytes and widens a dirty rectangle; Apply sends that rectangle to the
 * SDL texture, while Handle creates the texture and sends every pixel when the given renderer has
 * none yet. A weak pointer to the renderer's liveness tells whether the handle may still be
 * touched.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/assets/AssetDatabase.h"
#include "engine/core/reflection/LoadError.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace ka {
namespace {

// The size a PNG declares in its header, which libpng would otherwise allocate for unseen.
bool PngSize(std::string_view bytes, std::int64_t& width, std::int64_t& height) {
    static constexpr char signature[] = "\x89PNG\r\n\x1a\n";
    // The 8-byte signature is followed by the first chunk's 4-byte length and 4-byte type, which
    // must be IHDR; width and height sit at offsets 16 and 20, so 24 bytes are enough.
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view(signature, 8) || bytes.substr(12, 4) != "IHDR")
        return false;
    // Big-endian: the bytes 0, 0, 1, 2 give 258. In 64 bits a value of 2^31 or more stays positive
    // and is caught by the size limit.
    const auto word = [&](std::size_t at) {
        std::int64_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    width = word(16);
    height = word(20);
    return true;
}

// Rounds to the nearest byte, so 0.5 becomes 128 and a colour read by GetPixel is written back as
// the same bytes.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Sides below 1 are raised to 1, so there is at least one pixel and the clamping in GetPixel has a
// valid range.
Texture::Texture(int width, int height, Color fill)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _bytes(static_cast<size_t>(_width) * _height * 4) {
    const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (size_t i = 0; i < _bytes.size(); i += 4) std::copy(px, px + 4, _bytes.begin() + static_cast<long>(i));
}

Texture::~Texture() {
    // A renderer frees its textures when it goes; only a live one may be asked to free ours.
    if (_handle && !_handleOwner.expired()) SDL_DestroyTexture(_handle);
}

std::shared_ptr<const Texture> Texture::Load(AssetDatabase& assets, const std::string& relativePath) {
    return assets.Load<Texture>(relativePath);
}

std::shared_ptr<const Texture> Texture::LoadAsset(AssetDatabase& assets, const std::string& relativePath) {
    std::string bytes, error;
    try {
        bytes = assets.Roots().ReadText(relativePath);
    } catch (const LoadError& e) {
        LogError(std::string("no picture: ") + e.what());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = FromPng(bytes, error);
    if (!texture) {
        LogError("cannot read picture " + relativePath + ": " + error);
        return nullptr;
    }
    texture->SetName(relativePath);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPng(std::string_view bytes, std::string& error) {
    std::int64_t width = 0, height = 0;
    if (!PngSize(bytes, width, height)) {
        error = "not a PNG file";
        return nullptr;
    }
    // The sides are tested before the product, which therefore stays small. A 16384x1024 strip
    // holds exactly MaxPixels and passes; 16384x1025 is refused.
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide || width * height > MaxPixels) {
        error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ": expected at most " +
                std::to_string(MaxPixels) + " pixels and " + std::to_string(MaxSide) + " a side";
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = source ? IMG_LoadPNG_RW(source) : nullptr;
    if (source) SDL_RWclose(source);
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = "cannot convert it to RGBA";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Copied row by row because a surface may pad its rows: pitch can exceed width * 4, while
    // _bytes has no gaps.
    for (int row = 0; row < rgba->h; ++row)
        std::copy(src + static_cast<long>(row) * rgba->pitch, src + static_cast<long>(row) * rgba->pitch + rgba->w * 4,
                  texture->_bytes.begin() + static_cast<long>(row) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    return texture;
}

// The SDL texture is not shared: the copy starts without a handle and gets its own at its first
// Handle().
std::shared_ptr<Texture> Texture::CopyOf(const Texture& source) {
    auto copy = std::make_shared<Texture>(source._width, source._height);
    copy->_bytes = source._bytes;
    copy->_name = source._name;
    return copy;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // Flips y to a row from the top: in a picture 3 wide and 4 high, (1, 0) is in row 3, at byte
    // (3 * 3 + 1) * 4 = 40.
    const std::uint8_t* p = &_bytes[(static_cast<size_t>(_height - 1 - y) * _width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    MarkDirty(x, _height - 1 - y);
    std::uint8_t* p = &_bytes[(static_cast<size_t>(_height - 1 - y) * _width + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(_width) * _height);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) out.push_back(GetPixel(x, y));
    return out;
}

void Texture::SetPixels(const std::vector<Color>& colors) {
    if (colors.size() != static_cast<size_t>(_width) * _height) {
        LogError("SetPixels on " + _name + ": wrong number of colours");
        return;
    }
    size_t i = 0;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, colors[i++]);
}

// Right and bottom are exclusive: marking column 3, row 5 and then column 7, row 2 gives left 3,
// top 2, right 8, bottom 6.
void Texture::MarkDirty(int x, int row) {
    if (_dirtyLeft >= _dirtyRight) {
        _dirtyLeft = x;
        _dirtyTop = row;
        _dirtyRight = x + 1;
        _dirtyBottom = row + 1;
        return;
    }
    _dirtyLeft = std::min(_dirtyLeft, x);
    _dirtyTop = std::min(_dirtyTop, row);
    _dirtyRight = std::max(_dirtyRight, x + 1);
    _dirtyBottom = std::max(_dirtyBottom, row + 1);
}

void Texture::Apply() {
    const bool dirty = _dirtyLeft < _dirtyRight;
    const int left = _dirtyLeft, top = _dirtyTop, right = _dirtyRight, bottom = _dirtyBottom;
    // Equal left and right mean empty; top and bottom may stay stale, as the next MarkDirty sets
    // all four.
    _dirtyLeft = _dirtyRight = 0;
    // Without a live handle there is nothing to refresh: the next Handle() sends every pixel.
    if (dirty && _handle && !_handleOwner.expired()) Upload(left, top, right, bottom);
}

void Texture::Upload(int left, int top, int right, int bottom) const {
    const SDL_Rect rect{left, top, right - left, bottom - top};
    // The data starts at the rectangle's first pixel, but the pitch is a full picture row, so SDL
    // steps over the pixels beside the rectangle.
    SDL_UpdateTexture(_handle, &rect, &_bytes[(static_cast<size_t>(top) * _width + left) * 4], _width * 4);
}

SDL_Texture* Texture::Handle(const Renderer& renderer) const {
    // An expired owner locks to null and so differs from a live renderer's liveness: its handle is
    // dropped below without being destroyed a second time.
    if (_handleOwner.lock() != renderer.Liveness()) {
        // Made on another renderer: freed with it, or to be freed now before a new one is made.
        if (_handle && !_handleOwner.expired()) SDL_DestroyTexture(_handle);
        _handle = nullptr;
    }
    if (!_handle) {
        // Streaming: the texture is made once and painted pixels are uploaded into it in place.
        _handle = SDL_CreateTexture(renderer.Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, _width, _height);
        // The handle stays null on failure, so the next call tries again.
        if (!_handle) return nullptr;
        _handleOwner = renderer.Liveness();
        SDL_SetTextureBlendMode(_handle, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_handle, SDL_ScaleModeNearest);
        // Sends painted pixels that were not applied yet as well.
        Upload(0, 0, _width, _height);
    }
    return _handle;
}

}  // namespace ka
