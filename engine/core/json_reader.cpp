/*
 * Parses JSON through the library's SAX callbacks, building the tree and noting the byte offset of
 * objects and keys on the way. The iterator counts the characters taken, and Builder reads that
 * count in its callbacks to work out where a token began. A callback that refuses the text records
 * a message and an offset and returns false, which ends the parse; readJson turns these into a
 * LoadError. Later, where() finds an object or key by the address of the object's storage and
 * converts its offset to a line and column.
 */
#include "engine/core/json_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/error.h"

namespace eng {
namespace {

using nlohmann::json;

// Deeper than any file we make needs; far from what would strain the stack anywhere the document is
// walked afterwards.
constexpr std::size_t kMaxDepth = 256;

// An input iterator that counts how many characters the parser has taken, so the SAX callbacks
// know where in the text they are.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p = nullptr;
    // Points to a counter outside the iterator, so copies the parser makes all advance the same
    // count.
    std::size_t* taken = nullptr;

    reference operator*() const { return *p; }
    CountingIterator& operator++() {
        ++p;
        ++*taken;
        return *this;
    }
    CountingIterator operator++(int) {
        auto old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return p == o.p; }
    bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

// Keeps the open containers on a stack, the innermost last; each finished value goes into that
// one, or becomes the root when the stack is empty.
class Builder : public nlohmann::json_sax<json> {
public:
    Builder(json& root, const std::string& text, const std::size_t& taken, std::vector<JsonDocument::ObjectAt>& objects,
            std::vector<JsonDocument::KeyAt>& keys)
        : root_(root), text_(text), taken_(taken), objects_(objects), keys_(keys) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(v); }
    bool binary(binary_t& v) override { return put(json::binary(v)); }
    bool start_object(std::size_t) override {
        if (tooDeep()) return false;
        json* o = place(json::object());
        // Notes the address of the object's map, not of the json value: a parent array that grows
        // moves its values, but their maps stay put. The opening brace was the last character
        // taken, hence the minus 1.
        objects_.push_back({o->get_ptr<json::object_t*>(), taken_ ? taken_ - 1 : 0});
        stack_.push_back(o);
        return true;
    }
    bool key(string_t& k) override {
        json* o = stack_.back();
        // The closing quote has just been taken, so stepping back over the key and its two quotes
        // finds the opening one: in {"id": 1} the count is 5, and 5 - 2 - 2 = 1.
        const std::size_t start = taken_ >= k.size() + 2 ? taken_ - k.size() - 2 : 0;
        if (o->contains(k)) {
            errorOffset = start;
            error = "key \"" + k + "\" is given twice in one object";
            return false;
        }
        // The key as written sits just after its opening quote; one written with escapes is left out,
        // and is placed at its object.
        if (start + 1 + k.size() <= text_.size() && text_.compare(start + 1, k.size(), k) == 0)
            keys_.push_back({o->get_ptr<json::object_t*>(), start, k});
        // One pending key is enough, since its value is placed before any key of a nested object
        // arrives.
        pendingKey_ = k;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (tooDeep()) return false;
        stack_.push_back(place(json::array()));
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string msg = ex.what();
        // Drop the library's own "[json.exception.KIND.N] " and "parse error at line L, column C: "
        // prefixes; the place is given in our own form.
        if (msg.rfind("[json.exception", 0) == 0)
            if (auto end = msg.find("] "); end != std::string::npos) msg = msg.substr(end + 2);
        if (msg.rfind("parse error", 0) == 0)
            if (auto colon = msg.find(": "); colon != std::string::npos) msg = msg.substr(colon + 2);
        error = msg;
        // The library reports a count of characters read, so the last one read is at one less; 0
        // stays 0.
        errorOffset = position ? position - 1 : 0;
        return false;
    }

