#include "tools/export/video_track.h"

extern "C" {
#include <libavutil/opt.h>
}

namespace roseheart::exporter {

bool VideoTrack::Open(const EncoderSettings& settings, rh::gfx::Size screen, int fps) {
  CodecContext context = stream_.Allocate(settings.videoEncoder);
  if (!context) return false;
  context->width = screen.width;
  context->height = screen.height;
  context->pix_fmt = AV_PIX_FMT_YUV420P;
  context->time_base = {1, fps};
  context->framerate = {fps, 1};
  context->gop_size = 2 * fps;  // a key frame every two seconds, so that players can seek
  context->color_range = AVCOL_RANGE_MPEG;
  context->colorspace = AVCOL_SPC_BT709;
  context->color_primaries = AVCOL_PRI_BT709;
  context->color_trc = AVCOL_TRC_BT709;
  // One thread: encoders that split work between threads may give different bytes each run.
  context->thread_count = 1;
  context->flags |= AV_CODEC_FLAG_BITEXACT;
  AVDictionary* options = nullptr;
  av_dict_set_int(&options, "crf", settings.crf, 0);
  if (context->codec_id == AV_CODEC_ID_H264) {
    av_dict_set(&options, "preset", "veryfast", 0);
    // No look-ahead and no B-frames: at 1920x1080 the encoder then holds a few frames, not
    // some twenty (40 MB instead of 150 MB), and the show's slow changes hardly need them.
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "profile", "high", 0);
  } else {
    context->bit_rate = 0;  // constant quality with no bit-rate cap
    av_dict_set(&options, "deadline", "realtime", 0);
    av_dict_set(&options, "cpu-used", "8", 0);
    av_dict_set(&options, "row-mt", "0", 0);
    // No frames held back for alternate references: 75 MB less at 1920x1080.
    av_dict_set(&options, "lag-in-frames", "0", 0);
  }
  const bool opened = stream_.Open(std::move(context), "video", &options);
  av_dict_free(&options);
  if (!opened) return false;

  frame_->format = AV_PIX_FMT_YUV420P;
  frame_->width = screen.width;
  frame_->height = screen.height;
  frame_->color_range = AVCOL_RANGE_MPEG;
  frame_->colorspace = AVCOL_SPC_BT709;
  if (av_frame_get_buffer(frame_.get(), 0) < 0) return false;
  converter_.reset(sws_getContext(screen.width, screen.height, AV_PIX_FMT_RGB32, screen.width,
                                  screen.height, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                                  nullptr));
  if (!converter_) return false;
  // The screen's pixels are full-range RGB; the video is BT.709 limited range, as tagged.
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  sws_setColorspaceDetails(converter_.get(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
  return true;
}

bool VideoTrack::Convert(const rh::gfx::Bitmap& screen) {
  // An encoder that still holds the last picture gets to keep it: this one then goes into a
  // fresh buffer.
  if (av_frame_make_writable(frame_.get()) < 0) return false;
  const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(screen.Data())};
  const int stride[1] = {screen.Width() * 4};
  sws_scale(converter_.get(), source, stride, 0, screen.Height(), frame_->data, frame_->linesize);
  return true;
}

bool VideoTrack::Add() {
  frame_->pts = next_++;
  return stream_.Send(frame_.get());
}

}  // namespace roseheart::exporter
