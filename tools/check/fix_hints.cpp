/*
 * Maps each warning code to a one-line remedy that is printed beside the warning. Several remedies
 * name the import tool, whose command line is spliced into the text once, when the table is first
 * built.
 */
#include "tools/check/fix_hints.h"

#include <map>

namespace roseheart::check {
namespace {

// The command shown to the reader wherever the import tool is the remedy.
constexpr char kImport[] = "roseheart-import SOURCE DEST";

}  // namespace

std::string FixHint(const std::string& code) {
  const std::string import = kImport;
  // A function-local static, built on the first call with `import` concatenated in. Later calls
  // reuse it, so the command text is fixed from then on.
  static const std::map<std::string, std::string> hints = {
      {"missing-file", "put the file in the folder, or make the folder with " + import},
      {"utf8-text", "write the texts as GBK with CR LF: " + import + " converts them"},
      {"lf-line-ends", "write the texts with CR LF line ends: " + import + " converts them"},
      {"empty-line", "write the line as: message|title"},
      {"no-separator", "write the line as: message|title"},
      {"no-title", "write the line as: message|title"},
      {"unused-lines", "keep 30 lines, one for each rose"},
      {"closing-wish", "write one line for each of the 30 roses"},
      {"color-is-key", "choose another colour, such as 255 for red"},
      {"color-no-number",
       "write the colour as a decimal number, blue x 65536 + green x 256 + red: #FF0000 is 255"},
      {"delay-not-positive", "give the delay in milliseconds, above 0"},
      {"bad-picture", "save the picture as JPEG, PNG, BMP or GIF; " + import + " checks it"},
      {"damaged-picture", "save the picture again from the original, whole"},
      {"exif-rotation", import + " turns the photo upright"},
      {"rose-size", import + " fits the rose to 100 x 100 on magenta"},
      {"transparent-pixels", import + " keys the transparent pixels to magenta"},
      {"no-key-pixel", "paint the background around the rose magenta, #FF00FF"},
      {"music-does-not-play", "use an MP3 file that plays in a music player"},
      {"subtitle-too-wide", "break the line into shorter lines"},
      {"subtitle-cut", "make the subtitle shorter"},
      {"subtitle-vanishes", "break long lines with CR LF: " + import + " writes CR LF"},
  };
  auto hint = hints.find(code);
  // A code that is not in the table gives an empty hint.
  return hint != hints.end() ? hint->second : "";
}

}  // namespace roseheart::check
