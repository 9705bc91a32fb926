#include "platform/services/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace qm {

namespace {

using namespace std::chrono_literals;

// Writes a mono 8-bit WAV of silence. Ten seconds at 8 kHz: no test runs long enough to hear a
// played-once track end on the dummy device, which mixes in real time.
void writeWav(const std::filesystem::path& path) {
  constexpr std::uint32_t rate = 8000;
  constexpr std::uint32_t samples = rate * 10;
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  out << "RIFF";
  u32(36 + samples);
  out << "WAVEfmt ";
  u32(16);
  u16(1);     // PCM
  u16(1);     // mono
  u32(rate);  // samples per second
  u32(rate);  // bytes per second
  u16(1);     // block align
  u16(8);     // bits per sample
  out << "data";
  u32(samples);
  out << std::string(samples, '\x80');
}

// How many lines of `text` mention `word`.
int linesWith(const std::string& text, const std::string& word) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (text.substr(start, end - start).find(word) != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

// A fresh folder with "audio/beep.wav" for every test, and SDL's dummy audio driver, which
// always opens and mixes in real time without making a sound: tests never reach a real device.
struct AudioTest : ::testing::Test {
  AudioTest() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::create_directories(root / "audio");
    writeWav(root / "audio" / "beep.wav");
  }
  ~AudioTest() override { std::filesystem::remove_all(root); }

  static std::string folderName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');  // parameterised tests have a slash
    return "quillmont-audio-" + std::to_string(::getpid()) + "-" + name;
  }

  std::filesystem::path root = std::filesystem::temp_directory_path() / folderName();
  ManualClock clock;
  EventLoop loop{clock};
  AudioService audio{root, loop};
};

TEST_F(AudioTest, WithoutADeviceEverythingIsQuietAndCallbacksStillCome) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::internal::CaptureStderr();
  const bool opened = audio.open();
  const std::string log = ::testing::internal::GetCapturedStderr();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);

  EXPECT_FALSE(opened);
  EXPECT_FALSE(audio.isOpen());
  EXPECT_EQ(linesWith(log, "quillmont"), 1) << log;

  int preloaded = 0;
  audio.preload({"beep.wav"}, [&] { ++preloaded; });
  loop.pump(clock, 1s);
  EXPECT_EQ(preloaded, 1);
  EXPECT_FALSE(audio.isCached("beep.wav"));
  EXPECT_FALSE(audio.play("beep.wav", 1.0));

  audio.loopMusic("beep.wav", 0.3);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  MusicPlayer player(audio);
  int started = 0;
  player.playOnce("audio/beep.wav", 1.0, [&] { ++started; });
  loop.drainMicrotasks();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(player.holdsStream());
}

TEST_F(AudioTest, PreloadLoadsOneEffectPerStepThenReports) {
  ASSERT_TRUE(audio.open());
  int done = 0;
  ::testing::internal::CaptureStderr();
  audio.preload({"beep.wav", "missing.mp3"}, [&] { ++done; });
  EXPECT_FALSE(audio.isCached("beep.wav")) << "nothing is loaded before the first frame";
  loop.pump(clock, AudioService::kPreloadStep);
  EXPECT_TRUE(audio.isCached("beep.wav"));
  EXPECT_EQ(done, 0);
  loop.pump(clock, AudioService::kPreloadStep);
  EXPECT_EQ(done, 1);
  loop.pump(clock, 1s);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(audio.isCached("missing.mp3"));
  EXPECT_EQ(linesWith(::testing::internal::GetCapturedStderr(), "missing.mp3"), 1);

  // An empty list still reports, and a preload can follow another.
  audio.preload({}, [&] { ++done; });
  loop.pump(clock, 1s);
  EXPECT_EQ(done, 2);
}

TEST_F(AudioTest, PlayLoadsOnDemandAndAMissingFileLogsOnceAndPlaysNothing) {
  ASSERT_TRUE(audio.open());
  EXPECT_TRUE(audio.play("beep.wav", 0.5));
  EXPECT_TRUE(audio.isCached("beep.wav"));
  EXPECT_TRUE(audio.play("beep.wav", 0.0));

  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(audio.play("missing.mp3", 0.2));
  EXPECT_EQ(linesWith(::testing::internal::GetCapturedStderr(), "missing.mp3"), 1);
}

