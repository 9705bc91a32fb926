/*
 * Checks how the save and settings directories are derived from XDG_DATA_HOME, XDG_CONFIG_HOME and
 * HOME. The fixture records the three variables before a test, the test points them into its own
 * temporary directory, and the fixture restores them afterwards. The environment belongs to the
 * whole process, so without the restore one test's paths would leak into the next. Asking for the
 * save directory creates it, while asking where the settings live must leave the disk alone.
 */
#include "platform/core/documents_directory.h"

#include <gtest/gtest.h>

#include "storage_test_support.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Sets XDG_DATA_HOME, XDG_CONFIG_HOME and HOME for one test and puts the old values back
// afterwards.
class DocumentsDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // The value is copied because a later setenv may invalidate the pointer getenv returned.
      // nullopt keeps an unset variable apart from one set to an empty string, so TearDown can
      // restore either exactly.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  test::TempDir dir;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DocumentsDirectoryTest, XdgDataHomeIsUsedWithoutItsTrailingSlash) {
  set("XDG_DATA_HOME", (dir / "data").string() + "//");
  set("HOME", (dir / "home").string());
  auto documents = documentsDirectory();
  ASSERT_TRUE(documents);
  EXPECT_EQ(*documents, dir / "data/quillmont");
  EXPECT_TRUE(fs::is_directory(*documents));
  EXPECT_FALSE(fs::exists(dir / "home"));
}

TEST_F(DocumentsDirectoryTest, UnsetEmptyOrRelativeXdgDataHomeFallsBackToHome) {
  // From the second value on the directory already exists, so those rounds also show that an
  // existing one is accepted.
  for (const std::optional<std::string>& xdg :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative/data")}) {
    SCOPED_TRACE(xdg ? "\"" + *xdg + "\"" : "unset");
    set("XDG_DATA_HOME", xdg);
    set("HOME", (dir / "home").string() + "/");
    auto documents = documentsDirectory();
    ASSERT_TRUE(documents);
    EXPECT_EQ(*documents, dir / "home/.local/share/quillmont");
    EXPECT_TRUE(fs::is_directory(*documents));  // created with its parents
  }
}

TEST_F(DocumentsDirectoryTest, DirectoryThatCannotBeCreatedSaysWhy) {
  // A regular file stands where the data home should be, so no directory can be made below it,
  // whatever the user's permissions.
  test::writeFile(dir / "a-file", {});
  set("XDG_DATA_HOME", (dir / "a-file").string());
  std::string why;
  EXPECT_FALSE(documentsDirectory(&why));
  EXPECT_NE(why.find("cannot create the save directory " + (dir / "a-file/quillmont").string()),
            std::string::npos)
      << why;
  // Where it would be is still known.
  EXPECT_EQ(documentsDirectoryLocation(), dir / "a-file/quillmont");
}

// The settings follow the same rules under XDG_CONFIG_HOME and ~/.config, and are not created
// by looking: the settings writer makes the directory when it first writes.
TEST_F(DocumentsDirectoryTest, SettingsLiveUnderXdgConfigHomeElseDotConfig) {
  struct Case {
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {(dir / "config").string() + "/", dir / "config/quillmont"},
      {std::nullopt, dir / "home/.config/quillmont"},
      {"", dir / "home/.config/quillmont"},
      {"relative/config", dir / "home/.config/quillmont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? "\"" + *c.xdg + "\"" : "unset");
    set("XDG_CONFIG_HOME", c.xdg);
    set("XDG_DATA_HOME", (dir / "data").string());
    set("HOME", (dir / "home").string());
    // XDG_DATA_HOME names a different directory, so a lookup that mixed up the two variables would
    // give data/quillmont and fail here.
    EXPECT_EQ(configDirectoryLocation(), c.expected);
    EXPECT_FALSE(fs::exists(c.expected));
  }
}

}  // namespace
}  // namespace qm
