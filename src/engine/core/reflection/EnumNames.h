#pragma once
#include <array>
#include <utility>

namespace ka {

// Names of an enumeration's values in data: specialise with
//   static constexpr std::array<std::pair<E, const char*>, N> Values{...};
// Kept apart from the field codecs so that a header naming its enum's values needs no JSON.
template <class E>
struct EnumNames;

}  // namespace ka
