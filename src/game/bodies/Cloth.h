#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/core/reflection/EnumNames.h"
#include "engine/core/reflection/FieldFunctions.h"
#include "engine/core/scene/Lifetime.h"
#include "engine/core/scene/SceneObject.h"

namespace game {

// The outfits a body can wear; stored as a 32-bit integer, None last.
enum class ClotheType : int { Costume, Firefighter, Prison, Army, Farmer, ProtectCostume, Police, Doctor, None };

// One outfit of a body: the pictures that draw it, shown or hidden together. In data:
//   {"ClotheType": "Police", "GOclothes": ["Torso/Police", "Head/Police"]}
struct Cloth {
    game::ClotheType ClotheType = game::ClotheType::None;
    std::vector<ka::Ref<ka::SceneObject>> GOclothes;

    // Shows the pictures of the outfits of that type and hides every other; what the wearer now
    // wears, which stays `current` when it has no such outfit.
    static game::ClotheType Wear(const std::vector<Cloth>& clothes, game::ClotheType clotheType, game::ClotheType current);
};

void ReadField(const ka::Json& j, Cloth& v, ka::LoadContext& ctx);
ka::Json WriteField(const Cloth& v);

}  // namespace game

namespace ka {

template <>
struct EnumNames<game::ClotheType> {
    static constexpr std::array<std::pair<game::ClotheType, const char*>, 9> Values{{
        {game::ClotheType::Costume, "Costume"},
        {game::ClotheType::Firefighter, "Firefighter"},
        {game::ClotheType::Prison, "Prison"},
        {game::ClotheType::Army, "Army"},
        {game::ClotheType::Farmer, "Farmer"},
        {game::ClotheType::ProtectCostume, "ProtectCostume"},
        {game::ClotheType::Police, "Police"},
        {game::ClotheType::Doctor, "Doctor"},
        {game::ClotheType::None, "None"},
    }};
};

}  // namespace ka
