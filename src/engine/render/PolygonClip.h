#pragma once
#include <SDL.h>

#include <glm/glm.hpp>
#include <vector>

namespace ka {

// Cuts a convex polygon of SDL vertices down to an axis-aligned rectangle, one side after the
// other, carrying texture coordinates and colours along each cut edge. The renderer needs it for
// triangles far larger than the screen: SDL's software triangles overflow on them and draw nothing.
//
// Coordinates are whatever the vertices hold (the renderer's are SDL's pixels, y down); a vertex
// on a side of the rectangle counts as inside. The buffers are kept between calls, so cutting
// allocates nothing once they have grown.
class PolygonClipper {
public:
    // The part of the polygon (`count` vertices in order round it) inside [lo, hi]. Fewer than
    // three vertices when nothing with an area is left. Valid until the next call.
    const std::vector<SDL_Vertex>& Clip(const SDL_Vertex* polygon, int count, glm::vec2 lo, glm::vec2 hi);

private:
    // Keeps the part of _polygon on the inner side of the line x (axis 0) or y (axis 1) = limit.
    void KeepSide(int axis, float limit, bool keepBelow);

    std::vector<SDL_Vertex> _polygon, _clipped;
};

}  // namespace ka
