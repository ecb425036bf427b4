#pragma once
#include <array>
#include <utility>

#include "engine/core/reflection/EnumNames.h"

namespace game {

// What a syringe holds; stored as a 32-bit integer.
enum class SyringeType : int { Dead, Zombie, Regen, Acid, Immortality };

}  // namespace game

namespace ka {

template <>
struct EnumNames<game::SyringeType> {
    static constexpr std::array<std::pair<game::SyringeType, const char*>, 5> Values{{
        {game::SyringeType::Dead, "Dead"},
        {game::SyringeType::Zombie, "Zombie"},
        {game::SyringeType::Regen, "Regen"},
        {game::SyringeType::Acid, "Acid"},
        {game::SyringeType::Immortality, "Immortality"},
    }};
};

}  // namespace ka
