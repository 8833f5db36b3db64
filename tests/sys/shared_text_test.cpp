#include "platform/sys/shared_text.h"

#include <gtest/gtest.h>

#include "platform/sys/file_read.h"
#include "tests/support/temp_folder.h"

namespace rh::sys {
namespace {

TEST(SharedTextTest, TheTextOfBytesEndsAtTheFirstZeroByte) {
  EXPECT_EQ(SharedText::FromBytes(Bytes{'a', 'b', 0, 'c'}).View(), "ab");
  EXPECT_EQ(SharedText::FromBytes(Bytes{'a', 0xb0, 0xa1}).View(), "a\xb0\xa1");
  EXPECT_EQ(SharedText::FromBytes(Bytes{0, 'a'}).View(), "");
  EXPECT_EQ(SharedText::FromBytes(Bytes{}).View(), "");
}

// The pieces are the whole text in order; each ends at a line end or the text's end, and is no
// longer than a piece unless one line is. The pages of a mapped file that a pass let go of come
// back unchanged when they are read again.
TEST(SharedTextTest, PiecesCoverTheTextAndEndAtLineEnds) {
  test::TempFolder folder;
  std::string content;
  for (int i = 0; content.size() < 3 * SharedText::kPieceBytes; ++i) {
    content += "line " + std::to_string(i) + "\r\n";
  }
  content += std::string(SharedText::kPieceBytes + 5, 'w') + "\n";  // one line longer than a piece
  content += "tail";
  const std::string zeroAfter = content + std::string(1, '\0') + "never read";
  const SharedText text = SharedText::FromBytes(ReadFile(folder.Write("Subtitle.txt", zeroAfter)));
  ASSERT_GE(zeroAfter.size(), kMapFrom);  // a mapped file
  ASSERT_EQ(text.size(), content.size());

  std::string joined;
  std::size_t pieces = 0;
  text.ForEachPiece([&](std::string_view piece) {
    EXPECT_FALSE(piece.empty());
    const bool last = joined.size() + piece.size() == content.size();
    if (!last) {
      EXPECT_EQ(piece.back(), '\n');
    }
    if (piece.size() > SharedText::kPieceBytes) {
      EXPECT_EQ(piece.find('\n'), piece.size() - 1) << "only one long line may pass a piece";
    }
    joined += piece;
    ++pieces;
    return true;
  });
  EXPECT_EQ(joined, content);
  EXPECT_GE(pieces, 4u);
  EXPECT_EQ(text.View(), content);

  std::size_t visited = 0;
  text.ForEachPiece([&](std::string_view) { return ++visited < 2; });
  EXPECT_EQ(visited, 2u);  // false stops the pass
}

TEST(SharedTextTest, CopiesShareTheTextAndCompareByContent) {
  const SharedText text(std::string(100, 'x'));
  const SharedText copy = text;
  EXPECT_EQ(copy.View().data(), text.View().data());
  EXPECT_TRUE(copy == text);
  EXPECT_TRUE(SharedText(std::string(100, 'x')) == text);
  EXPECT_FALSE(SharedText("xx") == text);
  EXPECT_TRUE(SharedText("") == SharedText());
}

}  // namespace
}  // namespace rh::sys
