/*
 * Reads a scene and the shared template files, then rewrites the scene's objects in place, putting
 * what a template makes where it was used. The constructor does all of this: it collects the
 * templates, then walks down the objects and replaces each use with a filled-in copy of the
 * template's body. Alongside, a table keyed by the address of each made object records where it
 * and its keys were written, so later errors can name the right place. Two guards bound the
 * growth: the chain of template names leading to an object, and running totals of what has been
 * made.
 */
#include "engine/core/scene_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/error.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// An object's own keys: a use gives them to replace the template's.
const std::set<std::string> kObjectKeys = {"name", "active", "x", "y", "z", "w", "h", "rotation"};
// What a use says besides its object keys and its template's parameters.
const std::set<std::string> kUseKeys = {"use", "components", "children", "set"};
const char* const kParams = "params";
// The builder's own limit on objects within objects; past it the builder says so.
constexpr int kMaxNesting = 64;
// Templates within templates, and made from templates, on the way from a scene's object down to one
// of the objects it makes.
constexpr std::size_t kMaxTemplateChain = 256;
// Templates that use templates multiply, and a parameter passed on twice at each level doubles: what
// the templates make of one scene is counted as it is made, before the memory is spent, and a scene
// that would grow past any of these is refused. Room 1, the largest shipped scene, makes 1,369 objects,
// 7,133 values and 62 KiB of text.
constexpr std::size_t kMaxMadeObjects = 50000;
constexpr std::size_t kMaxMadeValues = 500000;  // list items and object members, objects included
constexpr std::size_t kMaxMadeTextMiB = 8;      // texts and keys
// 8 << 20 is 8,388,608 bytes. The figure in MiB is kept apart because the error message prints it.
constexpr std::size_t kMaxMadeTextBytes = kMaxMadeTextMiB << 20;

// Decides what fill() accepts as a name between braces, so parameters must pass it too. The cast
// is needed because isalnum is undefined for negative values, which a plain char can hold.
bool isIdentifier(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string nameOf(const Json& o) {
    if (o.is_object())
        if (auto it = o.find("name"); it != o.end() && it->is_string()) return it->get<std::string>();
    return "";
}

std::string label(const Json& o) {
    const std::string n = nameOf(o);
    if (n.empty()) return "an object without a name";
    // A name past the limit (which the builder refuses) is quoted by its start only.
    constexpr std::size_t kQuoted = 32;
    if (n.size() > SceneFile::kMaxNameBytes) return "object '" + n.substr(0, kQuoted) + "...' (a name of " + std::to_string(n.size()) + " bytes)";
    return "object '" + n + "'";
}

// The identity of a JSON object: the address of its member map, or null for another kind of value.
// Moving a Json hands the map over, so an origin filed under the address is still found; copying
// makes a new map without one, which is why objects are duplicated through copy() and not by plain
// assignment.
const void* storage(const Json& o) { return o.get_ptr<const Json::object_t*>(); }

}  // namespace

// A placeholder's value before it is copied. The pointer reaches into the use or the template and
// is good only while they are.
struct SceneFile::Value {
    const Json* json;
    Place place;
    Source source;
};

struct SceneFile::Use {
    const Template& t;
    std::string who;
    const Json* sceneUse;
    std::map<std::string, Value> values;  // by placeholder: the parameters and the object's keys
};

std::string SceneFile::templatesDirFor(const std::string& sceneFile) {
    return (std::filesystem::path(sceneFile).parent_path() / "templates").string();
}

// A function try block, so that exceptions from the initialiser are caught as well. The members
// are already destroyed inside the handlers, which may therefore use the file parameter but not
// doc_.
SceneFile::SceneFile(const std::string& text, const std::string& file, const std::string& templatesDir) try
    : doc_(std::make_unique<JsonDocument>(readJson(text, file))) {
    Json& root = doc_->root;
    if (!root.is_object()) failAt(doc_->where(root), "a scene file must be a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "objects" && it.key() != "templates") failAt(doc_->where(root, it.key()), "unknown key \"" + it.key() + "\"");
    if (!root.contains("objects") || !root["objects"].is_array()) failAt(doc_->where(root), "a scene needs an \"objects\" list");
    // Libraries go first, so a scene template that repeats a shared name is the one reported.
    // Every template must be registered before the first use is expanded.
    readLibraries(templatesDir);
    if (root.contains("templates")) addTemplates(*doc_, root);
    for (Json& o : root["objects"]) expandObject(o, nullptr, 1, {});
} catch (const Error&) {
    throw;
} catch (const std::exception& e) {
    // What was made so far is freed by now; every reader of scenes gets the one line it expects.
    throw loadFailure(file, e);
}

