/*
 * Turns an asset name into a resolved path and refuses one that lands outside the allowed folders.
 * The constructor resolves those folders once into roots_. resolve() puts the name through the
 * same canonical(), so links and ".." are gone from both sides before under() compares them.
 */
#include "engine/sdl/asset_path.h"

#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The path with every ".." and symbolic link resolved, as far as it exists (the rest as written).
fs::path canonical(const fs::path& p, std::error_code& ec) {
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    if (!c.empty() && c.filename().empty()) c = c.parent_path();  // "content/" names the folder itself
    return c;
}

// Compares whole components, so /a/content2 is not under /a/content.
bool under(const fs::path& file, const fs::path& root) {
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r) return false;
    return true;
}

}  // namespace

AssetFolders::AssetFolders(std::string contentDir, const std::vector<std::string>& alsoFrom) : contentDir_(std::move(contentDir)) {
    std::error_code ec;
    roots_.push_back(canonical(contentDir_, ec));
    for (const std::string& folder : alsoFrom)
        if (fs::path root = canonical(folder, ec); !ec) roots_.push_back(std::move(root));
}

AssetPath AssetFolders::resolve(const std::string& name) const {
    AssetPath out;
    // A name starting with '/' skips contentDir_ but must still land under a root.
    out.shown = !name.empty() && name[0] == '/' ? name : contentDir_ + "/" + name;
    std::error_code ec;
    const fs::path file = canonical(out.shown, ec);
    if (ec) {
        out.problem = ec.message();
        return out;
    }
    // An empty root has no components, so under() would accept every file.
    for (const fs::path& root : roots_)
        if (!root.empty() && under(file, root)) {
            out.file = file.string();
            return out;
        }
    out.problem = "outside the content folder";
    return out;
}

}  // namespace eng
