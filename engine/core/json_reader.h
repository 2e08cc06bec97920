#pragma once
// Reads a JSON text (comments allowed) and remembers where each object and key stood, so load errors
// can say "file:line:column". A key given twice in one object is an error here, not a silent overwrite.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class JsonDocument {
public:
    nlohmann::json root;

    // "label:line:column" of a JSON object value, or of one key inside it; just the label if unknown.
    std::string where(const nlohmann::json& object) const;
    std::string where(const nlohmann::json& object, const std::string& key) const;

    // Where objects and keys stood; looked up only when something is wrong, so plain lists.
    struct ObjectAt {
        const void* object;
        std::size_t offset;
    };
    struct KeyAt {
        const void* object;
        std::size_t offset;  // of the key's opening quote
        std::size_t length;
    };

private:
    friend JsonDocument readJson(const std::string& text, const std::string& label);
    std::string at(std::size_t offset) const;
    std::string text_;
    std::string label_;
    std::vector<ObjectAt> objectOffsets_;
    std::vector<KeyAt> keyOffsets_;
};

// Throws eng::LoadError "label:line:column: message" on a syntax error or a duplicate key.
JsonDocument readJson(const std::string& text, const std::string& label);

}  // namespace eng
