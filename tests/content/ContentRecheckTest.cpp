// A folder checked again with one file replaced reports for that file, and for the checks
// across files, exactly what a full load of that folder reports, whatever was checked before,
// and leaves the folder as it was for the next check.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/data/ContentRecheck.h"

namespace {
using namespace content_test;
using grimward::ContentFiles;

std::string ProblemsOf(const grimward::ContentReport& report, const std::string& file) {
  std::string out;
  for (const auto& p : report.problems)
    if (p.file == file) out += (p.error() ? "error: " : "warning: ") + p.Text() + "\n";
  return out;
}

struct Step {
  const char* what;
  std::string file;
  std::string pointer;  // empty: the file as text below, or left out
  std::string value;
  bool leftOut = false;
  bool clean = false;  // the step leaves the file as given
};

TEST(ContentRecheck, OneFileReportsWhatAFullLoadReportsForItAndTheFolderComesBack) {
  // Each edit breaks a rule whose check reads an earlier file, or is the file's own.
  const std::vector<Step> steps = {
      {"an enemy's health broken", "enemies.json", "/enemies/EnemyScorpling/healthDefault", "0"},
      {"an eye names an unknown beam", "eyes.json", "/beam/template", "\"no_such\""},
      {"templates not JSON", "templates.json", "", "{\"schema\": "},
      {"the scene's own text", "scene.json", "", "", false, true},
      {"audio left out", "audio.json", "", "", true},
      {"a map's enemy count below zero", "maps.json", "/maps/0/turns/0/groups/0/count", "-1"},
      {"pools not JSON", "pools.json", "", "["},
      // Checked across files: the hero rig's curves name parts this model lacks.
      {"the hero in another model", "heroes.json", "/heroes/0/model", "\"model_guide\""},
      {"the enemies untouched again", "enemies.json", "", "", false, true},
  };
  grimward::ContentRecheck folder(Files());
  ASSERT_TRUE(folder.whole().ok()) << Listing(folder.whole());
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ContentFiles files = Files();
    if (s.leftOut)
      files.erase(s.file);
    else if (!s.pointer.empty())
      Apply(files, {s.file, s.pointer, s.value});
    else if (!s.value.empty())
      files[s.file] = s.value;
    const std::string* bytes = s.leftOut ? nullptr : &files.at(s.file);
    const grimward::ContentReport alone = folder.Check(s.file, bytes);
    const grimward::ContentLoad full = grimward::LoadContent(files);
    EXPECT_EQ(ProblemsOf(alone, s.file), ProblemsOf(full.report, s.file));
    EXPECT_EQ(ProblemsOf(alone, "animations.json"), ProblemsOf(full.report, "animations.json"));
    EXPECT_EQ(alone.ok(), s.clean) << Listing(alone);
  }
  // Put back after every check: the folder itself still checks clean, file by file.
  for (const auto& name : grimward::ContentFileNames())
    EXPECT_TRUE(folder.Check(name, &Files().at(name)).ok()) << name;
}

TEST(ContentRecheck, ANameOutsideTheDataFilesIsAnError) {
  grimward::ContentRecheck folder(Files());
  const std::string text = "{}";
  const auto report = folder.Check("app_settings.json", &text);
  EXPECT_FALSE(report.ok());
  EXPECT_TRUE(report.Mentions("app_settings.json:/: not a data file")) << Listing(report);
}

}  // namespace
