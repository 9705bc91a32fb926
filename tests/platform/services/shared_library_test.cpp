/*
 * Checks SharedLibrary against the real SDL2_mixer, which must be installed for the first test to
 * pass, and against a library name that cannot be loaded.
 */
#include "platform/services/shared_library.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using MixInit = int (*)(int);

TEST(SharedLibrary, BindsWhatTheLibraryHasAndSaysWhatItLacks) {
  SharedLibrary mixer("libSDL2_mixer-2.0.so.0");
  MixInit init = nullptr;
  mixer.bind(init, "Mix_Init");
  EXPECT_TRUE(mixer.ok()) << mixer.error();
  EXPECT_NE(init, nullptr);

  // Starting from a non-null value shows that a failed bind writes null over the pointer instead
  // of leaving it alone.
  MixInit missing = reinterpret_cast<MixInit>(1);
  mixer.bind(missing, "Mix_NoSuchFunction");
  EXPECT_EQ(missing, nullptr);
  EXPECT_FALSE(mixer.ok());
  EXPECT_NE(mixer.error().find("Mix_NoSuchFunction"), std::string::npos) << mixer.error();
}

TEST(SharedLibrary, AMissingLibraryBindsNothing) {
  SharedLibrary none("libquillmont-no-such-library.so.9");
  EXPECT_FALSE(none.ok());
  EXPECT_FALSE(none.error().empty());
  MixInit init = reinterpret_cast<MixInit>(1);
  none.bind(init, "Mix_Init");
  EXPECT_EQ(init, nullptr);
}

}  // namespace
}  // namespace qm
