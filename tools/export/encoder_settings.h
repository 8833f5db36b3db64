#pragma once

#include <optional>
#include <string_view>

namespace roseheart::exporter {

// The kinds of file the exporter writes, chosen by the output's name.
enum class Container { Mp4, Webm };

// .mp4 or .webm, in any case of letters; nothing for any other name.
std::optional<Container> ContainerOf(std::string_view fileName);

// How one container's streams are encoded. Every encoder runs on one thread with fixed
// settings, so that the same input gives the same bytes.
struct EncoderSettings {
  const char* muxer;         // libavformat's name of the container
  const char* videoEncoder;  // libavcodec's names of the encoders
  const char* audioEncoder;
  int crf;           // the video encoder's constant-quality setting, from QualityToCrf
  int audioBitRate;  // bits a second
};

// The one table from --quality (0 to 100, higher is better) to each video encoder's constant
// quality (lower is better), a straight line between the two ends:
//   quality       0    25    50    75   100
//   H.264 crf    47    37    27    17     7
//   VP9 crf      60    48    36    24    12
// Quality 100 stops short of lossless, which many players cannot play. The default, 75, keeps
// the show's dark flat skies within 3 levels of the screen.
int QualityToCrf(Container container, int quality);

EncoderSettings SettingsFor(Container container, int quality);

}  // namespace roseheart::exporter
