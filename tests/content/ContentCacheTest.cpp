// Loads through a cache read each file again only when its bytes changed: whatever the order
// of edits, a cached load reports and hands out exactly what a fresh load does.

#include <gtest/gtest.h>

#include "ContentFixture.h"

namespace {
using namespace content_test;
using grimward::ContentFiles;

// Takes one cache through a series of content folders and loads each folder a second time without
// it, as the measure of what is right. Both loads must agree on the report, on whether there is
// content at all and on samples of that content. The steps run in order and share the cache, so
// each one meets whatever the earlier ones left in it.
struct Step {
  const char* what;
  ContentFiles files;
};

ContentFiles With(std::initializer_list<Edit> edits) {
  ContentFiles files = Files();
  for (const auto& e : edits) Apply(files, e);
  return files;
}

TEST(ContentCache, EveryLoadMatchesAFreshLoadWhateverChangedBefore) {
  ContentFiles notJson = Files();
  notJson["templates.json"] = "{\"schema\": ";
  ContentFiles noAudio = Files();
  noAudio.erase("audio.json");
  const ContentFiles tougher =
      With({{"enemies.json", "/enemies/EnemyScorpling/healthDefault", "777"}});
  const ContentFiles broken =
      With({{"enemies.json", "/enemies/EnemyScorpling/healthDefault", "0"}});
  // Broken folders stand between valid ones, and 777 returns after 0, so an entry kept from the
  // wrong version would show in the report or in the health.
  const std::vector<Step> steps = {
      {"whole", Files()},
      {"templates not JSON", notJson},
      {"whole again", Files()},
      {"an enemy edited", tougher},
      {"the same enemy broken", broken},
      {"the edit undone to the one before", tougher},
      {"audio left out", noAudio},
      {"whole at the end", Files()},
  };
  grimward::ContentCache cache;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const auto fresh = grimward::LoadContent(step.files);
    const auto cached = grimward::LoadContent(step.files, &cache);
    EXPECT_EQ(cached.report.Text(), fresh.report.Text());
    ASSERT_EQ(cached.content != nullptr, fresh.content != nullptr);
    // The assertion above has shown that both loads have content or neither has, so testing one is
    // enough.
    if (!fresh.content) continue;
    const auto* a = cached.content->Enemy(TypeEnemy::EnemyScorpling);
    const auto* b = fresh.content->Enemy(TypeEnemy::EnemyScorpling);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->healthDefault, b->healthDefault);
    EXPECT_EQ(cached.content->templates.size(), fresh.content->templates.size());
    EXPECT_EQ(cached.content->audio.clips.size(), fresh.content->audio.clips.size());
  }
  // Each file keeps only its newest versions.
  for (const auto& [name, versions] : cache.entries)
    EXPECT_LE(versions.size(), grimward::ContentCache::kVersionsPerFile) << name;
}

}  // namespace
