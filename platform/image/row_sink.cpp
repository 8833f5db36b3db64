/*
 * Collects a decoder's rows according to the options. For chooses how: rows go either through a
 * RowScaler, or are copied into kept_, a bitmap of the picture's size or of its top-left crop. Put
 * counts rows in next_ and ignores any past wanted_. Take yields nothing until wanted_ rows have
 * arrived.
 */
#include "platform/image/row_sink.h"

#include <algorithm>
#include <utility>

namespace rh::image {

std::optional<RowSink> RowSink::For(gfx::Size picture, const DecodeOptions& options,
                                    gfx::Bitmap spare) {
  RowSink sink;
  sink.wanted_ = picture.height;
  gfx::Size kept = picture;
  using Fit = DecodeOptions::Fit;
  // A scale to the picture's own size falls through, so the rows are kept unchanged.
  if (options.fit == Fit::ScaledTo && options.size != picture) {
    sink.scaler_ = gfx::RowScaler::Create(picture, options.size);
    if (!sink.scaler_) return std::nullopt;
    return sink;
  }
  if (options.fit == Fit::CroppedTo) {
    kept = {std::min(picture.width, options.size.width),
            std::min(picture.height, options.size.height)};
    sink.wanted_ = kept.height;
  }
  sink.kept_ = spare.GetSize() == kept ? std::optional(std::move(spare))
                                       : gfx::Bitmap::CreateUnset(kept.width, kept.height);
  if (!sink.kept_) return std::nullopt;
  return sink;
}

void RowSink::Put(const gfx::Pixel* row) {
  if (next_ >= wanted_) return;
  if (scaler_) {
    scaler_->Add(row);
  } else {
    // Only kept_'s width is copied, so a crop drops the right-hand part of each row.
    std::copy_n(row, kept_->Width(), kept_->Row(next_));
  }
  ++next_;
}

void RowSink::PutAll(const gfx::Bitmap& picture) {
  for (int y = 0; y < picture.Height(); ++y) Put(picture.Row(y));
}

void RowSink::PutAll(gfx::Bitmap&& picture) {
  if (next_ == 0 && kept_ && kept_->GetSize() == picture.GetSize()) {
    kept_ = std::move(picture);
    next_ = wanted_;
    return;
  }
  PutAll(static_cast<const gfx::Bitmap&>(picture));
}

std::optional<gfx::Bitmap> RowSink::Take() {
  if (next_ < wanted_) return std::nullopt;
  if (scaler_) return scaler_->Take();
  return std::move(kept_);
}

}  // namespace rh::image
