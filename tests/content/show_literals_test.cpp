/*
 * Checks that each text constant the program shows is the GBK encoding of its wording, converting
 * the UTF-8 wording with iconv at run time, and that the three error constants carry the codes 1,
 * 4 and 5.
 */
#include "content/show_literals.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "state/runtime_error.h"

namespace roseheart {
namespace {

// Converts UTF-8 to GBK with the C library, independently of the escaped bytes in the headers.
std::string ToGbk(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "iconv_open failed";
  std::string in = utf8;
  // GBK takes at most two bytes per character and UTF-8 at least one, so twice the input length is
  // always room enough.
  std::string out(in.size() * 2, '\0');
  char* inBytes = in.data();
  char* outBytes = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  std::size_t result = iconv(converter, &inBytes, &inLeft, &outBytes, &outLeft);
  iconv_close(converter);
  // A failure returns a message instead, which fails the comparison in the test.
  if (result == static_cast<std::size_t>(-1)) return "iconv failed";
  out.resize(out.size() - outLeft);
  return out;
}

TEST(ShowLiteralsTest, AreTheGbkFormsOfTheShowsTexts) {
  const std::pair<const char*, std::string> literals[] = {
      {kDefaultName, "未导入姓名"},
      {kErrorIndexBeyondLength.message, "数组成员引用下标超出定义范围"},
      {kErrorIndexBelowOne.message, "数组成员引用下标必须大于等于1"},
      {kErrorTypeMismatch.message, "数据或数组类型不匹配"},
      {kExitItemCaption, "退出程序"},
      {kClosingWish, "祝天下人有情人终成眷属！！"},
      {kClosingWishTitle, "Love"},
      {kNameLabelCaption, "透明标签"},
      {kSubtitleLabelCaption, "标签"},
      {kMenuCaption, "菜单"},
      {kSongTypeface, "宋体"},
  };
  for (const auto& [gbk, utf8] : literals) EXPECT_EQ(gbk, ToGbk(utf8)) << utf8;
  EXPECT_EQ(kErrorIndexBeyondLength.code, 1);
  EXPECT_EQ(kErrorIndexBelowOne.code, 4);
  EXPECT_EQ(kErrorTypeMismatch.code, 5);
}

}  // namespace
}  // namespace roseheart
