/*
 * Connects one encoder to one stream of the output file. Allocate finds the encoder by name, Open
 * opens it and adds the stream, and Send passes frames in and writes each packet that comes out.
 * Every failure leaves its message in failure_.
 */
#include "tools/export/encoded_stream.h"

namespace roseheart::exporter {

CodecContext EncodedStream::Allocate(const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  CodecContext context(codec != nullptr ? avcodec_alloc_context3(codec) : nullptr);
  // An unknown name and a failed allocation both end here with the same message.
  if (!context) failure_ = std::string("this FFmpeg has no encoder ") + name;
  return context;
}

bool EncodedStream::Open(CodecContext context, const char* what, AVDictionary** options) {
  context_ = std::move(context);
  // Containers that keep codec setup in their header need this flag, and it only works when set
  // before the encoder is opened.
  if (file_.Format()->oformat->flags & AVFMT_GLOBALHEADER) {
    context_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  }
  const int opened = avcodec_open2(context_.get(), context_->codec, options);
  if (opened < 0) {
    failure_ = std::string("cannot open the ") + what + " encoder: " + AvErrorText(opened);
    return false;
  }
  // The stream is added only after opening, so its parameters copy the settings the open encoder
  // settled on.
  stream_ = avformat_new_stream(file_.Format(), nullptr);
  if (stream_ == nullptr ||
      avcodec_parameters_from_context(stream_->codecpar, context_.get()) < 0) {
    failure_ = std::string("cannot add the ") + what + " stream";
    return false;
  }
  stream_->time_base = context_->time_base;
  return true;
}

bool EncodedStream::Send(const AVFrame* frame) {
  if (avcodec_send_frame(context_.get(), frame) < 0) {
    failure_ = "the encoder refused a frame";
    return false;
  }
  for (;;) {
    const int received = avcodec_receive_packet(context_.get(), packet_.get());
    // EAGAIN means the encoder wants more input; EOF means it is fully drained after a null frame.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
    if (received < 0) {
      failure_ = "the encoder failed: " + AvErrorText(received);
      return false;
    }
    const bool written = file_.WritePacket(packet_.get(), stream_, context_->time_base);
    // The packet is unreferenced after each write, so the single packet_ can take the next
    // receive.
    av_packet_unref(packet_.get());
    if (!written) return false;
  }
}

}  // namespace roseheart::exporter
