// The rule on how shipped PNGs store their rows: a row filter or interlacing is a finding, a plain
// PNG is not, and a file that is no readable PNG is left to the picture rule.
//
// The fixtures under png_rows/ are 2 x 4 (and 1 x 1) RGBA pictures of one orange, written by hand:
// plain.png with every row unfiltered, filtered.png with rows Sub, Up, Paeth and none (the same
// pixels), interlaced.png with Adam7 interlacing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/check/png_rows_rule.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* file;  // under tests/tools/
    const char* says;  // empty: no finding
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

class PngRowsRule : public testing::TestWithParam<Case> {};

TEST_P(PngRowsRule, ReportsHowTheRowsAreStored) {
    const std::string problem = tools::pngRowsProblem(std::string(KH_TOOLS_TESTS_DIR) + "/" + GetParam().file);
    if (*GetParam().says == '\0')
        EXPECT_EQ(problem, "");
    else
        EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, PngRowsRule,
    testing::Values(Case{"png_rows/plain.png", ""}, Case{"png_rows/filtered.png", "3 of its 4 rows carry a row filter (Sub 1, Up 1, Paeth 1)"},
                    Case{"png_rows/interlaced.png", "is interlaced"}, Case{"check_content/pictures/good.png", ""},
                    Case{"check_content/pictures/cut_short.png", ""}, Case{"png_rows/no_such.png", ""},
                    Case{"check_content/scenes/clean.json", ""}));

TEST(PngRowsRule, FindsAFilteredPngAnywhereUnderPictures) {
    const fs::path dir = fs::temp_directory_path() / ("kh_png_rows_" + std::to_string(::getpid()));
    fs::create_directories(dir / "pictures/room");
    const fs::path fixtures = KH_TOOLS_TESTS_DIR;
    fs::copy_file(fixtures / "png_rows/filtered.png", dir / "pictures/room/view.png");
    fs::copy_file(fixtures / "png_rows/plain.png", dir / "pictures/plain.png");
    fs::copy_file(fixtures / "png_rows/filtered.png", dir / "elsewhere.png");  // not a picture the scenes show
    std::vector<tools::Finding> found;
    tools::checkPngRows(dir.string(), found);
    fs::remove_all(dir);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, "rows");
    EXPECT_EQ(found[0].where, dir.string() + "/pictures/room/view.png");
}

}  // namespace
