/*
 * Wraps FFmpeg's C objects in std::unique_ptr with deleters that call each object's own freeing
 * function, so an early return on failure frees whatever was allocated. It also turns FFmpeg error
 * codes into text for failure messages.
 */
#pragma once

#include <memory>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace roseheart::exporter {

// Owners of FFmpeg's objects, each freed by its own function.
struct CodecContextFree {
  // avcodec_free_context takes the pointer's address and nulls only this local copy.
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ResamplerFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct ScalerFree {
  // Unlike the other deleters, sws_freeContext takes the pointer itself rather than its address.
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct InputFormatClose {
  // avformat_close_input closes the opened input as well as freeing the context.
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Resampler = std::unique_ptr<SwrContext, ResamplerFree>;
using Scaler = std::unique_ptr<SwsContext, ScalerFree>;
using InputFormat = std::unique_ptr<AVFormatContext, InputFormatClose>;

// FFmpeg's words for an error code.
inline std::string AvErrorText(int code) {
  // The buffer starts zeroed, so the text always ends in a terminator.
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace roseheart::exporter
