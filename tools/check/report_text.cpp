/*
 * Turns a checked Report into a plain-text report for a person to read, one section after another
 * into a single string stream. ReportAsText writes the folder, files, subtitle line count and
 * messages itself, and hands settings, pictures, music and the predicted timeline to helpers. Each
 * helper writes a heading and then one entry a line, indented by two spaces. GBK texts go through
 * GbkToUtf8, so the whole report is UTF-8. Each warning is followed by a fix hint looked up by its
 * code.
 */
#include "tools/check/report_text.h"

#include <iomanip>
#include <sstream>

#include "platform/text/gbk.h"
#include "tools/check/color_text.h"
#include "tools/check/fix_hints.h"
#include "tools/common/hex.h"

namespace roseheart::check {
namespace {

// A message or title in quotes, with its whole length when the report gives only its start.
std::string Quoted(const std::string& gbk, std::size_t bytes) {
  // The note is added only when the full length is more than the bytes held. For example, a 4-byte
  // start of a 300-byte message gets "... (300 bytes in all)". It compares GBK byte counts, not
  // the length of the UTF-8 form.
  std::string quoted = "\"" + rh::text::GbkToUtf8(gbk) + "\"";
  if (bytes > gbk.size()) quoted += "... (" + std::to_string(bytes) + " bytes in all)";
  return quoted;
}

// Text settings appear twice: in UTF-8 to read, and as hex of the raw GBK bytes, so that bytes
// which convert badly can still be seen exactly.
void WriteSettings(std::ostream& out, const Report& report) {
  out << "Settings:\n";
  for (const SettingEntry& setting : report.settings) {
    out << "  " << setting.label << " = ";
    if (setting.isText) {
      out << '"' << rh::text::GbkToUtf8(setting.text) << "\" (hex " << tools::Hex(setting.text)
          << ")";
    } else {
      out << setting.number;
      // Only the setting with id "color" gets the extra RGB form from ColorAsRgb.
      if (setting.id == "color") out << " (" << ColorAsRgb(setting.number) << ")";
    }
    if (setting.usedDefault) out << "  [default]";
    out << "\n";
  }
}

// Each picture falls into one of three cases: not found, found but with an error, or read. A
// picture with an error may have no known format, hence value_or. The read case dereferences
// format directly, so a found picture without an error must carry one.
void WritePictures(std::ostream& out, const Report& report) {
  out << "Pictures:\n";
  for (const PictureEntry& picture : report.pictures) {
    out << "  " << picture.role << ": " << picture.file << ", ";
    if (!picture.found) {
      out << "missing\n";
    } else if (picture.error) {
      out << picture.format.value_or("unknown format") << ", " << *picture.error << "\n";
    } else {
      out << *picture.format << " " << picture.width << " x " << picture.height << ", "
          << picture.frames << (picture.frames == 1 ? " frame" : " frames");
      // EXIF orientation 1 is the upright default, so only other values are named.
      if (picture.orientation != 1) out << ", EXIF orientation " << picture.orientation;
      if (picture.transparent) out << ", transparent pixels";
      out << "\n";
    }
  }
}

void WriteMusic(std::ostream& out, const MusicEntry& music) {
  out << "Music: ";
  if (!music.found) {
    out << "missing\n";
  } else if (music.error) {
    out << "does not play: " << *music.error << "\n";
  } else {
    out << *music.format;
    // A negative length leaves the seconds out. The fixed one-decimal format stays set on the
    // shared stream, but only floating values written later would feel it.
    if (music.seconds >= 0)
      out << ", " << std::fixed << std::setprecision(1) << music.seconds << " s";
    out << "\n";
  }
}

// Formats on its own stream with two decimals, so 1500 ms gives "1.50 s".
std::string Seconds(std::int64_t ms) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << static_cast<double>(ms) / 1000 << " s";
  return out.str();
}

// Every time comes from the prediction and assumes that no click holds the show up. Each rose is
// given by its top-left corner and its centre.
void WriteTimeline(std::ostream& out, const tools::ShowTimeline& timeline) {
  out << "Timeline on a " << timeline.screen.width << " x " << timeline.screen.height
      << " screen, with no click to hold it up:\n";
  out << "  " << Seconds(timeline.climbEndsMs) << "  the subtitle's climb ends ("
      << timeline.climbSteps << " steps)\n";
  for (const tools::RoseAppearance& rose : timeline.roses) {
    out << "  " << Seconds(rose.atMs) << "  rose " << rose.tag << " at " << rose.rect.x << ", "
        << rose.rect.y << " (centre " << rose.Centre().x << ", " << rose.Centre().y << ")\n";
  }
  out << "  " << Seconds(timeline.heartCompleteMs)
      << "  the heart is complete and the name shows\n";
}

}  // namespace

std::string ReportAsText(const Report& report) {
  std::ostringstream out;
  out << "Content folder: " << report.folder << "\n";
  out << "Files:\n";
  for (const FileEntry& file : report.files) {
    out << "  " << file.name << ": " << (file.found ? "found" : "missing") << "\n";
  }
  WriteSettings(out, report);
  out << "Subtitle: " << report.subtitleLines
      << (report.subtitleLines == 1 ? " line\n" : " lines\n");
  out << "Messages:\n";
  for (const MessageEntry& message : report.messages) {
    // Message and title are joined by " | ", as in the messages file. Each is cut to its reported
    // start.
    out << "  " << message.line << ": " << Quoted(message.message, message.messageBytes) << " | "
        << Quoted(message.title, message.titleBytes) << "\n";
  }
  WritePictures(out, report);
  WriteMusic(out, report.music);
  WriteTimeline(out, report.timeline);
  out << "Warnings: " << report.warnings.size() << "\n";
  for (const Warning& warning : report.warnings) {
    out << "  " << warning.file;
    // A line of 0 marks a warning about the whole file, so no ":line" is written.
    if (warning.line > 0) out << ":" << warning.line;
    out << ": " << warning.code << ": " << warning.text << "\n";
    // Every warning, whatever its code, gets a hint line from FixHint.
    out << "    fix: " << FixHint(warning.code) << "\n";
  }
  return out.str();
}

}  // namespace roseheart::check
