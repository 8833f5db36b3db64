#pragma once

// The show's own texts, stored as GBK bytes like everything the show displays. The UTF-8 text of
// each is in its comment.

namespace roseheart {

// 未导入姓名
inline constexpr char kDefaultName[] = "\xce\xb4\xb5\xbc\xc8\xeb\xd0\xd5\xc3\xfb";

// 祝天下人有情人终成眷属！！
inline constexpr char kClosingWish[] =
    "\xd7\xa3\xcc\xec\xcf\xc2\xc8\xcb\xd3\xd0\xc7\xe9\xc8\xcb\xd6\xd5\xb3\xc9\xbe\xec\xca\xf4\xa3"
    "\xa1\xa3\xa1";
inline constexpr char kClosingWishTitle[] = "Love";

// The captions and the typeface of the window templates.
// 退出程序
inline constexpr char kExitItemCaption[] = "\xcd\xcb\xb3\xf6\xb3\xcc\xd0\xf2";
// 菜单
inline constexpr char kMenuCaption[] = "\xb2\xcb\xb5\xa5";
// 透明标签
inline constexpr char kNameLabelCaption[] = "\xcd\xb8\xc3\xf7\xb1\xea\xc7\xa9";
// 标签
inline constexpr char kSubtitleLabelCaption[] = "\xb1\xea\xc7\xa9";
// 宋体
inline constexpr char kSongTypeface[] = "\xcb\xce\xcc\xe5";

}  // namespace roseheart
