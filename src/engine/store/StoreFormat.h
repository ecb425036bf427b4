#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace ka {

// Entries keep their type on disk, so an integer never comes back as a float or the other way.
using StoreValue = std::variant<int, float>;
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// Fails only on a key that is not valid UTF-8, which JSON cannot hold.
bool EncodeStoreValues(const StoreValues& values, std::string& text, std::string& error);
// Accepts only a whole, well-typed document; otherwise returns false with what was wrong.
bool DecodeStoreValues(std::string_view text, StoreValues& values, std::string& error);

}  // namespace ka
