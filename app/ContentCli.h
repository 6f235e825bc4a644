#pragma once
#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "content/data/ContentLoader.h"

namespace grimward {

struct ValidateCommand {
  bool parsed() const { return ran; }
  bool ran = false;
  int result = 0;
};

// Adds `validate-assets [DIR]`: loads a content folder (default: the shipped assets),
// prints every error and warning, and exits 0 when there is no error, 1 otherwise.
std::shared_ptr<ValidateCommand> AddValidateCommand(CLI::App& app);

// The program's content: the folder given with --content, else the shipped assets. On an
// error in the data, prints every problem to stderr and returns null (the program must not
// start); warnings are printed and the content is used.
std::shared_ptr<const ContentSet> LoadProgramContent(const std::string& dir);

}  // namespace grimward
