/*
 * Reads and writes outfits as JSON and switches a body's pictures to the chosen outfit.
 */
#include "game/bodies/Cloth.h"

#include "engine/core/reflection/FieldCodec.h"

namespace game {

using namespace ka;

void ReadField(const Json& j, Cloth& v, LoadContext& ctx) {
    // With both keys present, a size of two rules out any further key.
    if (!j.is_object() || !j.contains("ClotheType") || !j.contains("GOclothes") || j.size() != 2)
        ctx.Fail("expected an outfit {\"ClotheType\": name, \"GOclothes\": [picture paths]}, got " + Preview(j));
    FieldCodec<game::ClotheType>::Read(j["ClotheType"], v.ClotheType, ctx);
    FieldCodec<std::vector<Ref<SceneObject>>>::Read(j["GOclothes"], v.GOclothes, ctx);
}

// Several entries of the same type are shown together. If entries share a picture, the last one in
// the list decides whether it is visible.
ClotheType Cloth::Wear(const std::vector<Cloth>& clothes, game::ClotheType clotheType, game::ClotheType current) {
    for (const Cloth& cloth : clothes) {
        const bool worn = cloth.ClotheType == clotheType;
        for (const Ref<SceneObject>& picture : cloth.GOclothes)
            if (picture) picture->SetActive(worn);
        if (worn) current = clotheType;
    }
    return current;
}

Json WriteField(const Cloth& v) {
    return {{"ClotheType", FieldCodec<game::ClotheType>::Write(v.ClotheType)},
            {"GOclothes", FieldCodec<std::vector<Ref<SceneObject>>>::Write(v.GOclothes)}};
}

}  // namespace game
