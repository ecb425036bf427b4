#include "engine/data/JsonFile.h"

#include "engine/core/assets/AssetRoots.h"
#include "engine/core/assets/JsonLimits.h"
#include "engine/core/reflection/LoadError.h"

namespace ka {
namespace {

std::string LineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser names a number too large for a double ("number overflow parsing '1e400'") but not
// where it stands; the first place the text holds it is where.
std::string WhereNumberOverflows(const std::string& text, const std::string& message) {
    const std::size_t open = message.find('\''), close = message.rfind('\'');
    // With no quoted number in the message the place stays blank, and the caller still throws its
    // error.
    if (open == std::string::npos || close <= open + 1) return "";
    const std::size_t at = text.find(message.substr(open + 1, close - open - 1));
    return at == std::string::npos ? "" : LineAndColumn(text, at + 1);
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& file) {
    // The parser takes a NUL byte for the end of the text and would run what stands before it,
    // ignoring the rest of the file; a data file is text through to its end.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos)
        throw LoadError(file, LineAndColumn(text, nul + 1), "a NUL byte; a data file is text through to its end");
    if (const auto line = LineNestingTooDeep(text))
        throw LoadError(file, "line " + std::to_string(*line),
                        "arrays and objects nest deeper than " + std::to_string(MaxJsonDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(file, LineAndColumn(text, e.byte), "malformed JSON");
    } catch (const nlohmann::json::out_of_range& e) {
        throw LoadError(file, WhereNumberOverflows(text, e.what()), "a number too large for any field");
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(file, "", std::string("malformed JSON (") + e.what() + ")");
    }
}

nlohmann::json LoadJsonAsset(const AssetRoots& roots, const std::string& relativePath) {
    return ParseJson(roots.ReadText(relativePath), relativePath);
}

}  // namespace ka
