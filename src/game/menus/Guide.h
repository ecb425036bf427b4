#pragma once
#include <string>

#include "engine/core/reflection/FieldFunctions.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/ui/Image.h"

namespace game {

// One page of the video guide, set up in data on the guide:
//   {"Title": "Spawn and drag", "Clip": "GuideSpawn", "Page": "Panel/Dots/Dot0"}
// Clip names a clip under clips/; Page is the page's dot in the row of dots.
struct Guide {
    std::string Title;
    std::string Clip;
    ka::Ref<ka::Image> Page;
};

void ReadField(const ka::Json& j, Guide& v, ka::LoadContext& ctx);
ka::Json WriteField(const Guide& v);

}  // namespace game
