#pragma once
#include "engine/core/reflection/FieldCodec.h"
#include "engine/render/Rect.h"

namespace ka {

// A rectangle in data: [x, y, width, height].
template <>
struct FieldCodec<Rect> {
    static void Read(const Json& j, Rect& v, LoadContext& ctx) {
        float f[4];
        ReadFloats<4>(j, f, ctx, "[x, y, width, height]");
        v = {f[0], f[1], f[2], f[3]};
    }
    static Json Write(const Rect& v) {
        return Json::array({detail::Round(v.x), detail::Round(v.y), detail::Round(v.width), detail::Round(v.height)});
    }
};

}  // namespace ka
