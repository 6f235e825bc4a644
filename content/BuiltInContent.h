#pragma once
// The shipped data files compiled into the program, for a scene built without a content
// folder (tests, benchmarks). The program itself reads its folder (the shipped one or
// --content DIR), so a designer's edit needs no rebuild.

#include <memory>

#include "content/data/ContentData.h"
#include "content/data/ContentLoader.h"

namespace grimward {

// The data files of assets/ as they were when this program was built.
const ContentFiles& BuiltInContentFiles();

// Those files through the one loader, loaded once. Aborts with the loader's report when they
// do not load: the build's own data is broken.
std::shared_ptr<const ContentSet> BuiltInContent();

}  // namespace grimward
