#pragma once

namespace roseheart {

// Handler of MainWindow's first activation: runs the whole opening sequence.
void OnMainWindowFirstActivated();

// The show's script, on the UI thread: the subtitle climbs out of the screen, the name is
// prepared, 30 roses are placed on the heart one by one, then the name appears, Esc may close
// the main window and the highlight starts.
void RunOpeningSequence();

}  // namespace roseheart
