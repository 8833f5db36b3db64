#pragma once

#include <string>
#include <vector>

#include "platform/sys/result.h"

namespace roseheart::import {

struct ImportOptions {
  bool replace = false;  // put a placeholder where GBK has no character, instead of stopping
  bool force = false;    // replace a destination folder that is not empty
};

// Makes the content folder `destination` from the files in `source`, which carry the content
// folder's own names (any letter case): the texts decoded and written as GBK with CR LF, the
// pictures made ready for the show, the music copied. Everything is made in a new folder beside
// `destination`, which then takes its place whole, so a failure leaves `destination` as it was.
// One line per file says what was done; an Error says why nothing was.
rh::sys::Result<std::vector<std::string>> ImportFolder(const std::string& source,
                                                       const std::string& destination,
                                                       const ImportOptions& options);

}  // namespace roseheart::import
