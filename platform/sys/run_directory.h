#pragma once

#include <string>

namespace rh::sys {

// The folder that holds the program file, without a trailing separator. A program in the root
// folder gives the empty text, so run directory + "\Default" still names "/Default".
std::string RunDirectory();

// Makes RunDirectory() answer `folder` from now on, in place of the program file's folder, for
// tests. A trailing separator is dropped; an empty `folder` stands for the root folder.
void OverrideRunDirectory(std::string folder);

// The folder of the path the program was started by, `argv0`, made absolute: the part before
// its last '/', or, when it has none, the first folder on PATH that holds an executable file of
// that name. A final symlink is not followed, so a link to the program stands for a program in
// the link's folder. Empty when the folder cannot be told.
std::string StartDirectory(const std::string& argv0);

}  // namespace rh::sys
