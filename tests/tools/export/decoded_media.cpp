/*
 * Decodes a media file into a DecodedMedia holding the parameters of the best video and audio
 * streams, every video frame as an RGB32 bitmap, and every audio sample as interleaved floats.
 * DecodeMedia opens and probes the container, opens one decoder per stream type with OpenDecoder
 * and copies codec names and parameters. It then reads packets and routes each to its stream's
 * decoder, and the drain lambda hands every frame received to KeepPicture or KeepSound, which
 * append to the shared DecodedMedia. A file that cannot be opened or probed yields opened false
 * with every other field at its default.
 */
#include "tests/tools/export/decoded_media.h"

#include "tools/export/av_handles.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace roseheart::exporter::test {
namespace {

// A stream index paired with its codec context; index -1 means the stream type is absent or its
// decoder did not open, and drain then does nothing for it.
struct Decoder {
  int index = -1;
  CodecContext context;
};

// Takes the stream libavformat rates best for the type and opens a decoder for it; pkt_timebase is
// copied from the stream so the decoder reads packet timestamps in that stream's units.
Decoder OpenDecoder(AVFormatContext* format, AVMediaType type) {
  Decoder decoder;
  const AVCodec* codec = nullptr;
  decoder.index = av_find_best_stream(format, type, -1, -1, &codec, 0);
  if (decoder.index < 0) return decoder;
  decoder.context.reset(avcodec_alloc_context3(codec));
  avcodec_parameters_to_context(decoder.context.get(), format->streams[decoder.index]->codecpar);
  decoder.context->pkt_timebase = format->streams[decoder.index]->time_base;
  // A decoder that will not open counts as no stream, so DecodeMedia leaves that stream's fields
  // at their defaults and never feeds it packets.
  if (avcodec_open2(decoder.context.get(), codec, nullptr) < 0) decoder.index = -1;
  return decoder;
}

// Converts one frame, whatever its pixel format, to an RGB32 bitmap of the same size and appends
// it to media.frames.
void KeepPicture(const AVFrame& frame, DecodedMedia& media) {
  std::optional<gfx::Bitmap> picture = gfx::Bitmap::Create(frame.width, frame.height);
  Scaler scaler(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                               frame.width, frame.height, AV_PIX_FMT_RGB32,
                               SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr,
                               nullptr, nullptr));
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  // The source is read as BT.709 limited range (srcRange 0) and written as BT.709 full range
  // (dstRange 1), with brightness 0 and contrast and saturation at 1.0 in libswscale's 16.16 fixed
  // point.
  sws_setColorspaceDetails(scaler.get(), bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
  std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(picture->Data())};
  // Four bytes per RGB32 pixel, so rows are written width * 4 bytes apart, e.g. 1280 bytes for a
  // 320-pixel row.
  const int stride[1] = {frame.width * 4};
  sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, out, stride);
  media.frames.push_back(std::move(*picture));
}

// Appends a frame's samples, read as 32-bit floats, in interleaved order L0 R0 L1 R1 for stereo.
// Planar formats keep channel c in plane c at index i, and packed formats keep all channels in
// plane 0 at i * channels + c.
void KeepSound(const AVFrame& frame, DecodedMedia& media) {
  const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame.format));
  const int channels = frame.ch_layout.nb_channels;
  for (int i = 0; i < frame.nb_samples; ++i) {
    for (int c = 0; c < channels; ++c) {
      const auto* data = reinterpret_cast<const float*>(frame.extended_data[planar ? c : 0]);
      media.audio.push_back(planar ? data[i] : data[i * channels + c]);
    }
  }
}

}  // namespace

DecodedMedia DecodeMedia(const std::string& path) {
  DecodedMedia media;
  AVFormatContext* opened = nullptr;
  if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) return media;
  InputFormat format(opened);
  if (avformat_find_stream_info(opened, nullptr) < 0) return media;
  media.opened = true;
  Decoder video = OpenDecoder(opened, AVMEDIA_TYPE_VIDEO);
  Decoder audio = OpenDecoder(opened, AVMEDIA_TYPE_AUDIO);
  if (video.index >= 0) {
    const AVStream* stream = opened->streams[video.index];
    const AVCodecParameters& p = *stream->codecpar;
    media.videoCodec = avcodec_get_name(p.codec_id);
    media.width = p.width;
    media.height = p.height;
    media.pixelFormat = av_get_pix_fmt_name(static_cast<AVPixelFormat>(p.format));
    media.colorSpace = av_color_space_name(p.color_space);
    media.colorRange = av_color_range_name(p.color_range);
    // Streams without a known duration keep videoSeconds at 0; otherwise ticks times the time
    // base, e.g. 131250 ticks at 1/90000 give about 1.458 s.
    if (stream->duration != AV_NOPTS_VALUE) {
      media.videoSeconds = static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    }
  }
  if (audio.index >= 0) {
    const AVCodecParameters& p = *opened->streams[audio.index]->codecpar;
    media.audioCodec = avcodec_get_name(p.codec_id);
    media.audioChannels = p.ch_layout.nb_channels;
    media.audioRate = p.sample_rate;
  }
  Packet packet(av_packet_alloc());
  Frame frame(av_frame_alloc());
  // Sends one packet, or null to flush, then takes every frame the decoder has ready, reusing one
  // AVFrame that is unreferenced after each.
  const auto drain = [&](Decoder& decoder, const AVPacket* sent) {
    if (decoder.index < 0) return;
    avcodec_send_packet(decoder.context.get(), sent);
    while (avcodec_receive_frame(decoder.context.get(), frame.get()) >= 0) {
      if (decoder.context->codec_type == AVMEDIA_TYPE_VIDEO) {
        KeepPicture(*frame, media);
      } else {
        KeepSound(*frame, media);
      }
      av_frame_unref(frame.get());
    }
  };
  while (av_read_frame(opened, packet.get()) >= 0) {
    if (packet->stream_index == video.index) drain(video, packet.get());
    if (packet->stream_index == audio.index) drain(audio, packet.get());
    av_packet_unref(packet.get());
  }
  // A null packet flushes each decoder, so frames it still holds after the last packet are kept
  // too.
  drain(video, nullptr);
  drain(audio, nullptr);
  return media;
}

}  // namespace roseheart::exporter::test
