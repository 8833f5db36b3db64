#pragma once

#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"

namespace roseheart::exporter::test {

namespace gfx = rh::gfx;

// Everything in a small video file, decoded with libavformat and libavcodec as a player would:
// each picture back in screen pixels (BT.709 limited range undone) and the sound as stereo
// samples at 48000 Hz.
struct DecodedMedia {
  bool opened = false;
  std::string videoCodec;  // libavcodec's names; empty when there is no such stream
  std::string audioCodec;
  int width = 0;
  int height = 0;
  std::string pixelFormat;
  std::string colorSpace;   // "bt709" and so on
  std::string colorRange;   // "tv" for limited range
  double videoSeconds = 0;  // the video stream's duration
  std::vector<gfx::Bitmap> frames;
  int audioChannels = 0;
  int audioRate = 0;
  std::vector<float> audio;  // left and right interleaved, from time 0
};

DecodedMedia DecodeMedia(const std::string& path);

}  // namespace roseheart::exporter::test
