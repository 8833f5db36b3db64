#pragma once

namespace roseheart {

// The worker's body: lap after lap, one rose after the other shows the focus picture as its
// normal image, until a stop is asked for at the start of a lap or within one.
void FlickerLoop();

// The opening sequence says where the heart stands. While it is being drawn, a resume asked for
// by a double-click only clears the stop: a worker must never see the rose list grow under it.
void HeartIsBeingDrawn();
// Once the heart is complete: starts the highlight, honouring whatever the double-clicks left in
// flickerStop, and from then on a resume starts its own worker.
void StartHighlightOnCompleteHeart();

// Ends the worker that flickerWorker names at once, without waiting for it.
void EndFlickerWorker();

// Handler of the background's double-click: pauses or resumes the highlight.
void OnBackgroundDoubleClick();

}  // namespace roseheart
