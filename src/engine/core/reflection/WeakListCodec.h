#pragma once
#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/scene/WeakList.h"

namespace ka {

// Read and dumped as the list of references it holds. Apart from WeakList.h so that a header
// holding a list needs no JSON: the source declaring the field includes this.
template <class T>
struct FieldCodec<WeakList<T>> {
    static void Read(const Json& j, WeakList<T>& v, LoadContext& ctx) { FieldCodec<std::vector<Ref<T>>>::Read(j, v.Refs(), ctx); }
    static Json Write(const WeakList<T>& v) {
        Json out = Json::array();
        for (const Ref<T>& r : v.Refs())
            if (r) out.push_back(FieldCodec<Ref<T>>::Write(r));
        return out;
    }
};

}  // namespace ka
