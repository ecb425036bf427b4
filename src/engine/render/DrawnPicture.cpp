#include "engine/render/DrawnPicture.h"

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace ka {

DrawnPicture::~DrawnPicture() { Release(); }

bool DrawnPicture::MadeBy(const Renderer& renderer) const {
    return _texture && _owner.lock() == renderer.Liveness();
}

void DrawnPicture::Release() {
    // A renderer that has gone freed every texture made on it already.
    if (_texture && !_owner.expired()) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _pixels.clear();
    _size = {0, 0};
    _owner.reset();
}

}  // namespace ka
