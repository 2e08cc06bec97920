/*
 * Cuts a font to a set of characters with HarfBuzz and checks font bytes for characters they lack.
 * The cut sorts the wanted characters by whether the source font maps them, passes those it has to
 * the subsetter and copies the resulting file out as bytes. The check opens such bytes afresh, so
 * it can be run on the cut's own result. HarfBuzz objects are held by owning pointers that release
 * them on every return or throw.
 */
#include "tools/web/font_cut.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>

#include "engine/core/error.h"

namespace tools {

namespace {

struct BlobFree {
    void operator()(hb_blob_t* b) const { hb_blob_destroy(b); }
};
struct FaceFree {
    void operator()(hb_face_t* f) const { hb_face_destroy(f); }
};
struct SetFree {
    void operator()(hb_set_t* s) const { hb_set_destroy(s); }
};
struct InputFree {
    void operator()(hb_subset_input_t* i) const { hb_subset_input_destroy(i); }
};
using Blob = std::unique_ptr<hb_blob_t, BlobFree>;
using Face = std::unique_ptr<hb_face_t, FaceFree>;
using Set = std::unique_ptr<hb_set_t, SetFree>;

// Tables the game's renderer never reads: shaping (it lays out one glyph after another) and
// vertical writing (its texts run left to right).
constexpr hb_tag_t kUnreadTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'), HB_TAG('B', 'A', 'S', 'E'),
    HB_TAG('J', 'S', 'T', 'F'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('v', 'h', 'e', 'a'), HB_TAG('v', 'm', 't', 'x'),
};

Set unicodesOf(hb_face_t* face) {
    Set all(hb_set_create());
    hb_face_collect_unicodes(face, all.get());
    return all;
}

}  // namespace

std::vector<char32_t> missingFrom(const std::string& fontBytes, const std::vector<char32_t>& wanted) {
    // READONLY mode lets the blob point at the caller's bytes without owning them, so `fontBytes`
    // must outlive it.
    Blob blob(hb_blob_create(fontBytes.data(), static_cast<unsigned>(fontBytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    Face face(hb_face_create(blob.get(), 0));
    const Set has = unicodesOf(face.get());
    std::vector<char32_t> missing;
    for (char32_t cp : wanted)
        if (!hb_set_has(has.get(), cp)) missing.push_back(cp);
    return missing;
}

FontCut cutFont(const std::string& fontFile, const DrawnCharacters& characters) {
    Blob blob(hb_blob_create_from_file_or_fail(fontFile.c_str()));
    if (!blob) throw eng::LoadError(fontFile + ": cannot read the font");
    Face face(hb_face_create(blob.get(), 0));
    // HarfBuzz makes an empty face, not a null one, from data that is no font, so the glyph count
    // is the test.
    if (hb_face_get_glyph_count(face.get()) == 0) throw eng::LoadError(fontFile + ": not a font (it has no glyphs)");

    FontCut cut;
    cut.sourceBytes = hb_blob_get_length(blob.get());
    const Set has = unicodesOf(face.get());
    std::unique_ptr<hb_subset_input_t, InputFree> input(hb_subset_input_create_or_fail());
    if (!input) throw eng::LoadError(fontFile + ": not enough memory to cut the font");
    // The input owns this set and the dropped-table set below; wrapping either in Set would free
    // it twice.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    // The map is ordered, so `kept` and `notInFont` both come out in rising codepoint order.
    for (const auto& [cp, _] : characters) {
        if (hb_set_has(has.get(), cp)) {
            hb_set_add(unicodes, cp);
            cut.kept.push_back(cp);
        } else {
            cut.notInFont.push_back(cp);
        }
    }
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    // The tags join whatever the input already lists for dropping; nothing is cleared.
    for (hb_tag_t tag : kUnreadTables) hb_set_add(dropped, tag);

    Face small(hb_subset_or_fail(face.get(), input.get()));
    if (!small) throw eng::LoadError(fontFile + ": the font could not be cut (HarfBuzz's subsetter refused it)");
    Blob out(hb_face_reference_blob(small.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(out.get(), &length);
    // `data` belongs to `out`, so the bytes must be copied before the blob is released.
    cut.font.assign(data, length);
    return cut;
}

}  // namespace tools
