/*
 * Feeds stereo float samples to one audio encoder in whole encoder frames. Add buffers the
 * interleaved input in pending_ and sends each full frame through SendFrame; Finish sends what is
 * left and then drains the encoder. Open must come first, since it sets the frame's format and
 * size from the opened encoder. next_ counts samples, which matches the 1/kSampleRate time base.
 */
#include "tools/export/audio_track.h"

#include <algorithm>

namespace roseheart::exporter {

bool AudioTrack::Open(const EncoderSettings& settings) {
  CodecContext context = stream_.Allocate(settings.audioEncoder);
  if (!context) return false;
  // AAC takes planar samples, Opus interleaved ones; both take 32-bit floats.
  const bool planar = context->codec_id == AV_CODEC_ID_AAC;
  context->sample_fmt = planar ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT;
  context->sample_rate = kSampleRate;
  av_channel_layout_default(&context->ch_layout, kChannels);
  context->bit_rate = settings.audioBitRate;
  context->time_base = {1, kSampleRate};
  context->thread_count = 1;
  context->flags |= AV_CODEC_FLAG_BITEXACT;
  // The frame is set up only after opening, because frame_size is known only once the encoder is
  // open.
  if (!stream_.Open(std::move(context), "sound", nullptr)) return false;
  AVCodecContext* opened = stream_.Context();
  frame_->format = opened->sample_fmt;
  frame_->sample_rate = kSampleRate;
  av_channel_layout_copy(&frame_->ch_layout, &opened->ch_layout);
  frame_->nb_samples = opened->frame_size;
  // The buffer is sized once for a full frame, and every later frame reuses it.
  return av_frame_get_buffer(frame_.get(), 0) >= 0;
}

bool AudioTrack::SendFrame(int samples) {
  // The encoder may still hold a reference to the previous frame's buffer. Making the frame
  // writable gives it a fresh buffer instead of overwriting data that is still in use.
  if (av_frame_make_writable(frame_.get()) < 0) return false;
  frame_->nb_samples = samples;
  const bool planar = frame_->format == AV_SAMPLE_FMT_FLTP;
  for (int i = 0; i < samples; ++i) {
    for (int c = 0; c < kChannels; ++c) {
      // pending_ is interleaved, so sample i of channel c sits at i*2+c: sample 3 of the right
      // channel is at index 7.
      const float sample = pending_[static_cast<std::size_t>(i * kChannels + c)];
      if (planar) {
        // Planar data has one plane per channel: data[0] is left and data[1] is right.
        reinterpret_cast<float*>(frame_->data[c])[i] = sample;
      } else {
        reinterpret_cast<float*>(frame_->data[0])[i * kChannels + c] = sample;
      }
    }
  }
  // Removing from the front shifts the rest down.
  pending_.erase(pending_.begin(), pending_.begin() + samples * kChannels);
  frame_->pts = next_;
  // With a time base of one sample, pts steps by the sample count: 1024-sample frames get 0, 1024,
  // 2048.
  next_ += samples;
  return stream_.Send(frame_.get());
}

bool AudioTrack::Add(std::span<const float> interleaved) {
  pending_.insert(pending_.end(), interleaved.begin(), interleaved.end());
  const int frameSize = stream_.Context()->frame_size;
  // With a frame size of 1024, every 2048 buffered floats make one frame.
  while (pending_.size() >= static_cast<std::size_t>(frameSize * kChannels)) {
    if (!SendFrame(frameSize)) return false;
  }
  return true;
}

bool AudioTrack::Finish() {
  const int frameSize = stream_.Context()->frame_size;
  // left counts samples per channel, so 1500 floats leave 750.
  const int left = static_cast<int>(pending_.size() / kChannels);
  if (left > 0) {
    // An encoder that takes only whole frames gets the last one filled up with silence.
    const bool smallLast = stream_.Context()->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
    // Resizing pads with zeros, which are silence, up to exactly one frame.
    if (!smallLast) pending_.resize(static_cast<std::size_t>(frameSize * kChannels), 0.0f);
    if (!SendFrame(smallLast ? left : frameSize)) return false;
  }
  // A null frame drains the encoder of the packets it still holds.
  return stream_.Send(nullptr);
}

}  // namespace roseheart::exporter
