#include "tools/export/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace roseheart::exporter {

namespace fs = std::filesystem;
using rh::sys::Error;

rh::sys::Result<std::unique_ptr<OutputFile>> OutputFile::Create(const std::string& target,
                                                                const char* muxer) {
  const fs::path targetPath(target);
  std::error_code error;
  if (fs::is_directory(targetPath, error)) return Error{"\"" + target + "\" is a folder"};
  // Beside the target, so that the final rename stays on one file system and is atomic.
  std::string pattern =
      (targetPath.parent_path() / ("." + targetPath.filename().string() + ".part-XXXXXX")).string();
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return Error{"cannot write \"" + target + "\": " + std::strerror(errno)};
  // mkstemp makes the file for its owner alone; a finished video is as readable as any file.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  close(descriptor);

  std::unique_ptr<OutputFile> file(new OutputFile(target, pattern));
  const int made = avformat_alloc_output_context2(&file->format_, nullptr, muxer, pattern.c_str());
  if (made < 0 || file->format_ == nullptr) return Error{"no " + std::string(muxer) + " muxer"};
  // No creation time, no library version and no random identifiers: the same video gives the
  // same bytes.
  file->format_->flags |= AVFMT_FLAG_BITEXACT;
  const int opened = avio_open(&file->format_->pb, pattern.c_str(), AVIO_FLAG_WRITE);
  if (opened < 0) {
    return Error{"cannot write \"" + target + "\": " + AvErrorText(opened)};
  }
  return file;
}

OutputFile::~OutputFile() {
  if (format_ != nullptr) {
    avio_closep(&format_->pb);
    avformat_free_context(format_);
  }
  if (!finished_) std::remove(temporary_.c_str());
}

bool OutputFile::Fail(const std::string& what, int code) {
  if (failure_.empty())
    failure_ = "cannot write \"" + target_ + "\": " + what + ": " + AvErrorText(code);
  return false;
}

bool OutputFile::WriteHeader() {
  if (!failure_.empty()) return false;
  AVDictionary* options = nullptr;
  // The index goes to the front once the video is complete, so that it plays while it streams.
  if (std::string(format_->oformat->name) == "mp4")
    av_dict_set(&options, "movflags", "+faststart", 0);
  const int written = avformat_write_header(format_, &options);
  av_dict_free(&options);
  if (written < 0) return Fail("header", written);
  headerWritten_ = true;
  std::vector<Waiting> waiting = std::move(waiting_);
  for (Waiting& w : waiting) {
    if (!Mux(w.packet.get(), w.stream, w.from)) return false;
  }
  return true;
}

bool OutputFile::WritePacket(AVPacket* packet, AVStream* stream, AVRational from) {
  if (!failure_.empty()) return false;
  if (!headerWritten_) {
    waiting_.push_back({Packet(av_packet_clone(packet)), stream, from});
    return waiting_.back().packet != nullptr;
  }
  return Mux(packet, stream, from);
}

bool OutputFile::Mux(AVPacket* packet, AVStream* stream, AVRational from) {
  av_packet_rescale_ts(packet, from, stream->time_base);
  packet->stream_index = stream->index;
  const int written = av_interleaved_write_frame(format_, packet);
  if (written < 0) return Fail("packet", written);
  // A full disk shows in the byte stream's own error before any call fails.
  if (format_->pb->error < 0) return Fail("data", format_->pb->error);
  return true;
}

bool OutputFile::Finish() {
  if (!failure_.empty() || !headerWritten_) return false;
  const int trailer = av_write_trailer(format_);
  if (trailer < 0) return Fail("trailer", trailer);
  if (format_->pb->error < 0) return Fail("data", format_->pb->error);
  const int closed = avio_closep(&format_->pb);
  if (closed < 0) return Fail("close", closed);
  std::error_code error;
  fs::rename(temporary_, target_, error);
  if (error) {
    failure_ = "cannot write \"" + target_ + "\": " + error.message();
    return false;
  }
  finished_ = true;
  return true;
}

}  // namespace roseheart::exporter
