/*
 * Converts between PixelArtImage and PNG files by way of a temporary SDL surface. Both directions
 * copy row by row in the same packed pixel format, so colours need no reordering, and failures
 * reported by SDL become a PixelArtError starting with the path.
 */
#pragma once
// Writes and reads the RGBA strips of PixelArtSource as PNG through SDL2_image. Header-only for
// the same reason as the parser: the tests round-trip through it.

#include "PixelArtSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace ka {

class PixelArtPng {
public:
    static void Save(const PixelArtImage& image, const std::string& path)
    {
        // RGBA8888 is a packed format with red in the highest byte of a 32-bit number, so it
        // matches 0xRRGGBBAA on either byte order.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA8888);
        if (surface == nullptr) {
            throw PixelArtError(path + ": cannot make a " + std::to_string(image.width) + "x" +
                                std::to_string(image.height) + " surface: " + SDL_GetError());
        }
        for (int y = 0; y < image.height; ++y) {
            // pitch counts bytes and may include padding, so the row start is found in bytes
            // before the cast.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < image.width; ++x) {
                row[x] = image.At(x, y);
            }
        }
        int result = IMG_SavePNG(surface, path.c_str());
        // Freed before the result is looked at, so that the throw below does not leak it.
        SDL_FreeSurface(surface);
        if (result != 0) {
            throw PixelArtError(path + ": cannot write PNG: " + IMG_GetError());
        }
    }

    static PixelArtImage Load(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) {
            throw PixelArtError(path + ": cannot read PNG: " + IMG_GetError());
        }
        // The loaded surface may have another layout, such as 24 bits, and the loop below reads
        // 32-bit pixels.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
        SDL_FreeSurface(loaded);
        if (surface == nullptr) {
            throw PixelArtError(path + ": cannot convert PNG: " + SDL_GetError());
        }
        PixelArtImage image;
        image.width = surface->w;
        image.height = surface->h;
        // The frame division is not saved: a strip of three frames loads as one wide frame.
        image.frameCount = 1;
        image.pixels.resize(static_cast<size_t>(image.width) * image.height);
        for (int y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < image.width; ++x) {
                image.pixels[static_cast<size_t>(y) * image.width + x] = row[x];
            }
        }
        SDL_FreeSurface(surface);
        return image;
    }
};

}  // namespace ka