void SceneFile::failAt(const std::string& where, const std::string& message) const { throw LoadError(where + ": " + message); }

// ---------------------------------------------------------------- the templates

void SceneFile::readLibraries(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return;
    std::vector<std::string> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path().string());
    if (ec) failAt(dir, "cannot list the template files (" + ec.message() + ")");
    // A directory is listed in no particular order. Sorting fixes the load order, and with it
    // which of two duplicates counts as the first.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        std::ifstream in(f, std::ios::binary);
        if (!in) failAt(f, "cannot read the template file");
        std::stringstream ss;
        ss << in.rdbuf();
        // Held by pointer because templates keep addresses into their document, which must not
        // shift when this list grows.
        libraries_.push_back(std::make_unique<JsonDocument>(readJson(ss.str(), f)));
        const JsonDocument& lib = *libraries_.back();
        if (!lib.root.is_object()) failAt(lib.where(lib.root), "a template file must be a JSON object");
        for (auto it = lib.root.begin(); it != lib.root.end(); ++it)
            if (it.key() != "templates") failAt(lib.where(lib.root, it.key()), "unknown key \"" + it.key() + "\" (a template file holds \"templates\")");
        if (lib.root.contains("templates")) addTemplates(lib, lib.root);
    }
}

void SceneFile::addTemplates(const JsonDocument& doc, const Json& holder) {
    const Json& list = holder["templates"];
    if (!list.is_object()) failAt(doc.where(holder, "templates"), "\"templates\" must be an object: { \"Name\": { an object }, ... }");
    for (auto it = list.begin(); it != list.end(); ++it) {
        const std::string& name = it.key();
        const Json& body = it.value();
        // Places are worked out only for an error: finding one reads the file from its start.
        auto at = [&] { return doc.where(list, name); };
        if (!body.is_object()) failAt(at(), "template '" + name + "' must be a JSON object");
        if (auto seen = templates_.find(name); seen != templates_.end())
            failAt(at(), "template '" + name + "' is defined twice; the first is at " + seen->second.doc->where(*seen->second.list, name));
        Template t{name, &doc, &body, nullptr, &list};
        if (body.contains(kParams)) {
            const Json& params = body[kParams];
            if (!params.is_object())
                failAt(doc.where(body, kParams), "template '" + name + "': \"params\" must be an object of { \"parameter\": default } (null: the use must give it)");
            // A parameter named "w" would clash with the object's own {w}, and one named "set"
            // could not be told from the instruction of that name in a use.
            for (auto p = params.begin(); p != params.end(); ++p)
                if (kObjectKeys.count(p.key()) || kUseKeys.count(p.key()) || p.key() == kParams || !isIdentifier(p.key()))
                    failAt(doc.where(params, p.key()), "template '" + name + "': '" + p.key() + "' cannot name a parameter");
            t.params = &params;
        }
        templates_.emplace(name, t);
    }
}

// ---------------------------------------------------------------- expanding uses

void SceneFile::expandObject(Json& object, const Json* sceneUse, int depth, std::vector<std::string> chain) {
    if (!object.is_object() || depth > kMaxNesting) return;  // the builder says what is wrong
    if (object.contains("use")) {
        // Null means that no use encloses this object. Below a use it is set, and deeper uses keep
        // pointing at the outer one, including those written among its children in the scene file.
        if (!sceneUse) {
            // A use in the scene file itself: kept, as the place every error inside it points at.
            uses_.push_back(std::move(object));
            // Every origin made from this use keeps this address, so entries of uses_ must stay
            // where they are when more are added.
            sceneUse = &uses_.back();
            object = instantiate(*sceneUse, sceneUse, chain);
        } else {
            // The move keeps the map's address, so the origin recorded for this nested use is
            // still found.
            const Json use = std::move(object);
            object = instantiate(use, sceneUse, chain);
        }
    }
    // The chain is passed by value: a branch sees the templates above it but not its siblings'.
    // Two buttons side by side may share a template, while a template that reaches itself further
    // down is caught.
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (Json& child : *it) expandObject(child, sceneUse, depth + 1, chain);
}