// A preload that failed is tried again on the first play (the file may have been slow to
// appear); a play that failed gives the name up, so a missing footstep costs nothing per step.
struct RetryCase {
  bool preloadFirst;
  bool playsOnceFileAppears;
};

void PrintTo(const RetryCase& c, std::ostream* out) {
  *out << (c.preloadFirst ? "preload failed first" : "play failed first");
}

class AudioRetryTest : public AudioTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(AudioRetryTest, FailedLoadIsRetriedOnlyAfterAPreload) {
  ASSERT_TRUE(audio.open());
  ::testing::internal::CaptureStderr();
  if (GetParam().preloadFirst) {
    audio.preload({"late.wav"}, [] {});
    loop.pump(clock, 1s);
  } else {
    EXPECT_FALSE(audio.play("late.wav", 1.0));
  }
  ::testing::internal::GetCapturedStderr();
  writeWav(root / "audio" / "late.wav");
  EXPECT_EQ(audio.play("late.wav", 1.0), GetParam().playsOnceFileAppears);
}

INSTANTIATE_TEST_SUITE_P(Both, AudioRetryTest,
                         ::testing::Values(RetryCase{true, true}, RetryCase{false, false}),
                         [](const auto& info) {
                           return info.param.preloadFirst ? "AfterPreload" : "AfterPlay";
                         });

// The volumes of the mixing channels that are playing, in channel order.
std::vector<int> playingVolumes() {
  std::vector<int> volumes;
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
  }
  return volumes;
}

TEST_F(AudioTest, TheEffectsLevelScalesEveryEffectAndTheSampleTakesItsOwnLevel) {
  ASSERT_TRUE(audio.open());
  audio.setEffectsLevel(0.5);
  EXPECT_TRUE(audio.play("beep.wav", 0.5));
  EXPECT_EQ(playingVolumes(), std::vector<int>{32}) << "0.5 × 0.5 of 128";
  // The options' sample is heard at its slider's level, whatever the effects level still is.
  EXPECT_TRUE(audio.playAtLevel("beep.wav", 1.0, 0.3));
  EXPECT_EQ(playingVolumes(), (std::vector<int>{32, 38}));
  audio.setEffectsLevel(0);
  audio.play("beep.wav", 1.0);
  EXPECT_EQ(playingVolumes(), (std::vector<int>{32, 38, 0}));
  EXPECT_EQ(audio.effectsLevel(), 0);
}

// ---- Music.

constexpr int kBackgroundVolume = 38;  // 0.3 of SDL_mixer's 128

