#pragma once
// Where a picture or a sound that a scene names is read from. A scene can come from anyone (a level
// downloaded with its pictures), so what it names is read only from inside the content folder: the
// path is made canonical (every ".." taken, every symbolic link followed) and must still lie under
// the content folder's own canonical path. An absolute path, a "../" that climbs out and a link
// that leads out are each refused before the file is opened. Folders outside the content that the
// game itself names pictures in (the country flags' package, Countries::kFlagFolder) are let in by
// name.

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct AssetPath {
    std::string shown;    // as error lines name it: CONTENT/NAME, or NAME when it is absolute
    std::string file;     // the canonical path to read; empty when it is refused
    std::string problem;  // why it is refused, for the line: "outside the content folder"
};

class AssetFolders {
public:
    // `alsoFrom`: folders outside the content whose files a scene may name.
    explicit AssetFolders(std::string contentDir, const std::vector<std::string>& alsoFrom = {});

    AssetPath resolve(const std::string& name) const;

private:
    std::string contentDir_;
    std::vector<std::filesystem::path> roots_;  // canonical: the content folder, then `alsoFrom`
};

}  // namespace eng
