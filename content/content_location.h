#pragma once

#include <optional>
#include <string>

namespace roseheart {

// Where a program finds the content folder it shows, and whether it is there.
struct ContentLocation {
  std::string folder;  // a Linux path, with '/'
  bool exists = false;
};

// The content folder of a program started as `argv0`: `argument` when one is given; otherwise
// the folder Default, in any letter case, beside the program: first in the folder of the path it
// was started by (a link to the program counts as the program), and when that has none, in the
// folder of the program file itself. When neither has one, the latter is named.
ContentLocation LocateContent(const std::string& argv0, const std::optional<std::string>& argument);

// Makes the show read its content folder, ContentPath("\\Default"), from `folder` instead, for the
// rest of the run. An empty `folder` goes back to the Default folder beside the program.
void ShowContentFrom(const std::string& folder);

// LocateContent for the program named `program`, which writes one line on stderr when the folder
// does not exist, naming it and how to give one. The show and the preview then play with the
// defaults; the check stops.
ContentLocation FindContent(const std::string& program, const char* argv0,
                            const std::optional<std::string>& argument);

}  // namespace roseheart
