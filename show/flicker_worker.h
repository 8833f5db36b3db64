#pragma once

namespace roseheart {

// The worker's body: lap after lap, one rose after the other shows the focus picture as its
// normal image, until a stop is asked for at the start of a lap or within one.
void FlickerLoop();

// Starts a worker on FlickerLoop and names it in flickerWorker.
void StartFlickerWorker();

// Ends the worker that flickerWorker names at once, without waiting for it.
void EndFlickerWorker();

// Handler of the background's double-click: pauses or resumes the highlight.
void OnBackgroundDoubleClick();

}  // namespace roseheart
