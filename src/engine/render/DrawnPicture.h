#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace ka {

class Renderer;

// Something the renderer draws once (Renderer::DrawInto) and then lays over the screen frame
// after frame (Renderer::DrawPicture) as if it were drawn again each time, with the pixels the
// blended drawing gives.
//
// It belongs to the renderer that made it: when that renderer goes, so does its texture, and the
// picture only forgets it.
class DrawnPicture {
public:
    static constexpr int Largest = 4096;  // pixels a side; anything larger is drawn straight

    DrawnPicture() = default;
    ~DrawnPicture();
    DrawnPicture(const DrawnPicture&) = delete;
    DrawnPicture& operator=(const DrawnPicture&) = delete;

    glm::ivec2 Size() const { return _size; }
    // Made on this renderer, which still lives.
    bool MadeBy(const Renderer& renderer) const;

private:
    friend class Renderer;
    void Release();

    SDL_Texture* _texture = nullptr;
    // On the software renderer, the same texels in memory, RGBA with the top row first: it blends
    // them in itself.
    std::vector<std::uint8_t> _pixels;
    glm::ivec2 _size{0};
    std::weak_ptr<const char> _owner;  // the liveness of the renderer that made it
};

}  // namespace ka
