#pragma once

#include <string>

namespace rh::sys {

// The folder that holds the program file, without a trailing separator. A program in the root
// folder gives the empty text, so run directory + "\Default" still names "/Default".
std::string RunDirectory();

// Makes RunDirectory() answer `folder` from now on, in place of the program file's folder. Tests
// and tools use it to make a program read its files from another folder. A trailing
// separator is dropped; an empty `folder` stands for the root folder.
void OverrideRunDirectory(std::string folder);

}  // namespace rh::sys
