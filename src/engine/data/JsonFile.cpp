#include "engine/data/JsonFile.h"

#include "engine/core/AssetRoots.h"
#include "engine/core/LoadError.h"

namespace ka {

nlohmann::json ParseJson(const std::string& text, const std::string& file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw LoadError(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                        "malformed JSON");
    }
}

nlohmann::json LoadJsonAsset(const AssetRoots& roots, const std::string& relativePath) {
    return ParseJson(roots.ReadText(relativePath), relativePath);
}

}  // namespace ka
