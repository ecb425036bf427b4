/*
 * Reads a comma-separated list of interactions and builds a new object for each entry.
 * ParseInteractions cuts off one entry at a time, ParseParameters turns the text inside its
 * brackets into a map from name to number, and Make takes out the parameters its interaction
 * knows. Whatever remains in that map is an unknown name, so a misspelt parameter is an error and
 * not silently a default.
 */
#include "engine/input/InteractionParser.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/input/HoldInteraction.h"
#include "engine/input/MultiTapInteraction.h"

namespace ka {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

using Parameters = std::map<std::string, double, std::less<>>;

// An empty list gives an empty map, and a name given twice keeps its last value.
Parameters ParseParameters(std::string_view list, std::string_view interaction) {
    Parameters out;
    while (!Trim(list).empty()) {
        const size_t comma = list.find(',');
        const std::string_view entry = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        const size_t eq = entry.find('=');
        const std::string_view key = Trim(entry.substr(0, eq));
        const std::string_view text = eq == std::string_view::npos ? std::string_view{} : Trim(entry.substr(eq + 1));
        // strtod rather than from_chars: Emscripten's C++ library reads no floating point there.
        const std::string number(text);
        char* end = nullptr;
        // strtod reports overflow through errno but never clears it, so it is zeroed first. The
        // end pointer must also reach the end of the text, which rejects "1s", where reading stops
        // after the 1.
        errno = 0;
        const double value = std::strtod(number.c_str(), &end);
        if (key.empty() || text.empty() || errno != 0 || end != number.c_str() + number.size())
            throw InteractionSyntaxError("expected name=number in the parameters of " + std::string(interaction) +
                                         ", got \"" + std::string(entry) + "\"");
        out[std::string(key)] = value;
    }
    return out;
}

double Take(Parameters& params, const char* key, double fallback) {
    const auto it = params.find(key);
    if (it == params.end()) return fallback;
    const double value = it->second;
    params.erase(it);
    return value;
}

std::unique_ptr<InputInteraction> Make(std::string_view name, Parameters params) {
    std::unique_ptr<InputInteraction> made;
    if (name == "Hold") {
        made = std::make_unique<HoldInteraction>(Take(params, "duration", 0.5));
    } else if (name == "MultiTap") {
        const double tapTime = Take(params, "tapTime", MultiTapInteraction::DefaultTapTime);
        const double tapCount = Take(params, "tapCount", 2);
        // A tapCount of 2.5 casts to 2, differs from it and is refused.
        if (tapCount < 1 || tapCount != static_cast<int>(tapCount))
            throw InteractionSyntaxError("expected a whole tapCount of at least 1");
        // tapDelay falls back to twice the tapTime in force: tapTime=0.2 alone gives 0.4.
        made = std::make_unique<MultiTapInteraction>(static_cast<int>(tapCount), tapTime,
                                                     Take(params, "tapDelay", 2 * tapTime));
    } else {
        throw InteractionSyntaxError("unknown interaction \"" + std::string(name) + "\" (expected Hold or MultiTap)");
    }
    if (!params.empty())
        throw InteractionSyntaxError("unknown parameter \"" + params.begin()->first + "\" of " + std::string(name));
    return made;
}

}  // namespace

std::vector<std::unique_ptr<InputInteraction>> ParseInteractions(std::string_view text) {
    std::vector<std::unique_ptr<InputInteraction>> out;
    while (!Trim(text).empty()) {
        text = Trim(text);
        const size_t open = text.find('(');
        const size_t comma = text.find(',');
        // A bracket before the next comma means this entry has parameters, whose commas must not
        // split the list. In "Hold,MultiTap(tapCount=3)" the comma is at 4 and the bracket at 13,
        // so Hold is taken without any.
        if (open != std::string_view::npos && (comma == std::string_view::npos || open < comma)) {
            const size_t close = text.find(')', open);
            if (close == std::string_view::npos)
                throw InteractionSyntaxError("missing ')' in \"" + std::string(text) + "\"");
            const std::string_view name = Trim(text.substr(0, open));
            out.push_back(Make(name, ParseParameters(text.substr(open + 1, close - open - 1), name)));
            text = Trim(text.substr(close + 1));
            if (!text.empty() && text.front() != ',')
                throw InteractionSyntaxError("expected ',' between interactions, got \"" + std::string(text) + "\"");
        } else {
            out.push_back(Make(Trim(text.substr(0, comma)), {}));
            text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma);
        }
        // Drops the separating comma that both branches leave in front. A comma after the last
        // entry is thus accepted, while a leading one gives an empty name that Make refuses.
        if (!text.empty()) text.remove_prefix(1);
    }
    return out;
}

}  // namespace ka
