/*
 * Turns the store's values into JSON text and back. Each entry is an object with one member named
 * after the type, as in "volume": {"float": 0.5}, so an int and a float that look alike in JSON
 * come back as what they were. Decoding salvages: it keeps the entries it can read, gathers the
 * faults, and returns false if there was any, so a caller must look at the values as well as the
 * result.
 */
#include "engine/store/StoreFormat.h"

#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assets/JsonLimits.h"

namespace ka {
namespace {

// Decoding takes this number alone, so raising it makes files saved before unreadable unless the
// check is widened.
constexpr int FormatVersion = 1;
constexpr const char* IntTag = "int";
constexpr const char* FloatTag = "float";

// JSON has no words for these, and a store that failed to load over one would lose every setting.
nlohmann::json EncodeFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

bool DecodeFloat(const nlohmann::json& json, float& value) {
    if (json.is_number()) {
        // Whole numbers are taken too, so {"float": 1} reads as 1. A value such as 1e39 is
        // refused: it is past the largest float, about 3.4e38, and the cast would be undefined.
        const double wide = json.get<double>();
        if (std::abs(wide) > std::numeric_limits<float>::max()) return false;
        value = static_cast<float>(wide);
        return true;
    }
    if (!json.is_string()) return false;
    const auto& word = json.get_ref<const std::string&>();
    if (word == "nan") value = std::numeric_limits<float>::quiet_NaN();
    else if (word == "inf") value = std::numeric_limits<float>::infinity();
    else if (word == "-inf") value = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
}

bool DecodeInt(const nlohmann::json& json, int& value) {
    if (!json.is_number_integer()) return false;
    // The parser holds non-negative integers as unsigned, and a very large one read as signed
    // would turn negative, so they are compared in their own type: 3000000000 is refused,
    // 2147483647 is taken. A number written 1.0 is no integer and has failed above.
    if (json.is_number_unsigned()) {
        const auto wide = json.get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        value = static_cast<int>(wide);
        return true;
    }
    const auto wide = json.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(wide);
    return true;
}

bool DecodeEntry(const nlohmann::json& entry, StoreValue& value) {
    // Exactly one tag: {"int": 1, "float": 2} would leave the type open.
    if (!entry.is_object() || entry.size() != 1) return false;
    const std::string& tag = entry.begin().key();
    const nlohmann::json& payload = entry.begin().value();
    if (tag == IntTag) {
        int number = 0;
        if (!DecodeInt(payload, number)) return false;
        value = number;
        return true;
    }
    if (tag == FloatTag) {
        float number = 0.0f;
        if (!DecodeFloat(payload, number)) return false;
        value = number;
        return true;
    }
    return false;
}

// Where the object the text opens with closes (just past its brace), found by its brackets and
// strings alone; npos when the text does not open with an object or it never closes.
std::size_t EndOfLeadingObject(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos || text[at] != '{') return std::string_view::npos;
    // One count serves both kinds of bracket, so a mismatch such as {] passes here; the caller
    // parses the piece again and the parser refuses it. Brackets inside strings do not count: for
    // {"a":"}"} x the result is 9, not 7.
    int depth = 0;
    bool inString = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string.
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool EncodeStoreValues(const StoreValues& values, std::string& text, std::string& error) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) entries[key] = {{IntTag, *number}};
        else entries[key] = {{FloatTag, EncodeFloat(std::get<float>(value))}};
    }
    const nlohmann::json document = {{"version", FormatVersion}, {"entries", std::move(entries)}};
    // dump throws when a string, here a key, is not valid UTF-8; `text` is then left as it was.
    try {
        text = document.dump(2) + "\n";
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool DecodeStoreValues(std::string_view text, StoreValues& values, std::string& error) {
    // Emptied first, so each refusal before the entries are read leaves no values, which tells the
    // store there is nothing to keep.
    values.clear();
    if (const auto line = LineNestingTooDeep(text)) {
        error = "nests deeper than " + std::to_string(MaxJsonDepth) + " levels at line " + std::to_string(*line);
        return false;
    }
    std::vector<std::string> faults;
    // The parser would take a NUL for the end of the text and read a cut file as whole.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        faults.push_back("a NUL byte at byte " + std::to_string(nul));
        text = text.substr(0, nul);
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        // A whole document followed by something else (the tail of a longer file written over,
        // say) still holds what was saved; anything less sure is not guessed at.
        const std::size_t end = EndOfLeadingObject(text);
        if (end != std::string_view::npos) document = nlohmann::json::parse(text.substr(0, end), nullptr, false);
        if (document.is_discarded()) {
            error = faults.empty() ? "not valid JSON" : faults.front() + ", and the text before it is not valid JSON";
            return false;
        }
        faults.push_back("something after the document at byte " + std::to_string(end));
    }
    // is_object comes first because value() throws on other types. A missing version gives null,
    // which does not equal the number.
    if (!document.is_object() || document.value("version", nlohmann::json()) != FormatVersion) {
        error = "expected an object with \"version\": " + std::to_string(FormatVersion);
        return false;
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        error = "expected an object \"entries\"";
        return false;
    }
    // Only the first bad entry is named: with three, the message names one and adds "2 more bad
    // entries".
    std::size_t badEntries = 0;
    for (const auto& [key, entry] : entries->items()) {
        StoreValue value;
        if (DecodeEntry(entry, value)) {
            values.emplace(key, value);
        } else if (badEntries++ == 0) {
            faults.push_back("entry " + Preview(key) + ": expected {\"int\": a 32-bit integer} or {\"float\": a number}");
        }
    }
    if (badEntries > 1) faults.push_back(std::to_string(badEntries - 1) + " more bad entries");
    if (faults.empty()) return true;
    error.clear();
    for (const std::string& fault : faults) error += (error.empty() ? "" : "; ") + fault;
    return false;
}

}  // namespace ka
