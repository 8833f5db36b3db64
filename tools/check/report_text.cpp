#include "tools/check/report_text.h"

#include <sstream>

#include "platform/text/gbk.h"
#include "tools/common/hex.h"

namespace roseheart::check {
namespace {

void WriteSettings(std::ostream& out, const Report& report) {
  out << "Settings:\n";
  for (const SettingEntry& setting : report.settings) {
    out << "  " << setting.label << " = ";
    if (setting.isText) {
      out << '"' << rh::text::GbkToUtf8(setting.text) << "\" (hex " << tools::Hex(setting.text)
          << ")";
    } else {
      out << setting.number;
    }
    if (setting.usedDefault) out << "  [default]";
    out << "\n";
  }
}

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
          << picture.frames << (picture.frames == 1 ? " frame\n" : " frames\n");
    }
  }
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
    out << "  " << message.line << ": \"" << rh::text::GbkToUtf8(message.message) << "\" | \""
        << rh::text::GbkToUtf8(message.title) << "\"\n";
  }
  WritePictures(out, report);
  out << "Warnings: " << report.warnings.size() << "\n";
  for (const Warning& warning : report.warnings) {
    out << "  " << warning.file;
    if (warning.line > 0) out << ":" << warning.line;
    out << ": " << warning.code << ": " << warning.text << "\n";
  }
  return out.str();
}

}  // namespace roseheart::check
