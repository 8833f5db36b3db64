/*
 * Picks the container from the output name's extension. It then gives that container's muxer,
 * encoder names, constant-quality setting and audio bit rate.
 */
#include "tools/export/encoder_settings.h"

#include <algorithm>
#include <cctype>

namespace roseheart::exporter {

namespace {

// Only text's characters are lowered, so ending must be passed in lower case.
bool EndsWithFolded(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  const std::string_view tail = text.substr(text.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

std::optional<Container> ContainerOf(std::string_view fileName) {
  // When there is no slash, npos + 1 wraps to 0 and the whole name is taken.
  const std::string_view name = fileName.substr(fileName.find_last_of('/') + 1);
  // ".mp4" alone names no file, only an extension.
  if (name.size() > 4 && EndsWithFolded(name, ".mp4")) return Container::Mp4;
  if (name.size() > 5 && EndsWithFolded(name, ".webm")) return Container::Webm;
  return std::nullopt;
}

int QualityToCrf(Container container, int quality) {
  // For example, MP4 at quality 75 gives (3000+50)/100 = 30 and a crf of 47 − 30 = 17. WebM at 75
  // gives (3600+50)/100 = 36 and a crf of 60 − 36 = 24.
  const int q = std::clamp(quality, 0, 100);
  // Whole steps of 0.4 and 0.48 per point, rounded to the nearest setting.
  return container == Container::Mp4 ? 47 - (q * 40 + 50) / 100 : 60 - (q * 48 + 50) / 100;
}

EncoderSettings SettingsFor(Container container, int quality) {
  const int crf = QualityToCrf(container, quality);
  // The fields follow EncoderSettings' order: muxer, video encoder, audio encoder, crf, audio bit
  // rate.
  if (container == Container::Mp4) return {"mp4", "libx264", "aac", crf, 160000};
  return {"webm", "libvpx-vp9", "libopus", crf, 128000};
}

}  // namespace roseheart::exporter
