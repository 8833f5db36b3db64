#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/observer.h"
#include "platform/sys/clock.h"

namespace roseheart::preview {

// The log of one preview: an entry for each thing the show does that a person would see or
// hear, in time order, with its virtual time `t` in milliseconds. Texts are given as UTF-8 and
// as GBK hexadecimal bytes.
class PreviewLog final : public rh::gui::Observer {
 public:
  // What the run time does once `clock` has halted is the preview stopping the show at its time
  // limit, not the show itself, and is left out. The clock must outlive the run.
  void FollowClock(rh::sys::Clock& clock) { clock_ = &clock; }

  void WindowShown(rh::sys::Millis at, const std::string& templateName) override;
  void WindowDestroyed(rh::sys::Millis at, const std::string& templateName) override;
  void ComponentShown(rh::sys::Millis at, const std::string& windowTemplateName,
                      const std::string& componentName, const std::string& gbkTag,
                      rh::gfx::Rect screenRect) override;
  void Clicked(rh::sys::Millis at, const std::string& windowTemplateName,
               const std::string& componentName, const std::string& gbkTag) override;
  void EscClosesSet(rh::sys::Millis at, const std::string& templateName) override;
  void MessageBoxShown(rh::sys::Millis at, const std::string& gbkTitle, const std::string& gbkText,
                       unsigned flags, rh::gfx::Rect screenRect) override;
  void MessageBoxClosed(rh::sys::Millis at) override;
  void PopupMenuOpened(rh::sys::Millis at, rh::gfx::Point topLeft,
                       const std::vector<std::string>& gbkCaptions) override;
  void RuntimeError(rh::sys::Millis at, int code, const std::string& gbkMessage) override;
  void MusicPlayed(rh::sys::Millis at, const std::string& path, int count) override;
  void ProgramExited(rh::sys::Millis at, int code, bool exitRoutinesRan) override;

  // Adds the last entry: the show exited, or the run stopped at `until` without an exit.
  void End(rh::sys::Millis until);

  // The whole log as a JSON array, one entry a line.
  std::string Document() const;

  // The entries so far, in the order of the calls.
  const std::vector<nlohmann::ordered_json>& Entries() const { return entries_; }

 private:
  void Keep(nlohmann::ordered_json entry);

  rh::sys::Clock* clock_ = nullptr;
  std::vector<nlohmann::ordered_json> entries_;
  std::optional<rh::sys::Millis> exitedAt_;
};

}  // namespace roseheart::preview
