#pragma once

namespace roseheart {

// Handler of a rose's click (the template rose and every copy): shows the message line that
// carries the rose's number, or the closing wish for a number beyond the last line.
void OnRoseClick();

}  // namespace roseheart
