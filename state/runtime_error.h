#pragma once

#include <string>

namespace roseheart {

// A broken invariant of the show's own logic: its code and its GBK message.
struct RuntimeErrorText {
  int code;
  const char* message;
};

// 数组成员引用下标超出定义范围
inline constexpr RuntimeErrorText kErrorIndexBeyondLength{
    1,
    "\xca\xfd\xd7\xe9\xb3\xc9\xd4\xb1\xd2\xfd\xd3\xc3\xcf\xc2\xb1\xea\xb3\xac\xb3\xf6\xb6\xa8\xd2"
    "\xe5\xb7\xb6\xce\xa7"};
// 数组成员引用下标必须大于等于1
inline constexpr RuntimeErrorText kErrorIndexBelowOne{
    4,
    "\xca\xfd\xd7\xe9\xb3\xc9\xd4\xb1\xd2\xfd\xd3\xc3\xcf\xc2\xb1\xea\xb1\xd8\xd0\xeb\xb4\xf3\xd3"
    "\xda\xb5\xc8\xd3\xda"
    "1"};
// 数据或数组类型不匹配
inline constexpr RuntimeErrorText kErrorTypeMismatch{
    5, "\xca\xfd\xbe\xdd\xbb\xf2\xca\xfd\xd7\xe9\xc0\xe0\xd0\xcd\xb2\xbb\xc6\xa5\xc5\xe4"};

// The failure convention: shows the run-time error box with `code` (0: none) and the GBK
// `gbkMessage`, then ends the process with exit code -1 without running the exit routines. Any
// thread.
[[noreturn]] void ReportRuntimeError(int code, const std::string& gbkMessage);

}  // namespace roseheart
