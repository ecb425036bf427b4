/*
 * Converts an inventory category to and from JSON, leaving each member to the codec for its type.
 * Reading checks the object's shape first, because the member reads index the required keys
 * directly.
 */
#include "game/ui/ItemCategory.h"

#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadContext.h"
#include "engine/core/reflection/LoadError.h"

#include "engine/core/reflection/FieldCodec.h"

namespace game {

using namespace ka;

void ReadField(const Json& j, ItemCategory& v, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("GOCategory") || !j.contains("Items"))
        ctx.Fail("expected a category {\"GOCategory\": page path, \"Items\": [button paths], \"Tab\": optional}, got " +
                 Preview(j));
    // A misspelt optional key, such as "tab", is reported here instead of passing for a category
    // without a tab.
    for (const auto& [key, value] : j.items())
        if (key != "GOCategory" && key != "Items" && key != "Tab")
            ctx.Fail("unknown key " + ka::Quoted(key) + " in a category; it has GOCategory, Items, Tab");
    FieldCodec<Ref<SceneObject>>::Read(j["GOCategory"], v.GOCategory, ctx);
    FieldCodec<std::vector<Ref<game::ItemUI>>>::Read(j["Items"], v.Items, ctx);
    // Clears a tab left by an earlier read, since the key may be absent.
    v.Tab = nullptr;
    if (j.contains("Tab")) FieldCodec<Ref<Image>>::Read(j["Tab"], v.Tab, ctx);
}

Json WriteField(const ItemCategory& v) {
    Json out = {{"GOCategory", FieldCodec<Ref<SceneObject>>::Write(v.GOCategory)},
                {"Items", FieldCodec<std::vector<Ref<game::ItemUI>>>::Write(v.Items)}};
    // An empty tab is left out, which ReadField accepts.
    if (v.Tab) out["Tab"] = FieldCodec<Ref<Image>>::Write(v.Tab);
    return out;
}

}  // namespace game
