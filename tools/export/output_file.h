#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sys/result.h"
#include "tools/export/av_handles.h"

namespace roseheart::exporter {

// The file being written: a muxer over a temporary file beside the target, which takes the
// target's name only when everything has been written. A file that is not finished, for
// whatever reason, is removed, so no half-written video is ever left under either name.
class OutputFile {
 public:
  // Makes the temporary file and a muxer of kind `muxer` ("mp4" or "webm") over it. A failure
  // says why the file cannot be written.
  static rh::sys::Result<std::unique_ptr<OutputFile>> Create(const std::string& target,
                                                             const char* muxer);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The muxer, for the tracks to add their streams to before the header is written.
  AVFormatContext* Format() { return format_; }

  // Each of these returns false after a failure, this one or an earlier one; Failure() then
  // says what went wrong first.
  bool WriteHeader();
  // Takes the packet's data, whose times are in the time base `from` of `stream`'s encoder.
  // Packets that come before the header are kept until it is written, since which streams
  // there are may be known only later.
  bool WritePacket(AVPacket* packet, AVStream* stream, AVRational from);
  bool HeaderWritten() const { return headerWritten_; }
  // Writes the trailer, closes the file and gives it the target's name.
  bool Finish();

  const std::string& Failure() const { return failure_; }

 private:
  OutputFile(std::string target, std::string temporary)
      : target_(std::move(target)), temporary_(std::move(temporary)) {}
  bool Fail(const std::string& what, int code);
  bool Mux(AVPacket* packet, AVStream* stream, AVRational from);

  struct Waiting {
    Packet packet;
    AVStream* stream;
    AVRational from;
  };
  std::vector<Waiting> waiting_;

  std::string target_;
  std::string temporary_;
  AVFormatContext* format_ = nullptr;
  bool headerWritten_ = false;
  bool finished_ = false;
  std::string failure_;
};

}  // namespace roseheart::exporter