// Works in layers, a later one winning where both touch a key: the body with its placeholders
// filled, the use's object keys, the appended lists, then "set", which needs the children in place
// to find its targets. If the result is itself a use, the same steps run on it. The name stays in
// the caller's chain afterwards, so that children expanded next know which templates they came
// from.
Json SceneFile::instantiate(const Json& use, const Json* sceneUse, std::vector<std::string>& chain) {
    const std::string who = label(use);
    if (!use["use"].is_string()) failAt(where(use, "use"), who + ": \"use\" must name a template");
    const std::string name = use["use"].get<std::string>();
    const auto found = templates_.find(name);
    if (found == templates_.end()) failAt(where(use, "use"), who + ": unknown template '" + name + "'");
    // With A made from B and B from A, the chain holds A and B when A comes up again, and the
    // message shows A -> B -> A.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string loop;
        for (const std::string& c : chain) loop += c + " -> ";
        failAt(where(use, "use"), who + ": template '" + name + "' uses itself (" + loop + name + ")");
    }
    if (chain.size() >= kMaxTemplateChain)
        failAt(where(use, "use"), who + ": templates go more than " + std::to_string(kMaxTemplateChain) + " deep in one another");
    chain.push_back(name);
    const Template& t = found->second;
    const Template* const outer = makingTemplate_;
    makingUse_ = sceneUse;
    makingTemplate_ = &t;

    std::string takes;
    if (t.params)
        for (auto p = t.params->begin(); p != t.params->end(); ++p) takes += (takes.empty() ? "" : ", ") + p.key();
    // A template made from another passes what it does not take itself on to that one.
    const bool derived = t.body->contains("use");
    auto passedOn = [&](const std::string& key) {
        return !kObjectKeys.count(key) && !kUseKeys.count(key) && !(t.params && t.params->contains(key));
    };
    // When there is no further template, a key nobody takes is an error, which catches a misspelt
    // parameter. In a derived template it is passed on and judged there.
    for (auto it = use.begin(); it != use.end(); ++it)
        if (!derived && passedOn(it.key()))
            failAt(where(use, it.key()), who + ": template '" + name + "' has no parameter '" + it.key() + "' (" +
                                             (takes.empty() ? "it takes none" : "it takes " + takes) + ")");

    // The values of the placeholders: each parameter as the use gives it, else its default; and the
    // object's own keys as the use or the template gives them.
    const Source atUse{doc_.get(), ""}, inTemplate{t.doc, t.name};
    Use u{t, who, sceneUse, {}};
    if (t.params)
        for (auto p = t.params->begin(); p != t.params->end(); ++p) {
            // Presence decides, so a use that writes null has given the parameter. Only a null
            // default with nothing from the use is an error.
            if (use.contains(p.key())) u.values.emplace(p.key(), Value{&use[p.key()], placeOf(use, p.key()), atUse});
            else if (!p.value().is_null()) u.values.emplace(p.key(), Value{&p.value(), Place{t.doc, t.params, p.key(), t.name}, inTemplate});
            else failAt(where(use), who + ": template '" + name + "' needs \"" + p.key() + "\"");
        }
    for (const std::string& key : kObjectKeys) {
        if (use.contains(key)) u.values.emplace(key, Value{&use[key], placeOf(use, key), atUse});
        else if (t.body->contains(key)) u.values.emplace(key, Value{&(*t.body)[key], Place{t.doc, t.body, key, t.name}, inTemplate});
    }

    Json instance = substitute(*t.body, u, nullptr, "");
    const void* root = storage(instance);
    // The object stands where it is used; the keys it takes from the template, where they are written.
    {
        // The template's keys get places of their own before written moves to the use; without
        // them they would all seem to stand in the use. emplace leaves alone the places fill() has
        // already recorded for values that came through a placeholder.
        Origin& o = origins_[root];
        for (auto it = t.body->begin(); it != t.body->end(); ++it)
            if (it.key() != kParams) o.keys.emplace(it.key(), Place{t.doc, t.body, it.key(), t.name});
        o.written = placeOf(use, "");
    }
    for (const std::string& key : kObjectKeys)
        if (use.contains(key)) {
            instance[key] = copy(use[key], atUse, sceneUse);
            origins_[root].keys[key] = placeOf(use, key);
        }
    // The instance is itself a use here, so these keys become its parameters and replace what the
    // template wrote for the same names.
    if (derived)
        for (auto it = use.begin(); it != use.end(); ++it)
            if (passedOn(it.key())) {
                instance[it.key()] = copy(it.value(), atUse, sceneUse);
                origins_[root].keys[it.key()] = placeOf(use, it.key());
            }
    // What the use adds comes after what the template has.
    for (const char* list : {"components", "children"}) {
        if (!use.contains(list)) continue;
        if (!use[list].is_array()) failAt(where(use, list), who + ": \"" + std::string(list) + "\" must be a list");
        if (!instance.contains(list)) instance[list] = Json::array();
        if (!instance[list].is_array()) failAt(where(instance, list), who + ": \"" + std::string(list) + "\" must be a list");
        for (const Json& added : use[list]) instance[list].push_back(copy(added, atUse, sceneUse));
    }
    if (use.contains("set")) {
        const Json& set = use["set"];
        if (!set.is_object()) failAt(where(use, "set"), who + ": \"set\" must be an object of { \"Child/Type.field\": value }");
        if (derived) {
            // Set once the template underneath has made the children it names.
            if (!instance.contains("set")) {
                instance["set"] = Json::object();
                origins_[storage(instance["set"])] = Origin{sceneUse, placeOf(use, "set"), {}};
            }
            Json& later = instance["set"];
            if (!later.is_object()) failAt(where(instance, "set"), who + ": \"set\" must be an object of { \"Child/Type.field\": value }");
            // Where the template has an entry for the same path, the value from this use replaces
            // it.
            for (auto it = set.begin(); it != set.end(); ++it) {
                later[it.key()] = copy(it.value(), atUse, sceneUse);
                origins_[storage(later)].keys[it.key()] = placeOf(set, it.key());
            }
        } else {
            for (auto it = set.begin(); it != set.end(); ++it) applySet(instance, set, it.key(), it.value(), u);
        }
    }
    // A template may itself be a use of another.
    if (instance.contains("use")) instance = instantiate(instance, sceneUse, chain);
    makingTemplate_ = outer;
    return instance;
}

