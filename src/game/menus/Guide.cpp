/*
 * Reads and writes one guide page as a JSON object with exactly three keys, refusing a missing or
 * an extra one.
 */
#include "game/menus/Guide.h"

#include "engine/core/reflection/FieldCodec.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadContext.h"
#include "engine/core/reflection/LoadError.h"

namespace game {

using namespace ka;

void ReadField(const Json& j, Guide& v, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("Title") || !j.contains("Clip") || !j.contains("Page"))
        ctx.Fail("expected a guide page {\"Title\": text, \"Clip\": clip name, \"Page\": dot path}, got " + Preview(j));
    // Strict on purpose: a page with all three keys plus a stray "Titel" still fails, and the
    // message names that key.
    for (const auto& [key, value] : j.items())
        if (key != "Title" && key != "Clip" && key != "Page")
            ctx.Fail("unknown key " + ka::Quoted(key) + " in a guide page; it has Title, Clip, Page");
    FieldCodec<std::string>::Read(j["Title"], v.Title, ctx);
    FieldCodec<std::string>::Read(j["Clip"], v.Clip, ctx);
    FieldCodec<Ref<Image>>::Read(j["Page"], v.Page, ctx);
}

Json WriteField(const Guide& v) {
    // These keys must match the ones ReadField accepts, or a written page would be refused when
    // read back.
    return {{"Title", v.Title}, {"Clip", v.Clip}, {"Page", FieldCodec<Ref<Image>>::Write(v.Page)}};
}

}  // namespace game
