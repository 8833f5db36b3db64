#pragma once

#include <string>

#include "tools/export/av_handles.h"
#include "tools/export/output_file.h"

namespace roseheart::exporter {

// One encoder and the stream of the output file that its packets go to.
class EncodedStream {
 public:
  explicit EncodedStream(OutputFile& file) : file_(file) {}

  // A context for the encoder libavcodec calls `name`, to set up and then open; null (Failure()
  // says why) when this FFmpeg has no such encoder.
  CodecContext Allocate(const char* name);
  // Opens the encoder set up in `context` and adds its stream. `what` names it in a failure.
  bool Open(CodecContext context, const char* what, AVDictionary** options);

  // Encodes `frame`, or drains the encoder when it is null, and writes what comes out. False
  // once anything has failed; the file then says what.
  bool Send(const AVFrame* frame);

  AVCodecContext* Context() { return context_.get(); }
  const std::string& Failure() const { return failure_; }

 private:
  OutputFile& file_;
  CodecContext context_;
  AVStream* stream_ = nullptr;
  Packet packet_{av_packet_alloc()};
  std::string failure_;
};

}  // namespace roseheart::exporter
