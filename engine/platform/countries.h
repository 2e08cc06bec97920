#pragma once
// The countries a player can pick from: ISO 3166-1 codes in alphabetical order, each with the name
// shown for it (one leading space) and a flag picture. The table is a file of the content; the
// pictures come from Debian's iso-flags-png-320x240 (one PNG per code, lower case).

#include <string>
#include <vector>

namespace eng {

class Countries {
public:
    struct Country {
        std::string code;  // "AD"
        std::string name;  // " Andorra"
    };

    static constexpr const char* kFlagFolder = "/usr/share/iso-flags-png-320x240";
    static constexpr const char* kFlagPackage = "iso-flags-png-320x240";

    // Reads {"countries": [{"code": "AD", "name": " Andorra"}, ...]}; a bad file or entry, or a code
    // given twice, throws eng::LoadError naming the file, line and column.
    static Countries read(const std::string& tableFile, std::string flagFolder = kFlagFolder);
    static Countries parse(const std::string& text, const std::string& label, std::string flagFolder = kFlagFolder);

    int size() const { return static_cast<int>(list_.size()); }
    const Country& at(int index) const { return list_.at(static_cast<size_t>(index)); }
    // The flag picture of entry `index`, a path the canvas can open.
    std::string flagPicture(int index) const;
    // Empty when the flag folder is there; otherwise one line saying what is missing and which package brings it.
    std::string checkFlags() const;

private:
    std::vector<Country> list_;
    std::string flagFolder_;
};

}  // namespace eng
