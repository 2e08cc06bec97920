#pragma once
// Reads a JSON text (comments allowed) and remembers where each object and key stood, so load errors
// can say "file:line:column". A key given twice in one object is an error here, not a silent overwrite.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class JsonDocument {
public:
    nlohmann::json root;

    JsonDocument() = default;
    // The index views the keys it holds: moved whole, never copied.
    JsonDocument(JsonDocument&&) = default;
    JsonDocument& operator=(JsonDocument&&) = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // "label:line:column" of a JSON object value, or of one key inside it; just the label if unknown.
    // The reader only notes places as it goes; the first look-up indexes them, and each is then a
    // hash look-up and a binary search over the lines, so a reader may name the place of every row
    // of a large file.
    std::string where(const nlohmann::json& object) const;
    std::string where(const nlohmann::json& object, const std::string& key) const;

    // Where objects and keys stood, by each object's storage (which moves keep), in the order read.
    struct ObjectAt {
        const void* object;
        std::size_t offset;
    };
    struct KeyAt {
        const void* object;
        std::size_t offset;  // of the key's opening quote
        std::string key;
    };

private:
    friend JsonDocument readJson(const std::string& text, const std::string& label);
    struct KeyOf {
        const void* object;
        std::string_view key;
        bool operator==(const KeyOf&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const KeyOf& k) const;
    };
    std::string at(std::size_t offset) const;
    void indexObjects() const;
    void indexKeys() const;

    std::string label_;
    std::vector<std::size_t> lineStarts_;  // the offset of each line's first character, in order
    std::vector<ObjectAt> objects_;
    std::vector<KeyAt> keys_;
    mutable std::unordered_map<const void*, std::size_t> objectIndex_;    // into objects_
    mutable std::unordered_map<KeyOf, std::size_t, KeyHash> keyIndex_;  // into keys_, the key viewed there
};

// Throws eng::LoadError "label:line:column: message" on a syntax error or a duplicate key.
JsonDocument readJson(const std::string& text, const std::string& label);

}  // namespace eng
