#pragma once
#include <nlohmann/json_fwd.hpp>

namespace ka {

using Json = nlohmann::json;
class LoadContext;

// What a header needs to give a field type of its own a codec without seeing the JSON library:
// declare, next to the type and in its namespace,
//   void ReadField(const ka::Json& j, T& v, ka::LoadContext& ctx);
//   ka::Json WriteField(const T& v);
// and define them in the type's source; FieldCodec finds them by argument-dependent lookup.

}  // namespace ka
