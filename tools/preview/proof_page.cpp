/*
 * Renders a ProofSheet as one HTML page, streamed into a single ostringstream in page order: a
 * fixed head and style sheet, the check's warnings or why the check failed, the subtitle pictures,
 * the finished heart, and one figure per clicked rose with its message box or the reason it has
 * none. Texts from the content and the check pass through Escaped first.
 */
#include "tools/preview/proof_page.h"

#include <sstream>

#include "tools/check/fix_hints.h"

namespace roseheart::preview {
namespace {

// `text` with the characters that HTML gives a meaning written as references.
std::string Escaped(const std::string& text) {
  // Escaping only ever adds characters, so reserving the input's size covers the plain case in one
  // allocation.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // Quotes are escaped too, because tags end up inside attribute values such as the figure's
      // id.
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Formats a virtual time for captions, e.g. 1500 gives "1500 ms".
std::string Time(rh::sys::Millis at) {
  return std::to_string(at) + " ms";
}

// kHead stops inside the title element, so ProofPage appends the escaped folder name before kStyle
// closes it.
constexpr char kHead[] = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>Proof sheet)";

constexpr char kStyle[] = R"(</title>
<style>
body { font-family: sans-serif; margin: 2em; background: #f2f2f2; color: #222; }
figure { display: inline-block; vertical-align: top; margin: 0 1em 1.5em 0; padding: 0.5em;
         background: #fff; }
figure.screen img { width: 640px; }
figcaption { margin-top: 0.4em; max-width: 40em; }
.message { font-size: 1.2em; }
.warning { color: #a00; }
.fix { color: #555; }
</style>
</head>
<body>
)";

void WriteWarnings(std::ostream& out, const ProofSheet& sheet) {
  // A failed check replaces the whole list and prints no count, since there are no findings.
  if (!sheet.checkFailure.empty()) {
    out << "<h2>Warnings</h2>\n<p class=\"warning\">The check could not read the folder: "
        << Escaped(sheet.checkFailure) << "</p>\n";
    return;
  }
  out << "<h2>Warnings: " << sheet.warnings.size() << "</h2>\n";
  if (sheet.warnings.empty()) {
    out << "<p>The check finds nothing to warn about.</p>\n";
    return;
  }
  out << "<ul>\n";
  for (const check::Warning& warning : sheet.warnings) {
    out << "<li class=\"warning\"><b>" << Escaped(warning.file);
    // A line of 0 or less is left out, so the reference names the file alone.
    if (warning.line > 0) out << ":" << warning.line;
    out << "</b> " << Escaped(warning.code) << ": " << Escaped(warning.text)
        << "<br><span class=\"fix\">fix: " << Escaped(check::FixHint(warning.code))
        << "</span></li>\n";
  }
  out << "</ul>\n";
}

void WriteScreen(std::ostream& out, const ProofPicture& picture, const std::string& caption) {
  out << "<figure class=\"screen\"><a href=\"" << picture.file << "\"><img src=\"" << picture.file
      << "\" alt=\"the screen at " << Time(picture.at) << "\"></a><figcaption>" << Time(picture.at)
      << caption << "</figcaption></figure>\n";
}

void WriteBox(std::ostream& out, const ProofBox& box) {
  // Each box gets the anchor rose-<tag>, e.g. rose-3 for tag "3".
  out << "<figure class=\"box\" id=\"rose-" << Escaped(box.tag) << "\">";
  // Only an opened box has a picture; the other outcomes show their caption alone.
  if (box.outcome == ProofBox::Outcome::Opened) {
    out << "<img src=\"" << box.picture.file << "\" alt=\"the box of rose " << Escaped(box.tag)
        << "\">";
  }
  out << "<figcaption><b>Rose " << Escaped(box.tag) << "</b>";
  if (box.click) out << ", clicked at " << box.click->x << ", " << box.click->y;
  switch (box.outcome) {
    case ProofBox::Outcome::Opened:
      out << "; the box at " << Time(box.picture.at);
      // A clickedTag different from the box's own tag means another rose took the click, so the
      // pictured box belongs to that rose.
      if (!box.clickedTag.empty() && box.clickedTag != box.tag) {
        out << "<br><span class=\"warning\">Rose " << Escaped(box.clickedTag)
            << " lies over this one and took the click: the box is rose " << Escaped(box.clickedTag)
            << "'s.</span>";
      }
      out << "<br>Title: <span class=\"title\">" << Escaped(box.title)
          << "</span><br>Message: <span class=\"message\">" << Escaped(box.text) << "</span>";
      break;
    case ProofBox::Outcome::NoBox:
      out << "<br><span class=\"warning\">";
      // The three causes are told apart by what is known: no click point, a click no rose took, or
      // a rose that took the click but logged no box.
      if (!box.click) {
        out << "The rose stands off the screen: it cannot be clicked.";
      } else if (box.clickedTag.empty()) {
        out << "The click reached no rose: the picture is keyed out where it was clicked.";
      } else {
        out << "The click opened no box.";
      }
      out << "</span>";
      break;
    case ProofBox::Outcome::ShowEnded:
      out << "<br><span class=\"warning\">The show had ended before this click.</span>";
      break;
  }
  out << "</figcaption></figure>\n";
}

}  // namespace

std::string ProofPage(const ProofSheet& sheet) {
  std::ostringstream out;
  out << kHead << ": " << Escaped(sheet.folder) << kStyle;
  out << "<h1>Proof sheet</h1>\n<p>The content folder <code>" << Escaped(sheet.folder)
      << "</code> on a " << sheet.screen.width << " x " << sheet.screen.height
      << " screen. Times are virtual milliseconds from the start of the show, as in the "
         "preview's log.</p>\n";
  WriteWarnings(out, sheet);
  out << "<h2>The subtitle rising</h2>\n";
  if (sheet.subtitle.empty()) out << "<p>The subtitle's climb takes no time.</p>\n";
  // Subtitle pictures get an empty caption, so only their time shows.
  for (const ProofPicture& picture : sheet.subtitle) WriteScreen(out, picture, "");
  out << "<h2>The finished heart</h2>\n";
  WriteScreen(out, sheet.heart, ": the heart is complete and the name shows");
  out << "<h2>The messages</h2>\n<p>Each rose clicked at its centre once the heart is complete, "
         "and its box closed with Enter.</p>\n";
  for (const ProofBox& box : sheet.boxes) WriteBox(out, box);
  out << "</body>\n</html>\n";
  return out.str();
}

}  // namespace roseheart::preview
