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
// True only for a whole, well-typed document. Otherwise false with what was wrong, and `values`
// holds the entries that can still be trusted: those of a whole document but its bad entries,
// also when a NUL byte or anything else follows that document; none when the document itself
// cannot be read (not valid JSON, another version, no entries).
bool DecodeStoreValues(std::string_view text, StoreValues& values, std::string& error);

}  // namespace ka
