/*
 * Decodes a music file into interleaved stereo float samples at the audio track's rate, replaying
 * it a given number of times. Open sets up the demuxer, decoder and resampler, and decodes a first
 * batch. Read copies samples out of ready_ and calls DecodeMore whenever ready_ runs dry. At each
 * end of the file DecodeMore calls Restart to seek back to the top. Once ended_ is set, Read
 * returns a short count and then zero.
 */
#include "tools/export/music_source.h"

#include <algorithm>

#include "tools/export/audio_track.h"

namespace roseheart::exporter {

using rh::sys::Error;

rh::sys::Result<std::unique_ptr<MusicSource>> MusicSource::Open(const std::string& path,
                                                                int count) {
  // The object owns every handle as soon as it is made, so each early return frees what was set up
  // so far.
  std::unique_ptr<MusicSource> music(new MusicSource());
  AVFormatContext* format = nullptr;
  const int opened = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
  if (opened < 0) return Error{"cannot open it: " + AvErrorText(opened)};
  // format_ takes ownership only after a successful open.
  music->format_.reset(format);
  if (avformat_find_stream_info(format, nullptr) < 0) return Error{"it holds no sound"};
  const AVCodec* codec = nullptr;
  // The best audio stream also reports its decoder through codec.
  music->streamIndex_ = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (music->streamIndex_ < 0 || codec == nullptr) return Error{"it holds no sound"};
  music->decoder_.reset(avcodec_alloc_context3(codec));
  avcodec_parameters_to_context(music->decoder_.get(),
                                format->streams[music->streamIndex_]->codecpar);
  music->decoder_->thread_count = 1;
  if (avcodec_open2(music->decoder_.get(), codec, nullptr) < 0) {
    return Error{"its sound cannot be decoded"};
  }
  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, AudioTrack::kChannels);
  SwrContext* resampler = nullptr;
  const AVCodecContext& in = *music->decoder_;
  // A file that does not say which channel is which has them in the usual order.
  AVChannelLayout inLayout;
  av_channel_layout_default(&inLayout, in.ch_layout.nb_channels);
  if (in.ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_copy(&inLayout, &in.ch_layout);
  // Converts any channel layout, sample format and rate into interleaved stereo floats at
  // kSampleRate.
  if (swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, AudioTrack::kSampleRate,
                          &inLayout, in.sample_fmt, in.sample_rate, 0, nullptr) < 0 ||
      swr_init(resampler) < 0) {
    // Allocation may have succeeded before swr_init failed, so the resampler is freed here in
    // either case.
    swr_free(&resampler);
    return Error{"its sound cannot be converted"};
  }
  music->resampler_.reset(resampler);
  // playsLeft_ counts the plays after this one, and -1 means no end. A count of 3 gives 2, and a
  // count of 1 gives 0, a single play.
  music->playsLeft_ = count < 0 ? -1 : count - 1;
  // A file that decodes to nothing at all does not play.
  if (!music->DecodeMore()) return Error{"its sound cannot be decoded"};
  return music;
}

bool MusicSource::Restart() {
  // A play that produced no sound stops the looping, so a file that decodes to nothing cannot loop
  // for ever.
  if (playsLeft_ == 0 || !soundThisPlay_) return false;
  soundThisPlay_ = false;
  if (playsLeft_ > 0) --playsLeft_;
  // The play count is already spent when a failed seek ends the music.
  if (av_seek_frame(format_.get(), streamIndex_, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(decoder_.get());
  return true;
}

bool MusicSource::DecodeMore() {
  while (!ended_) {
    const int received = avcodec_receive_frame(decoder_.get(), decoded_.get());
    if (received >= 0) {
      // This is an upper bound on the output, which includes samples the resampler still holds
      // from earlier calls.
      const int most = swr_get_out_samples(resampler_.get(), decoded_->nb_samples);
      std::vector<float> converted(static_cast<std::size_t>(std::max(most, 0)) *
                                   AudioTrack::kChannels);
      auto* out = reinterpret_cast<std::uint8_t*>(converted.data());
      const int made = swr_convert(resampler_.get(), &out, most,
                                   const_cast<const std::uint8_t**>(decoded_->extended_data),
                                   decoded_->nb_samples);
      av_frame_unref(decoded_.get());
      // made can be 0 while the resampler builds up its delay; the loop then goes on decoding.
      if (made > 0) {
        soundThisPlay_ = true;
        ready_.insert(
            ready_.end(), converted.begin(),
            converted.begin() + static_cast<std::ptrdiff_t>(made) * AudioTrack::kChannels);
        return true;
      }
      continue;
    }
    if (received == AVERROR_EOF) {
      // One play is over: the next starts from the top, or the music has ended.
      if (!Restart()) ended_ = true;
      continue;
    }
    // Any error other than EAGAIN ends the music.
    if (received != AVERROR(EAGAIN)) {
      ended_ = true;
      break;
    }
    const int read = av_read_frame(format_.get(), packet_.get());
    if (read < 0) {
      // The next receive returns the frames still held, then EOF, which leads to Restart.
      avcodec_send_packet(decoder_.get(), nullptr);  // drain what the decoder still holds
      continue;
    }
    // A damaged packet is skipped, as a player would skip it.
    if (packet_->stream_index == streamIndex_) avcodec_send_packet(decoder_.get(), packet_.get());
    // Packets from other streams are only unreferenced.
    av_packet_unref(packet_.get());
  }
  return false;
}

std::size_t MusicSource::Read(std::span<float> out) {
  std::size_t written = 0;
  while (written < out.size()) {
    // ready_ is emptied only after it has been fully read, and then it is refilled.
    if (readFrom_ == ready_.size()) {
      ready_.clear();
      readFrom_ = 0;
      if (!DecodeMore()) break;
    }
    const std::size_t take = std::min(out.size() - written, ready_.size() - readFrom_);
    std::copy_n(ready_.begin() + static_cast<std::ptrdiff_t>(readFrom_), take,
                out.begin() + static_cast<std::ptrdiff_t>(written));
    readFrom_ += take;
    written += take;
  }
  // This is less than out.size() only once the music has ended.
  return written;
}

}  // namespace roseheart::exporter
