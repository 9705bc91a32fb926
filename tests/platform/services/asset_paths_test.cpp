#include "platform/services/asset_paths.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// An install laid out as prefix/bin/quillmont and prefix/share/quillmont/assets, in a fresh
// folder per test: `folders` are made under the prefix, `files` are made empty.
struct GameFolderCase {
  const char* name;
  std::vector<const char*> folders;
  std::vector<const char*> files;
  const char* expected;  // relative to the prefix
};

class GameFolderTest : public ::testing::TestWithParam<GameFolderCase> {
 protected:
  GameFolderTest() {
    std::filesystem::create_directories(prefix / "bin");
    for (const char* folder : GetParam().folders)
      std::filesystem::create_directories(prefix / folder);
    for (const char* file : GetParam().files) std::ofstream(prefix / file).put('\n');
  }
  ~GameFolderTest() override { std::filesystem::remove_all(prefix); }

  std::filesystem::path prefix =
      std::filesystem::temp_directory_path() /
      ("quillmont-assets-" + std::to_string(::getpid()) + "-" + GetParam().name);
};

TEST_P(GameFolderTest, FindsTheFolderThatHoldsTheAssets) {
  const std::filesystem::path found = findGameFolder(prefix / "bin", "../share/quillmont");
  EXPECT_EQ(found, prefix / GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GameFolderTest,
    ::testing::Values(
        // The build tree: assets beside the program.
        GameFolderCase{"BuildTree", {"bin/assets"}, {}, "bin"},
        // An install: nothing beside the program, the assets in the data folder.
        GameFolderCase{"Installed", {"share/quillmont/assets"}, {}, "share/quillmont"},
        // A build tree inside an install's prefix still uses its own assets.
        GameFolderCase{"BesideWins", {"bin/assets", "share/quillmont/assets"}, {}, "bin"},
        // Only a folder named "assets" counts, beside the program or in the data folder.
        GameFolderCase{"EmptyDataFolder", {"share/quillmont"}, {}, "bin"},
        GameFolderCase{"FileBeside", {"share/quillmont/assets"}, {"bin/assets"}, "share/quillmont"},
        GameFolderCase{"FileInData", {"share/quillmont"}, {"share/quillmont/assets"}, "bin"},
        // Nowhere: the program's own folder, so failed loads name the build-tree paths.
        GameFolderCase{"Nowhere", {}, {}, "bin"}),
    [](const ::testing::TestParamInfo<GameFolderCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qm
