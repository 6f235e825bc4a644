/*
 * Both entry points load a folder through LoadContentDir, taking the shipped assets when the path
 * is empty; the subcommand reports on stdout and stores an exit status, while program start
 * reports on stderr.
 */
#include "app/ContentCli.h"

#include <cstdio>

namespace grimward {

namespace {

void Print(std::FILE* out, const ContentReport& report) { std::fputs(report.Text().c_str(), out); }

}  // namespace

std::shared_ptr<ValidateCommand> AddValidateCommand(CLI::App& app) {
  auto state = std::make_shared<ValidateCommand>();
  // CLI11 writes the option and runs the callback while parsing, after this function has returned,
  // so the lambda's copy of the pointer keeps the string alive.
  auto dir = std::make_shared<std::string>();
  auto* cmd = app.add_subcommand(
      "validate-assets",
      "Check a content folder (default: the shipped assets); exit 1 on any error");
  cmd->add_option("DIR", *dir, "Content folder");
  cmd->callback([state, dir] {
    state->ran = true;
    std::string folder = dir->empty() ? ShippedAssetsDir() : *dir;
    ContentLoad load = LoadContentDir(folder);
    Print(stdout, load.report);
    std::printf("%s: %d errors, %d warnings\n", folder.c_str(), load.report.errors(),
                load.report.warnings());
    state->result = load.report.ok() ? 0 : 1;
  });
  return state;
}

std::shared_ptr<const ContentSet> LoadProgramContent(const std::string& dir) {
  std::string folder = dir.empty() ? ShippedAssetsDir() : dir;
  ContentLoad load = LoadContentDir(folder);
  Print(stderr, load.report);
  if (!load.report.ok())
    std::fprintf(stderr, "grimward: %d errors in the content at %s; not starting\n",
                 load.report.errors(), folder.c_str());
  // The error branch above only prints, so the null that stops the program has to come from
  // LoadContentDir.
  return load.content;
}

}  // namespace grimward
