#include "platform/text/font_library.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/text/font_lookup.h"

namespace rh::text {
namespace {

const char* const kLibrarySong = "\xcb\xce\xcc\xe5";  // 宋体

auto Fields(const Glyph& g) {
  return std::tie(g.left, g.top, g.width, g.height, g.advance, g.coverage);
}

struct Setting {
  int pixelHeight;
  bool bold;
};

// The sizes and weights of one face, drawn in turn from one library, each come out as they do
// from a library that has opened that size alone.
TEST(FontLibraryTest, SizesOfOneFaceDrawAsIfEachWereAlone) {
  const ResolvedFont song = ResolveFont({kLibrarySong, 14, true});
  const std::vector<Setting> sizes = {{14, true}, {16, true}, {14, false}, {40, false}, {9, true}};
  const std::vector<char32_t> chars = {U'\u738b', U'A', U'g', U'\u9f8d', U'1', U'\u3002'};
  FontLibrary shared;
  std::vector<FontFace*> faces;
  for (const Setting& size : sizes) faces.push_back(shared.Face(song, size.pixelHeight, size.bold));
  for (char32_t c : chars) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      SCOPED_TRACE(testing::Message() << sizes[i].pixelHeight << (sizes[i].bold ? " bold " : " ")
                                      << static_cast<unsigned>(c));
      ASSERT_NE(faces[i], nullptr);
      FontLibrary alone;
      FontFace* reference = alone.Face(song, sizes[i].pixelHeight, sizes[i].bold);
      ASSERT_NE(reference, nullptr);
      EXPECT_EQ(faces[i]->Ascender(), reference->Ascender());
      EXPECT_EQ(faces[i]->LineHeight(), reference->LineHeight());
      EXPECT_EQ(Fields(faces[i]->GlyphFor(c)), Fields(reference->GlyphFor(c)));
    }
  }
  // The sizes do differ, so the comparison above could tell one from another.
  EXPECT_LT(faces[0]->GlyphFor(U'\u738b').height, faces[1]->GlyphFor(U'\u738b').height);
  EXPECT_LT(faces[1]->GlyphFor(U'\u738b').height, faces[3]->GlyphFor(U'\u738b').height);
  EXPECT_LT(faces[2]->GlyphFor(U'\u738b').advance, faces[0]->GlyphFor(U'\u738b').advance);
}

// A face that does not open is remembered for its own file and index, not for the others.
TEST(FontLibraryTest, AFaceThatFailsLeavesTheOtherFacesOfItsFile) {
  ResolvedFont song = ResolveFont({kLibrarySong, 14, true});
  ResolvedFont missing = song;
  missing.faceIndex = 99;
  FontLibrary library;
  EXPECT_EQ(library.Face(missing, 14, true), nullptr);
  EXPECT_EQ(library.Face(missing, 16, true), nullptr);
  FontFace* face = library.Face(song, 14, true);
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->GlyphFor(U'\u738b').coverage.empty());
  EXPECT_EQ(library.Face(missing, 14, true), nullptr);
}

}  // namespace
}  // namespace rh::text
