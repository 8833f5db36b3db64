/*
 * Lays the show's music plays out as one run of stereo chunks for the audio track, with written_
 * counting the samples already handed over. WriteUntil holds back the last kFade so that Finish
 * can still fade it. A play that starts before written_ is moved to written_, so samples that are
 * already written are never written again.
 */
#include "tools/export/soundtrack.h"

#include <algorithm>

namespace roseheart::exporter {

namespace {

std::int64_t SampleAt(rh::sys::Millis at) {
  return at * AudioTrack::kSampleRate / 1000;
}

}  // namespace

void Soundtrack::Play(rh::sys::Millis at, std::unique_ptr<MusicSource> music) {
  plays_.push_back({std::max(SampleAt(at), written_), std::move(music)});
}

bool Soundtrack::WriteUntil(rh::sys::Millis until) {
  const std::int64_t to = SampleAt(until - kFade);
  return WriteSamples(to, to, to);
}

bool Soundtrack::Finish(rh::sys::Millis end) {
  const std::int64_t to = SampleAt(end);
  // When less than kFade is left unwritten, the fade starts at written_ and is shorter.
  const std::int64_t fadeFrom = std::max(written_, to - SampleAt(kFade));
  return WriteSamples(to, fadeFrom, to) && track_.Finish();
}

bool Soundtrack::WriteSamples(std::int64_t to, std::int64_t fadeFrom, std::int64_t fadeTo) {
  constexpr std::int64_t kChunk = 4800;
  constexpr int kChannels = AudioTrack::kChannels;
  while (written_ < to) {
    // The play that sounds now is the last one started; the chunk ends where the next starts.
    while (plays_.size() > 1 && plays_[1].from <= written_) plays_.erase(plays_.begin());
    std::int64_t end = std::min(to, written_ + kChunk);
    // Before the first play starts, the chunk ends where that play begins, so silence and music
    // never share a chunk.
    if (!plays_.empty() && plays_.front().from > written_) end = std::min(end, plays_.front().from);
    if (plays_.size() > 1) end = std::min(end, plays_[1].from);
    const auto count = static_cast<std::size_t>(end - written_);
    chunk_.assign(count * kChannels, 0.0f);
    const bool sounding =
        !plays_.empty() && plays_.front().from <= written_ && plays_.front().music;
    // Read leaves the zeros in place once the music has ended, so an ended play gives silence
    // until the next one.
    if (sounding) plays_.front().music->Read(chunk_);
    for (std::size_t i = 0; i < count; ++i) {
      const std::int64_t sample = written_ + static_cast<std::int64_t>(i);
      if (sample < fadeFrom) continue;
      // Gain falls linearly from 1 at fadeFrom to 0 at fadeTo. WriteUntil passes fadeFrom equal to
      // to, so its samples all skip this step and the divisor is never zero there.
      const float gain =
          static_cast<float>(fadeTo - sample) / static_cast<float>(fadeTo - fadeFrom);
      for (int c = 0; c < kChannels; ++c) chunk_[i * kChannels + c] *= gain;
    }
    if (!track_.Add(chunk_)) return false;
    written_ = end;
  }
  return true;
}

}  // namespace roseheart::exporter
