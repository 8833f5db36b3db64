#pragma once

#include <vector>

#include "platform/backend/backend.h"
#include "platform/gfx/damage.h"
#include "platform/gfx/painter.h"

namespace rh::gui {

// What the last repaints of a surface touched: tests and benchmarks assert on it.
struct RepaintRecord {
  std::vector<gfx::Rect> lastRects;  // the area of the last repaint, window coordinates
  long long lastPixels = 0;
  long long totalPixels = 0;
  int repaints = 0;
};

// A native top-level window whose pixels the subclass paints on demand. Changes damage parts
// of it; a repaint paints only the damaged area that lies on the screen, band by band through
// one small buffer, and presents only that. Nothing keeps the whole window's pixels: the
// display keeps what it was shown, and asks (Expose) for what it lost. Damage outside the
// screen waits until the window moves that part onto it.
class Surface {
 public:
  Surface(backend::Backend& backend, const backend::WindowSpec& wanted);
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  backend::NativeId Native() const { return native_; }
  gfx::Rect ScreenRect() const { return screenRect_; }
  gfx::Size GetSize() const { return screenRect_.GetSize(); }
  bool Shown() const { return shown_; }

  // Places the surface on the screen. A move alone repaints nothing but what comes onto the
  // screen still damaged; a new size damages all.
  void MoveTo(gfx::Rect screenRect);
  // Showing maps the native window and damages all of it; the next repaint presents it.
  void Show(bool shown);
  // Destroys the native window at once; the object may live on until no handler uses it.
  void Close();

  void Damage(gfx::Rect rect);
  void DamageAll() { Damage({0, 0, screenRect_.width, screenRect_.height}); }
  const gfx::DamageSet& PendingDamage() const { return damage_; }
  // Paints and presents the damaged area of a shown surface that lies on the screen; a hidden
  // one keeps its damage, and so does the part off the screen.
  void Repaint();
  const RepaintRecord& Record() const { return record_; }

  // Input that the backend routed to this surface.
  virtual void HandleInput(const backend::InputEvent& event) = 0;
  // Input for another surface of the program while this one is modal.
  virtual void HandleForeignInput(const backend::InputEvent& /*event*/) {}

 protected:
  // Paints `area` (window coordinates); the painter's clip is already set to it.
  virtual void Paint(gfx::Painter& painter, gfx::Rect area) = 0;
  backend::Backend& Backend() { return backend_; }

 private:
  backend::Backend& backend_;
  backend::NativeId native_ = 0;
  gfx::Rect screenRect_;
  // The part of the surface on the screen, in its own coordinates.
  gfx::Rect OnScreenArea();
  // Paints `area` band by band and presents each band.
  void PaintAndPresent(gfx::Rect area);

  bool shown_ = false;
  gfx::DamageSet damage_;
  RepaintRecord record_;
};

}  // namespace rh::gui
