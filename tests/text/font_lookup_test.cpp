/*
 * Checks how font requests resolve to installed font files and face indexes, and how a fallback
 * face is found for a single character.
 */
#include "platform/text/font_lookup.h"

#include <gtest/gtest.h>

namespace rh::text {
namespace {

const char* const kSong = "\xcb\xce\xcc\xe5";  // 宋体

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size check comes first so that s.size() - tail.size() cannot wrap below zero.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ResolveFontTest, SongResolvesToUmingCn) {
  for (bool bold : {false, true}) {
    ResolvedFont font = ResolveFont({kSong, 14, bold});
    EXPECT_EQ(font.family, "AR PL UMing CN");
    EXPECT_TRUE(EndsWith(font.file, "/uming.ttc")) << font.file;
    EXPECT_EQ(font.faceIndex, 0);
  }
}

TEST(ResolveFontTest, InstalledFamilyIsTakenWithItsFaceIndex) {
  ResolvedFont font = ResolveFont({"AR PL UMing TW", 16, false});
  EXPECT_EQ(font.family, "AR PL UMing TW");
  EXPECT_TRUE(EndsWith(font.file, "/uming.ttc")) << font.file;
  // A nonzero index shows this family is a later face in the same collection file as the Song
  // face.
  EXPECT_NE(font.faceIndex, 0);
}

TEST(ResolveFontTest, UnknownFamiliesGetTheSongFace) {
  // A generic alias must not count as the family it names, nor may bytes that are not GBK.
  for (const char* face : {"No Such Family 42", "serif", "", "\xff\xfe"}) {
    // The results are compared whole, not by file alone.
    EXPECT_EQ(ResolveFont({face, 14, true}), ResolveFont({kSong, 14, true})) << face;
  }
}

TEST(ResolveFallbackFontTest, FindsAFaceForTheReplacementCharacter) {
  ResolvedFont font = ResolveFallbackFont(U'\ufffd');
  EXPECT_FALSE(font.file.empty());
  // The fallback must come from a different file than the Song face.
  EXPECT_NE(font.file, ResolveFont({kSong, 14, false}).file);
}

TEST(ResolveFallbackFontTest, NoFaceForAnUnassignedCharacter) {
  EXPECT_TRUE(ResolveFallbackFont(U'\U0010fffd').file.empty());
}

}  // namespace
}  // namespace rh::text