// Takes "View006BackLabel/Text.fontSize" apart from the left: each part before a slash picks a
// child, then the dot separates the component's type from the field. Without a dot the rest must
// be an object key. Placeholders are already filled, so paths use the final names.
void SceneFile::applySet(Json& instance, const Json& set, const std::string& path, const Json& value, const Use& u) {
    auto at = [&] { return where(set, path); };
    const std::string what = u.who + ": \"set\" '" + path + "': ";
    Json* target = &instance;
    std::string rest = path;
    for (auto slash = rest.find('/'); slash != std::string::npos; slash = rest.find('/')) {
        const std::string child = rest.substr(0, slash);
        Json* next = nullptr;
        if (auto it = target->find("children"); it != target->end() && it->is_array())
            for (Json& c : *it)
                if (nameOf(c) == child) {
                    next = &c;
                    break;
                }
        if (!next) failAt(at(), what + label(*target) + " has no child '" + child + "'");
        target = next;
        rest = rest.substr(slash + 1);
    }
    const auto dot = rest.find('.');
    if (dot == std::string::npos) {
        if (!kObjectKeys.count(rest))
            failAt(at(), what + "'" + rest + "' is not an object key; a field is set as \"Type.field\", a child's as \"Child/Type.field\"");
        (*target)[rest] = copy(value, Source{doc_.get(), ""}, u.sceneUse);
        origins_[storage(*target)].keys[rest] = placeOf(set, path);
        return;
    }
    const std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
    if (field.empty() || field == "type") failAt(at(), what + "names no field of " + type);
    Json* component = nullptr;
    int count = 0;
    // Counting goes on after the first match, so that two components of one type are refused
    // instead of the first being set silently.
    if (auto it = target->find("components"); it != target->end() && it->is_array())
        for (Json& c : *it)
            if (c.is_object() && c.contains("type") && c["type"] == type && count++ == 0) component = &c;
    if (!component) failAt(at(), what + label(*target) + " has no " + type + " component");
    if (count > 1) failAt(at(), what + label(*target) + " has " + std::to_string(count) + " " + type + " components; a template sets such fields itself");
    (*component)[field] = copy(value, Source{doc_.get(), ""}, u.sceneUse);
    origins_[storage(*component)].keys[field] = placeOf(set, path);
}