TEST_F(AudioTest, BackgroundMusicPausesWhileTheWindowIsAwayAndResumes) {
  ASSERT_TRUE(audio.open());
  audio.loopMusic("beep.wav", 0.3);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), kBackgroundVolume);

  audio.setApplicationActive(false);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 1);

  audio.setApplicationActive(true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 0);

  audio.stopMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioTest, MusicAskedForWhileTheWindowIsAwayStartsWhenItComesBack) {
  ASSERT_TRUE(audio.open());
  audio.setApplicationActive(false);
  audio.loopMusic("beep.wav", 0.3);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.setApplicationActive(true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
}

TEST_F(AudioTest, MissingBackgroundMusicLogsOnceAndStaysQuiet) {
  ASSERT_TRUE(audio.open());
  ::testing::internal::CaptureStderr();
  audio.loopMusic("traversing.mp3", 0.3);
  audio.loopMusic("traversing.mp3", 0.3);
  EXPECT_EQ(linesWith(::testing::internal::GetCapturedStderr(), "traversing.mp3"), 1);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// The player takes the stream from the background channel; stopping it or destroying it gives
// the stream back, and the background track starts again at its volume.
enum class Release { stop, destroy };

void PrintTo(Release release, std::ostream* out) {
  *out << (release == Release::stop ? "stop()" : "destructor");
}

class MusicHandOverTest : public AudioTest, public ::testing::WithParamInterface<Release> {};

TEST_P(MusicHandOverTest, PlayerBorrowsTheStreamAndGivesItBack) {
  ASSERT_TRUE(audio.open());
  audio.loopMusic("beep.wav", 0.3);
  auto player = std::make_unique<MusicPlayer>(audio);
  int started = 0;
  player->playOnce("audio/beep.wav", 1.0, [&] { ++started; });
  EXPECT_EQ(started, 0) << "onStarted comes as a microtask";
  loop.drainMicrotasks();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(player->holdsStream());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

  // Background wishes wait while the player holds the stream.
  audio.setApplicationActive(false);
  audio.setApplicationActive(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  EXPECT_TRUE(player->holdsStream());

  if (GetParam() == Release::stop) {
    player->stop();
    EXPECT_FALSE(player->holdsStream());
  } else {
    player.reset();
  }
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), kBackgroundVolume);
}

INSTANTIATE_TEST_SUITE_P(Both, MusicHandOverTest,
                         ::testing::Values(Release::stop, Release::destroy), [](const auto& info) {
                           return info.param == Release::stop ? "Stopped" : "Destroyed";
                         });

// The music level scales the background and a player alike, and a new level is heard at once: the
// options' slider changes the music while it moves.
TEST_F(AudioTest, TheMusicLevelScalesAllMusicAtOnce) {
  audio.setMusicLevel(0.5);  // as at start-up, before the device opens
  ASSERT_TRUE(audio.open());
  audio.loopMusic("beep.wav", 0.3);
  EXPECT_EQ(Mix_VolumeMusic(-1), 19) << "0.3 × 0.5 of 128";
  audio.setMusicLevel(1.0);
  EXPECT_EQ(Mix_VolumeMusic(-1), kBackgroundVolume);
  audio.setMusicLevel(0.0);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "turned down, not stopped";

  audio.setMusicLevel(0.7);
  MusicPlayer player(audio);
  player.playOnce("audio/beep.wav", 1.0, [] {});
  EXPECT_EQ(Mix_VolumeMusic(-1), 90);
  audio.setMusicLevel(0.2);
  EXPECT_EQ(Mix_VolumeMusic(-1), 26) << "the player follows the level too";
  player.stop();
  EXPECT_EQ(Mix_VolumeMusic(-1), 8) << "and the background comes back at the level";
}

TEST_F(AudioTest, PlayerIsHeardEvenWhenItTakesOverAPausedBackground) {
  ASSERT_TRUE(audio.open());
  audio.loopMusic("beep.wav", 0.3);
  audio.setApplicationActive(false);
  MusicPlayer player(audio);
  player.playOnce("audio/beep.wav", 1.0, [] {});
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  player.stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "the background waits for the window";
}

TEST_F(AudioTest, StoppedMusicDoesNotComeBackAfterThePlayer) {
  ASSERT_TRUE(audio.open());
  audio.loopMusic("beep.wav", 0.3);
  MusicPlayer player(audio);
  player.playOnce("audio/beep.wav", 1.0, [] {});
  audio.stopMusic();
  EXPECT_TRUE(player.holdsStream()) << "stopping the background leaves the player alone";
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  player.stop();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, PlayerWithAMissingFileStillReportsAndLeavesTheBackgroundPlaying) {
  ASSERT_TRUE(audio.open());
  audio.loopMusic("beep.wav", 0.3);
  MusicPlayer player(audio);
  int started = 0;
  ::testing::internal::CaptureStderr();
  player.playOnce("audio/allegro.mp3", 1.0, [&] { ++started; });
  EXPECT_EQ(linesWith(::testing::internal::GetCapturedStderr(), "allegro.mp3"), 1);
  loop.drainMicrotasks();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(player.holdsStream());
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, PlayerStoppedOrGoneBeforeItsStartReportNeverReports) {
  ASSERT_TRUE(audio.open());
  int started = 0;
  MusicPlayer stopped(audio);
  stopped.playOnce("audio/beep.wav", 1.0, [&] { ++started; });
  stopped.stop();
  {
    MusicPlayer gone(audio);
    gone.playOnce("audio/beep.wav", 1.0, [&] { ++started; });
  }
  loop.drainMicrotasks();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace qm