    std::string error;
    std::size_t errorOffset = 0;

private:
    // Asked before a container is pushed, so 256 may be open at once and the 257th is refused.
    bool tooDeep() {
        if (stack_.size() < kMaxDepth) return false;
        errorOffset = taken_ ? taken_ - 1 : 0;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return true;
    }
    // Returns the value's final address, which the start callbacks push on the stack. Those
    // pointers stay good while an array grows, because a container receives nothing more until the
    // child open inside it has closed.
    json* place(json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json* parent = stack_.back();
        if (parent->is_array()) {
            parent->push_back(std::move(v));
            return &parent->back();
        }
        // This makes a new slot, as key() has already refused a repeated key.
        json& slot = (*parent)[pendingKey_];
        slot = std::move(v);
        return &slot;
    }
    bool put(json v) {
        place(std::move(v));
        return true;
    }

    json& root_;
    const std::string& text_;
    const std::size_t& taken_;
    std::vector<JsonDocument::ObjectAt>& objects_;
    std::vector<JsonDocument::KeyAt>& keys_;
    std::vector<json*> stack_;
    std::string pendingKey_;
};

std::vector<std::size_t> lineStartsOf(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (const char* p = text.data(), *end = p + text.size(); (p = static_cast<const char*>(std::memchr(p, '\n', end - p))); ++p)
        starts.push_back(static_cast<std::size_t>(p - text.data()) + 1);
    return starts;
}

}  // namespace

std::size_t JsonDocument::KeyHash::operator()(const KeyOf& k) const {
    // The object's address is part of the hash because the same key name can occur in many
    // objects.
    return std::hash<const void*>{}(k.object) ^ (std::hash<std::string_view>{}(k.key) * 31);
}

void JsonDocument::indexObjects() const {
    // An empty index beside a filled list means it is not built yet, so the work is done once.
    if (!objectIndex_.empty() || objects_.empty()) return;
    objectIndex_.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) objectIndex_.emplace(objects_[i].object, i);
}

void JsonDocument::indexKeys() const {
    if (!keyIndex_.empty() || keys_.empty()) return;
    keyIndex_.reserve(keys_.size());
    // The index views the strings inside keys_, so keys_ must not change once this has run.
    for (std::size_t i = 0; i < keys_.size(); ++i) keyIndex_.emplace(KeyOf{keys_[i].object, keys_[i].key}, i);
}

std::string JsonDocument::at(std::size_t offset) const {
    // The last line that starts at or before the offset; columns count bytes from 1.
    const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - 1;
    const std::size_t number = static_cast<std::size_t>(line - lineStarts_.begin()) + 1;
    return label_ + ":" + std::to_string(number) + ":" + std::to_string(offset - *line + 1);
}

std::string JsonDocument::where(const nlohmann::json& object) const {
    if (!object.is_object()) return label_;
    indexObjects();
    const auto it = objectIndex_.find(object.get_ptr<const json::object_t*>());
    // A copy of a parsed object has storage of its own, so it is not found and gets the label
    // alone.
    return it == objectIndex_.end() ? label_ : at(objects_[it->second].offset);
}

std::string JsonDocument::where(const nlohmann::json& object, const std::string& key) const {
    if (!object.is_object()) return label_;
    indexKeys();
    const auto it = keyIndex_.find({object.get_ptr<const json::object_t*>(), key});
    // A key that was not noted falls back to the place of its object.
    return it == keyIndex_.end() ? where(object) : at(keys_[it->second].offset);
}

JsonDocument readJson(const std::string& text, const std::string& label) {
    JsonDocument doc;
    doc.label_ = label;
    // Needed before parsing starts, since at() also places the errors of a failed parse.
    doc.lineStarts_ = lineStartsOf(text);
    std::size_t taken = 0;
    Builder builder(doc.root, text, taken, doc.objects_, doc.keys_);
    CountingIterator first{text.data(), &taken};
    CountingIterator last{text.data() + text.size(), &taken};
    // The two flags make anything after the root value an error and let comments be skipped.
    const bool ok = json::sax_parse(first, last, &builder, json::input_format_t::json, true, true);
    if (!ok) throw LoadError(doc.at(builder.errorOffset) + ": " + builder.error);
    return doc;
}

}  // namespace eng
