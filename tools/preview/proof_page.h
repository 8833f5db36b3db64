#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/sys/clock.h"
#include "tools/check/content_check.h"

namespace roseheart::preview {

// A picture of the screen, or of a part of it, on the proof sheet.
struct ProofPicture {
  std::string file;  // beside the page
  rh::sys::Millis at = 0;
};

// One rose clicked once the heart is complete, and what its click opened.
struct ProofBox {
  enum class Outcome {
    Opened,     // a message box, pictured
    NoBox,      // the click opened nothing
    ShowEnded,  // the show had ended before the click
  };

  std::string tag;
  std::optional<rh::gfx::Point> click;  // none when the rose stands wholly off the screen
  std::string clickedTag;               // the rose that took the click; empty when none did
  Outcome outcome = Outcome::ShowEnded;
  std::string title;  // UTF-8
  std::string text;   // UTF-8
  ProofPicture picture;
};

// Everything one proof sheet shows.
struct ProofSheet {
  std::string folder;
  rh::gfx::Size screen;
  // The check's findings, or why it could not read the folder.
  std::vector<check::Warning> warnings;
  std::string checkFailure;
  std::vector<ProofPicture> subtitle;
  ProofPicture heart;
  std::vector<ProofBox> boxes;
};

// The page itself, in HTML with UTF-8 texts, every text escaped.
std::string ProofPage(const ProofSheet& sheet);

}  // namespace roseheart::preview
