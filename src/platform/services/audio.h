#pragma once

#include <SDL_mixer.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/event_loop.h"
#include "platform/services/asset_paths.h"

namespace qm {

class MusicPlayer;

// Sound for the whole run, on SDL_mixer: a cache of one-shot sound effects, one background-music
// channel, and the stream that MusicPlayer borrows. Create one after the run loop, call open()
// once, and keep it until every MusicPlayer is gone. UI thread only.
//
// Failures never stop the game: if no audio device opens, the service is silent and every call
// is a no-op (callbacks still come); a file that cannot be loaded is logged once and plays nothing.
//
// SDL_mixer has a single music stream, shared like this: a MusicPlayer that plays takes the stream
// over and holds it until it is stopped or destroyed (even after its track has ended, so a scene
// keeps its silence). The background channel steps aside meanwhile: its track is halted but
// remembered, and it starts again from the top once the player lets go. A loopMusic() call made
// while a player holds the stream only changes what will play afterwards. Only the background
// channel pauses while the window is in the background; a player is part of the scene on screen.
class AudioService {
 public:
  // `assetsRoot` holds the "audio" folder; the game's is assetPath("assets").
  explicit AudioService(std::filesystem::path assetsRoot = assetPath("assets"),
                        EventLoop& loop = EventLoop::current());
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // Opens the audio device. Call once, before anything else. Returns false (and logs one line)
  // if there is no usable device; the service is then silent for the rest of the run.
  bool open();
  // True once open() succeeded.
  bool isOpen() const { return open_; }

  // ---- Sound effects: files in <assetsRoot>/audio/, named like "zombie.mp3".

  // Preloading loads one effect per step; a step of about one frame leaves the frames in between
  // free for drawing. (Chained microtasks would not: the loop drains them all in one turn.)
  static constexpr Duration kPreloadStep = std::chrono::milliseconds(16);

  // Loads the named effects into the cache, one per kPreloadStep so the first frames
  // are not held back, then calls onDone on the UI thread (also when some or all failed, and
  // when silent). A failed name is tried once more on its first play().
  void preload(std::vector<std::string> names, std::function<void()> onDone);
  // True if the effect is loaded and ready to play.
  bool isCached(const std::string& name) const;
  // Plays the effect once at `volume` (0 to 1) times the effects level, loading it first if
  // needed. Returns whether a sound started: false when silent, when the file cannot be loaded,
  // or when every mixing channel is busy.
  bool play(const std::string& name, double volume);
  // Plays like play(), at `level` in place of the effects level: the options page's sample when
  // its slider is let go, heard at what the slider shows before the settings have caught up.
  bool playAtLevel(const std::string& name, double volume, double level);

  // ---- The player's levels (the options' volumes), 0 to 1, 1 until set: every effect's volume
  // is multiplied by the effects level, and all music's (the background and players alike) by the
  // music level. A new music level is heard at once, as the options' slider moves.

  void setMusicLevel(double level);
  void setEffectsLevel(double level);
  double musicLevel() const { return musicLevel_; }
  double effectsLevel() const { return effectsLevel_; }

  // ---- Background music: files in <assetsRoot>/audio/, named like "traversing.mp3".

  // Loops `file` at `volume` (0 to 1) from its start, replacing any earlier background track.
  // Asking again for the track already looping only changes its volume.
  void loopMusic(const std::string& file, double volume);
  // Stops and forgets the background track.
  void stopMusic();
  // The shell calls this on window events: false when the window is minimised or loses focus,
  // true when it is back. The background track pauses while inactive and resumes where it was.
  void setApplicationActive(bool active);
  // True while the background track is actually sounding (wanted, holding the stream, unpaused).
  bool isBackgroundMusicPlaying() const;

 private:
  friend class MusicPlayer;
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct MusicDeleter {
    void operator()(Mix_Music* music) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

  // The kind of load attempt: a play() that fails gives the name up for the rest of the run, so
  // a missing footstep does not hit the disk on every step.
  enum class LoadFor { preload, play };
  struct PreloadStep {
    std::string name;              // empty for a step that only reports
    std::function<void()> onDone;  // set on the last step of one preload() call
  };
  struct BackgroundTrack {
    std::string file;
    double volume = 0;  // as asked, before the music level
    MusicPtr music;
  };

  Mix_Chunk* effect(const std::string& name, LoadFor reason);
  void runPreloadStep();
  // Loads music from `path`, logging once per path on failure.
  MusicPtr loadMusic(const std::filesystem::path& path);
  // Brings the stream in line with the background wish, the active flag and the player.
  void syncBackground();
  // Stream hand-over between the background channel and players.
  void takeStream(MusicPlayer& player);
  void releaseStream(MusicPlayer& player);
  // Sets the music stream's volume: `volume` as a player or the background asked, times the
  // music level.
  void applyMusicVolume(double volume);
  // Prints `line` to stderr unless a line with the same key was printed before.
  void logOnce(const std::string& key, const std::string& line);

  std::filesystem::path assetsRoot_;
  EventLoop& loop_;
  bool openCalled_ = false;
  bool open_ = false;
  bool mixerInitialised_ = false;

  std::map<std::string, ChunkPtr, std::less<>> effects_;
  std::set<std::string, std::less<>> givenUp_;
  std::set<std::string, std::less<>> logged_;
  std::deque<PreloadStep> preloadSteps_;
  Timer preloadTimer_;

  std::optional<BackgroundTrack> background_;
  bool backgroundInStream_ = false;  // the stream holds the background track (maybe paused)
  bool active_ = true;
  double musicLevel_ = 1;
  double effectsLevel_ = 1;
  MusicPlayer* streamHolder_ = nullptr;
  int livePlayers_ = 0;
};

// Plays one music asset on its own, for a scene (the ending). Takes the music stream over while
// it plays; see AudioService for how it shares the stream with the background channel.
// The AudioService must outlive every player. UI thread only.
class MusicPlayer {
 public:
  explicit MusicPlayer(AudioService& audio);
  // Stops the music and releases the stream and the loaded file.
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Plays `path` (relative to the assets folder, for example "audio/allegro.mp3") once at
  // `volume` (0 to 1), replacing whatever this player played before. onStarted runs on the UI
  // thread once playback has begun, or once it is clear there will be none (silent service,
  // missing file), so a scene waiting for it always moves on. It does not run if the player is
  // stopped or destroyed first.
  void playOnce(const std::string& path, double volume, std::function<void()> onStarted);
  // Stops the music and frees the stream for the background channel. No-op when not playing.
  void stop();
  // True from a successful playOnce() until stop(), destruction, or another player taking the
  // stream (the end of the track does not count, see AudioService).
  bool holdsStream() const { return holdsStream_; }

 private:
  friend class AudioService;
  AudioService& audio_;
  AudioService::MusicPtr music_;
  double volume_ = 0;  // as asked, before the music level
  bool holdsStream_ = false;
  // Replaced on every playOnce() and stop(): an onStarted queued for an older play sees its
  // token expired and stays quiet.
  std::shared_ptr<char> startToken_ = std::make_shared<char>();
};

}  // namespace qm