// ---------------------------------------------------------------- copying with origins

void SceneFile::made(std::size_t objects, std::size_t values, std::size_t textBytes) {
    // The totals run over the whole scene, and only what templates and their uses make is counted.
    // Reaching a limit is allowed: 50,000 objects pass and the next one is refused.
    made_.objects += objects;
    made_.values += values;
    made_.textBytes += textBytes;
    std::string what;
    if (made_.objects > kMaxMadeObjects) what = std::to_string(kMaxMadeObjects) + " JSON objects";
    else if (made_.values > kMaxMadeValues) what = std::to_string(kMaxMadeValues) + " values (list items and object members)";
    else if (made_.textBytes > kMaxMadeTextBytes) what = std::to_string(kMaxMadeTextMiB) + " MiB of text";
    else return;
    const std::string who = makingUse_ ? label(*makingUse_) : "the scene";
    const std::string of = makingTemplate_ ? ", template '" + makingTemplate_->name + "'" : "";
    failAt(makingUse_ ? doc_->where(*makingUse_) : doc_->where(doc_->root), who + of + ": the templates here make more than " + what);
}

// Duplicates a value without looking for placeholders, so braces in a text given by a use stay as
// written. Copying { "text": "OK" } counts one object, two values (the object and its member) and
// six bytes, four for the key and two for the text.
Json SceneFile::copy(const Json& from, const Source& source, const Json* sceneUse) {
    made(0, 1, from.is_string() ? from.get_ref<const std::string&>().size() : 0);
    if (from.is_array()) {
        Json out = Json::array();
        for (const Json& v : from) out.push_back(copy(v, source, sceneUse));
        return out;
    }
    if (!from.is_object()) return from;
    made(1, 0, 0);
    Json out = Json::object();
    Origin origin;
    // A copy of something already copied keeps where that was written.
    if (auto known = origins_.find(storage(from)); known != origins_.end()) origin = known->second;
    else origin.written = Place{source.doc, &from, "", source.templateName};
    origin.use = sceneUse;
    // Assigned and not merged, because an address freed earlier can come back for this map with
    // its old entry still in the table. Filling the map or moving it out later does not change the
    // address.
    origins_[storage(out)] = std::move(origin);
    for (auto it = from.begin(); it != from.end(); ++it) {
        made(0, 0, it.key().size());
        out[it.key()] = copy(it.value(), source, sceneUse);
    }
    return out;
}

// Here holder and key say which object's member a text belongs to, for its place. List items take
// both from their list, since a list has no origin of its own; an object becomes the holder for
// what is inside it.
Json SceneFile::substitute(const Json& from, const Use& u, const void* holder, const std::string& key) {
    if (from.is_string()) return fill(from.get_ref<const std::string&>(), u, holder, key);  // counted as it is filled
    made(0, 1, 0);
    if (from.is_array()) {
        Json out = Json::array();
        for (const Json& v : from) out.push_back(substitute(v, u, holder, key));
        return out;
    }
    if (!from.is_object()) return from;
    made(1, 0, 0);
    Json out = Json::object();
    const void* mine = storage(out);
    origins_[mine] = Origin{u.sceneUse, Place{u.t.doc, &from, "", u.t.name}, {}};
    for (auto it = from.begin(); it != from.end(); ++it) {
        // Dropped at the top of the body alone; a member called "params" deeper down is ordinary
        // data.
        if (&from == u.t.body && it.key() == kParams) continue;
        made(0, 0, it.key().size());
        out[it.key()] = substitute(it.value(), u, mine, it.key());
    }
    return out;
}

