/*
 * Keeps the installed observer in one plain global pointer; nullptr means none.
 */
#include "platform/gui/observer.h"

namespace rh::gui {
namespace {

Observer* gObserver = nullptr;

}  // namespace

void SetObserver(Observer* observer) {
  gObserver = observer;
}

Observer* CurrentObserver() {
  return gObserver;
}

}  // namespace rh::gui
