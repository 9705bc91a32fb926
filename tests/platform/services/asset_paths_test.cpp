#include "platform/services/asset_paths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace qm {
namespace {

// SDL finds the executable's folder its own way; both must agree, and neither may depend on the
// working directory (CTest runs us from a different folder).
TEST(AssetPathsTest, ResolvesAgainstTheExecutablesFolderNotTheWorkingDirectory) {
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  ASSERT_NE(base, nullptr) << SDL_GetError();
  const std::filesystem::path sdlDir = std::filesystem::path(base.get()).parent_path();

  EXPECT_EQ(executableDir(), sdlDir);
  EXPECT_EQ(assetPath("assets/audio/zombie.mp3"), sdlDir / "assets" / "audio" / "zombie.mp3");
  EXPECT_TRUE(assetPath("assets").is_absolute());
}

}  // namespace
}  // namespace qm
