#pragma once
// A scene file with its templates put in place: what the builder builds and the content check walks.
// Every template use becomes a plain object; each object and key remembers where it was written, so
// an error points at the use in the scene file and, when the fault is in a template, at the
// template's own line too. The format of templates is described in engine/core/scene_builder.h.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/json_reader.h"

namespace eng {

class SceneFile {
public:
    // The longest name an object may have: tens of times any screen's; error lines quote no more.
    static constexpr std::size_t kMaxNameBytes = 4096;

    // Reads the scene FILE (its TEXT given) and the shared template files in TEMPLATES_DIR (every
    // *.json there, in name order; a missing folder has none), and expands every use.
    // Throws eng::LoadError naming the file, the place and the object (or the file alone when memory
    // runs out or a library throws: nothing else leaves it).
    SceneFile(const std::string& text, const std::string& file, const std::string& templatesDir);
    // The places of objects are kept by address.
    SceneFile(const SceneFile&) = delete;
    SceneFile& operator=(const SceneFile&) = delete;

    // The shared templates' folder beside a scene file: scenes/templates.
    static std::string templatesDirFor(const std::string& sceneFile);

    // The scene's objects, every use expanded.
    const nlohmann::json& objects() const { return doc_->root["objects"]; }

    // "file:line:column" of an object (or one of its keys) of objects(). For what came from a
    // template: the use's place, then "(template 'Name', file:line:column)" where it was written.
    std::string where(const nlohmann::json& object) const;
    std::string where(const nlohmann::json& object, const std::string& key) const;

private:
    using Json = nlohmann::json;
    // Where a value was written: a JSON object of some file, and a key in it (empty: the object).
    struct Place {
        const JsonDocument* doc = nullptr;
        const Json* node = nullptr;
        std::string key;
        std::string templateName;  // empty in the scene file itself
    };
    struct Origin {
        const Json* use = nullptr;         // the use in the scene file this object came from
        Place written;                     // where the object itself was written
        std::map<std::string, Place> keys;  // keys set elsewhere: at a use, by a parameter, by "set"
    };
    struct Template {
        std::string name;
        const JsonDocument* doc = nullptr;
        const Json* body = nullptr;
        const Json* params = nullptr;  // { name: default }, a null default: the use must give it
        const Json* list = nullptr;    // the "templates" object that defines it
    };
    // The file a copied value comes from, for the values that were not copied before.
    struct Source {
        const JsonDocument* doc;
        std::string templateName;
    };
    struct Value;
    struct Use;

    void readLibraries(const std::string& dir);
    void addTemplates(const JsonDocument& doc, const Json& holder);
    void expandObject(Json& object, const Json* sceneUse, int depth, std::vector<std::string> chain);
    Json instantiate(const Json& use, const Json* sceneUse, std::vector<std::string>& chain);
    void applySet(Json& instance, const Json& set, const std::string& path, const Json& value, const Use& u);
    Json copy(const Json& from, const Source& source, const Json* sceneUse);
    Json substitute(const Json& from, const Use& u, const void* holder, const std::string& key);
    Json fill(const std::string& text, const Use& u, const void* holder, const std::string& key);
    // Counts what the templates make, and refuses the scene past a limit, naming the use and the
    // template being made.
    void made(std::size_t objects, std::size_t values, std::size_t textBytes);

    Place placeOf(const Json& object, const std::string& key) const;
    std::string describe(const Origin& origin, const Place& place) const;
    [[noreturn]] void failAt(const std::string& where, const std::string& message) const;

    std::unique_ptr<JsonDocument> doc_;
    std::vector<std::unique_ptr<JsonDocument>> libraries_;
    std::map<std::string, Template> templates_;
    std::deque<Json> uses_;  // the scene file's uses, kept so that their places can still be named
    std::unordered_map<const void*, Origin> origins_;  // by each object's storage, which moves keep
    struct Made {
        std::size_t objects = 0, values = 0, textBytes = 0;
    } made_;
    const Json* makingUse_ = nullptr;          // the scene file's use being expanded
    const Template* makingTemplate_ = nullptr;  // and the template being made for it
};

}  // namespace eng
