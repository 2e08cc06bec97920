#pragma once
// A fresh folder for one test (named after the test and the process, so parallel runs never meet),
// removed when the test ends. Scene files written into its scenes/ make it a content folder.

#include <filesystem>
#include <string>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes scenes/NAME.json.
    void writeScene(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
