#pragma once
// What a scene needs from the content, as its components name it: pictures and sounds by their
// path under the content folder, and the texts to be drawn (whose glyphs the font must have). Each
// component adds its own (Component::assets), so a backend checks them all when the scene loads,
// not only those of the types it knows, and a clip that would play only later is found at once.

#include <string>
#include <vector>

namespace eng {

class World;

class AssetList {
public:
    enum class Kind { Picture, Sound, Text };
    struct Asset {
        Kind kind;
        std::string name;  // a path under the content folder, or the text itself
    };

    // An empty name asks for nothing and is not listed.
    void picture(const std::string& file) { add(Kind::Picture, file); }
    void sound(const std::string& file) { add(Kind::Sound, file); }
    void text(const std::string& utf8) { add(Kind::Text, utf8); }

    // In the order they were named.
    const std::vector<Asset>& all() const { return all_; }

private:
    void add(Kind kind, const std::string& name) {
        if (!name.empty()) all_.push_back({kind, name});
    }
    std::vector<Asset> all_;
};

// What every live component of the world names, active or not, object by object as
// World::forEachObject goes.
AssetList assetsOf(const World& world);

}  // namespace eng
