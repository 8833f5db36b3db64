// The built roseheart-preview's proof sheet: the sample's 30 boxes, each opened by a click on its
// own rose, and the warnings and the end of a show that breaks on a message line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/image/picture.h"
#include "platform/text/gbk.h"
#include "tests/show/show_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tool_run.h"
#include "tools/check/content_check.h"

namespace roseheart::test {
namespace {

using nlohmann::json;

std::string ReadSheet(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The size of the PNG picture at `path`; nothing when it does not decode.
std::optional<gfx::Size> PictureSize(const std::string& path) {
  const std::string bytes = ReadSheet(path);
  auto picture = rh::image::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!picture) return std::nullopt;
  return picture.Value().frames[0].bitmap.GetSize();
}

// One proof sheet made by the built tool in a folder of its own.
struct ProofRun {
  ProofRun(const std::string& content, const std::string& screen) {
    status = rh::test::RunTool(std::string(ROSEHEART_PREVIEW_TOOL) + " --proof '" + Path() +
                               "' --screen " + screen + " '" + content + "' 2>&1")
                 .status;
    page = ReadSheet(Path() + "/index.html");
    const std::string log = ReadSheet(Path() + "/log.json");
    if (!log.empty()) entries = json::parse(log);
  }

  std::string Path() const { return folder.Path() + "/proof"; }

  // The caption of rose `tag` on the page, from its figure to the end of its caption.
  std::string Caption(int tag) const {
    const std::size_t start =
        page.find("<figure class=\"box\" id=\"rose-" + std::to_string(tag) + "\">");
    if (start == std::string::npos) return "";
    return page.substr(start, page.find("</figcaption>", start) - start);
  }

  std::vector<json> Entries(const std::string& event) const {
    std::vector<json> found;
    for (const json& entry : entries) {
      if (entry["event"] == event) found.push_back(entry);
    }
    return found;
  }

  rh::test::TempFolder folder;
  int status = -1;
  std::string page;
  json entries;
};

// The lines of a GBK text with CR LF line ends, as UTF-8.
std::vector<std::string> Utf8Lines(const std::string& gbk) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = gbk.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(rh::text::GbkToUtf8(gbk.substr(at, end - at)));
  }
  return lines;
}

TEST(ProofSheetTest, TheSampleShowsEachRosesOwnBoxInItsCaption) {
  const std::string sample = std::string(ROSEHEART_SOURCE_DIR) + "/sample/Default";
  const ProofRun run(sample, "1920x1080");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Utf8Lines(ReadSheet(sample + "/MsgBox.txt"));
  ASSERT_EQ(lines.size(), 30u);

  const std::vector<json> clicked = run.Entries("rose-clicked");
  const std::vector<json> boxes = run.Entries("message-box");
  ASSERT_EQ(clicked.size(), 30u);
  ASSERT_EQ(boxes.size(), 30u);
  for (int k = 1; k <= 30; ++k) {
    SCOPED_TRACE("rose " + std::to_string(k));
    const json& box = boxes[k - 1];
    // The click reached rose k itself, and its box holds line k of the sample.
    EXPECT_EQ(clicked[k - 1]["tag"], std::to_string(k));
    const std::string text = box["text"];
    const std::string title = box["title"];
    EXPECT_EQ(lines[k - 1], text + "|" + title);
    const std::string caption = run.Caption(k);
    EXPECT_NE(caption.find("Title: <span class=\"title\">" + title + "</span>"), std::string::npos)
        << caption;
    EXPECT_NE(caption.find("Message: <span class=\"message\">" + text + "</span>"),
              std::string::npos)
        << caption;
    EXPECT_EQ(caption.find("class=\"warning\""), std::string::npos) << caption;
    // The picture is the box with a margin round it, not the whole screen.
    char file[16];
    std::snprintf(file, sizeof file, "rose-%02d.png", k);
    EXPECT_NE(caption.find(std::string("<img src=\"") + file + "\""), std::string::npos);
    EXPECT_EQ(PictureSize(run.Path() + "/" + file),
              (gfx::Size{box["width"].get<int>() + 48, box["height"].get<int>() + 48}));
  }
  for (const char* screen : {"subtitle-1.png", "subtitle-2.png", "subtitle-3.png", "heart.png"}) {
    EXPECT_EQ(PictureSize(run.Path() + "/" + screen), (gfx::Size{1920, 1080})) << screen;
    EXPECT_NE(run.page.find(std::string("<img src=\"") + screen + "\""), std::string::npos);
  }
  EXPECT_NE(run.page.find("<h2>Warnings: 0</h2>"), std::string::npos);
}

TEST(ProofSheetTest, AFolderWithWarningsListsThemAndACoveredRoseIsNamed) {
  ContentFolder content = ContentFolder::Standard(1, 1, 200);
  // Solid roses take a click anywhere, so that a rose lying over another takes its click.
  content.Roses(SolidRose(kNormalMark), SolidRose(kFocusMark))
      .Messages("a<b & \"c\"|T\r\nno title\r\n")
      .Config("[Color]\r\nColor=#FF0000\r\n[Delay]\r\nSubtitle=1\r\nPainting=1\r\n");
  const ProofRun run(content.Path(), "1024x768");
  ASSERT_EQ(run.status, 0);

  auto report = check::CheckContentFolder(content.Path(), {{1024, 768}});
  ASSERT_TRUE(report);
  std::set<std::string> codes;
  for (const check::Warning& warning : report.Value().warnings) {
    codes.insert(warning.code);
    const std::string where =
        warning.file + (warning.line > 0 ? ":" + std::to_string(warning.line) : "");
    EXPECT_NE(run.page.find("<b>" + where + "</b> " + warning.code + ": "), std::string::npos)
        << where << " " << warning.code;
  }
  EXPECT_TRUE(codes.count("color-no-number") && codes.count("no-separator"));
  EXPECT_NE(run.page.find("<h2>Warnings: " + std::to_string(report.Value().warnings.size())),
            std::string::npos);
  EXPECT_NE(run.page.find("fix: write the line as: message|title"), std::string::npos);

  // The message is escaped for the page.
  EXPECT_NE(run.Caption(1).find("<span class=\"message\">a&lt;b &amp; &quot;c&quot;</span>"),
            std::string::npos)
      << run.Caption(1);
  // Where a rose lies over another's centre, the caption names the rose whose box it shows.
  const std::vector<json> clicked = run.Entries("rose-clicked");
  ASSERT_EQ(clicked.size(), 30u);
  int covered = 0;
  for (int k = 1; k <= 30; ++k) {
    const std::string took = clicked[k - 1]["tag"];
    if (took == std::to_string(k)) continue;
    ++covered;
    EXPECT_NE(run.Caption(k).find("Rose " + took + " lies over this one and took the click"),
              std::string::npos)
        << run.Caption(k);
  }
  EXPECT_GT(covered, 0);
}

}  // namespace
}  // namespace roseheart::test
