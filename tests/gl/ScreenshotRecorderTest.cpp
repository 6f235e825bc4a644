// The camera's screenshot recorder (developer builds) saves the frame the window draws next.
#include <filesystem>
#include <fstream>

#include "GlFixture.h"
#include "app/window/GameSeams.h"
#include "engine/ui/Widgets.h"
#include "game/camera/Cmh.h"

#if GRIMWARD_DEV_TOOLS

namespace {

using ScreenshotRecorder = GlTest;

// Width and height from a PNG's header, or 0 x 0 when the file is not one.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

TEST_P(ScreenshotRecorder, SnappingSavesTheNextDrawnFrameAsAPicture) {
  auto folder = std::filesystem::path(::testing::TempDir()) / "grimward-cmh";
  std::filesystem::remove_all(folder);
  grimward::ConnectScreenshotRecorder();
  engine::World w;
  auto& cmh = w.CreateEmpty("Rig").AddComponent<Cmh>();
  cmh.folder = folder.string();
  cmh.snap = true;
  for (int i = 0; i < 32; ++i) w.Step(1.0f / 64);  // half a second: one shot asked for
  Render(w, 320, 180);
  EXPECT_TRUE(grimward::SaveRequestedScreenshot(320, 180));
  auto shot = std::filesystem::path(Cmh::ShotName(folder.string(), w.time().frameCount()));
  EXPECT_EQ(PngSize(shot), (std::pair<int, int>{320, 180})) << shot;
  EXPECT_FALSE(grimward::SaveRequestedScreenshot(320, 180));  // one picture per request
  Cmh::capture = {};
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Contexts, ScreenshotRecorder, ::testing::Values(false), ContextName);

}  // namespace

#endif