// A text that is one placeholder and nothing else yields the value with its type, so "{onClick}"
// can become a list, and an unknown name is an error. In a longer text values are spliced in as
// characters: with the name "View006Back", "{name}Label" becomes "View006BackLabel". What was
// spliced in is not searched again, so braces inside a value start no further replacement.
Json SceneFile::fill(const std::string& text, const Use& u, const void* holder, const std::string& key) {
    auto whereHere = [&] {
        const Origin& o = origins_.at(holder);
        Place p = o.written;
        p.key = key;
        return describe(o, p);
    };
    // The whole text one placeholder: the value itself, whatever its kind.
    if (text.size() > 2 && text.front() == '{' && text.back() == '}' && isIdentifier(text.substr(1, text.size() - 2))) {
        // The identifier test has kept out "{a} and {b}", which also begins and ends with a brace:
        // its inside, "a} and {b", is no name.
        const std::string p = text.substr(1, text.size() - 2);
        const auto v = u.values.find(p);
        if (v == u.values.end()) {
            if (kObjectKeys.count(p)) failAt(whereHere(), u.who + ": '{" + p + "}' has no value: neither the use nor template '" + u.t.name + "' gives \"" + p + "\"");
            failAt(whereHere(), u.who + ": template '" + u.t.name + "' has no parameter '" + p + "'");
        }
        // From here on the member points at where the value was written, in the use or as a
        // default, and not at the placeholder.
        origins_.at(holder).keys[key] = v->second.place;
        return copy(*v->second.json, v->second.source, u.sceneUse);
    }
    // Placeholders within a longer text: their values spliced in; other braces stay as they are.
    made(0, 1, 0);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '{')
            if (const auto close = text.find('}', i); close != std::string::npos) {
                // In "{a {b}" the first brace pairs with the closing one and "a {b" is no name, so
                // one character is kept and the scan still reaches "{b}" on its own.
                const std::string p = text.substr(i + 1, close - i - 1);
                if (const auto v = u.values.find(p); isIdentifier(p) && v != u.values.end()) {
                    const Json& value = *v->second.json;
                    if (!value.is_string() && !value.is_number())
                        failAt(whereHere(), u.who + ": '{" + p + "}' is put inside a text, so it must be a text or a number");
                    const std::string spliced = value.is_string() ? std::string() : value.dump();
                    const std::string& piece = value.is_string() ? value.get_ref<const std::string&>() : spliced;
                    made(0, 0, piece.size());  // before the text grows
                    out += piece;
                    i = close + 1;
                    continue;
                }
            }
        made(0, 0, 1);
        out += text[i++];
    }
    return out;
}

// ---------------------------------------------------------------- places

SceneFile::Place SceneFile::placeOf(const Json& object, const std::string& key) const {
    // An object with no origin is looked up in the scene document itself. Otherwise a key's own
    // place wins, and a key without one is taken to stand where the object was written.
    const auto it = object.is_object() ? origins_.find(storage(object)) : origins_.end();
    if (it == origins_.end()) return Place{doc_.get(), &object, key, ""};
    if (auto k = it->second.keys.find(key); k != it->second.keys.end()) return k->second;
    Place p = it->second.written;
    p.key = key;
    return p;
}

// A place in the scene file stands alone, even inside a template defined there. For a place in a
// library, the scene's use comes first and the template's position follows in brackets.
std::string SceneFile::describe(const Origin& origin, const Place& place) const {
    const std::string at = place.key.empty() ? place.doc->where(*place.node) : place.doc->where(*place.node, place.key);
    if (place.doc == doc_.get() || !origin.use) return at;
    return doc_->where(*origin.use) + " (template '" + place.templateName + "', " + at + ")";
}

std::string SceneFile::where(const Json& object) const {
    const auto it = object.is_object() ? origins_.find(storage(object)) : origins_.end();
    if (it == origins_.end()) return doc_->where(object);
    return describe(it->second, it->second.written);
}

// Goes through placeOf(), so a key that a use or "set" replaced is reported there, even when the
// rest of the object came from a template.
std::string SceneFile::where(const Json& object, const std::string& key) const {
    const auto it = object.is_object() ? origins_.find(storage(object)) : origins_.end();
    if (it == origins_.end()) return doc_->where(object, key);
    return describe(it->second, placeOf(object, key));
}

}  // namespace eng
