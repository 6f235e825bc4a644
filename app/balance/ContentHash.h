#pragma once
// The SHA-1 that names a content folder in the balance report: of the lines
// "SHA1  PATH\n" of its files (paths relative to the folder, in byte order), as
//   (cd DIR && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs sha1sum) | sha1sum
// prints it. Empty when the folder cannot be read.

#include <string>

namespace grimward::balance {

std::string ContentSha1(const std::string& dir);

}  // namespace grimward::balance
