#include "platform/services/audio.h"

#include <SDL.h>

#include <cassert>
#include <cmath>
#include <cstdio>

namespace qm {

namespace {
// Enough mixing channels for a swarm, a bite and an explosion at once, with room to spare.
constexpr int kMixChannels = 16;

// SDL_mixer is one global mixer, so one service may exist at a time.
AudioService* liveService = nullptr;

int toMixVolume(double volume) {
  assert(volume >= 0.0 && volume <= 1.0 && "a volume runs from 0 to 1");
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

AudioService::AudioService(std::filesystem::path assetsRoot, EventLoop& loop)
    : assetsRoot_(std::move(assetsRoot)), loop_(loop) {
  assert(!liveService && "only one AudioService may exist at a time");
  liveService = this;
}

AudioService::~AudioService() {
  assert(livePlayers_ == 0 && "every MusicPlayer must be gone before the AudioService");
  preloadTimer_.cancel();
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music must be freed while the mixer is still open.
    effects_.clear();
    background_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  liveService = nullptr;
}

bool AudioService::open() {
  assert(!openCalled_ && "AudioService::open is called once per run");
  openCalled_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logOnce("open", std::string("no audio, playing silently: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) != 0) {
    logOnce("open", std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Our sounds are MP3. Without the decoder every load fails and says so, once per file.
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    logOnce("mp3", std::string("no MP3 decoder: ") + Mix_GetError());
  }
  Mix_AllocateChannels(kMixChannels);
  open_ = true;
  return true;
}

void AudioService::logOnce(const std::string& key, const std::string& line) {
  if (!logged_.insert(key).second) return;
  std::fprintf(stderr, "quillmont: %s\n", line.c_str());
}

// ---- Sound effects.

void AudioService::preload(std::vector<std::string> names, std::function<void()> onDone) {
  if (names.empty()) {
    preloadSteps_.push_back({std::string(), std::move(onDone)});
  } else {
    for (auto& name : names) preloadSteps_.push_back({std::move(name), nullptr});
    preloadSteps_.back().onDone = std::move(onDone);
  }
  if (!preloadTimer_.active()) {
    preloadTimer_ = loop_.startPeriodic(kPreloadStep, [this] { runPreloadStep(); });
  }
}

void AudioService::runPreloadStep() {
  assert(!preloadSteps_.empty() && "the preload timer runs only while steps are queued");
  PreloadStep step = std::move(preloadSteps_.front());
  preloadSteps_.pop_front();
  if (open_ && !step.name.empty()) effect(step.name, LoadFor::preload);
  // Stop before reporting, so an onDone that preloads again starts a fresh timer.
  if (preloadSteps_.empty()) preloadTimer_.cancel();
  if (step.onDone) step.onDone();
}

bool AudioService::isCached(const std::string& name) const {
  return effects_.contains(name);
}

Mix_Chunk* AudioService::effect(const std::string& name, LoadFor reason) {
  assert(!name.empty() && "a sound effect needs a file name");
  if (auto it = effects_.find(name); it != effects_.end()) return it->second.get();
  if (reason == LoadFor::play && givenUp_.contains(name)) return nullptr;
  const std::filesystem::path path = assetsRoot_ / "audio" / name;
  ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
  if (!chunk) {
    logOnce(path.string(), "cannot load sound " + path.string() + ": " + Mix_GetError());
    if (reason == LoadFor::play) givenUp_.insert(name);
    return nullptr;
  }
  return effects_.emplace(name, std::move(chunk)).first->second.get();
}

bool AudioService::play(const std::string& name, double volume) {
  const int mixVolume = toMixVolume(volume);
  if (!open_) return false;
  Mix_Chunk* chunk = effect(name, LoadFor::play);
  if (!chunk) return false;
  // Pick the channel first so the volume is in place before the first sample is mixed.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return false;  // a crowded moment: this one sound is dropped
  Mix_Volume(channel, mixVolume);
  return Mix_PlayChannel(channel, chunk, 0) == channel;
}

// ---- Music.

AudioService::MusicPtr AudioService::loadMusic(const std::filesystem::path& path) {
  MusicPtr music(Mix_LoadMUS(path.c_str()));
  if (!music) logOnce(path.string(), "cannot load music " + path.string() + ": " + Mix_GetError());
  return music;
}

void AudioService::loopMusic(const std::string& file, double volume) {
  assert(!file.empty() && "background music needs a file name");
  const int mixVolume = toMixVolume(volume);
  if (!open_) return;
  if (background_ && background_->file == file) {
    background_->volume = mixVolume;
    syncBackground();
    return;
  }
  stopMusic();
  MusicPtr music = loadMusic(assetsRoot_ / "audio" / file);
  if (!music) return;
  background_ = BackgroundTrack{file, mixVolume, std::move(music)};
  syncBackground();
}

void AudioService::stopMusic() {
  if (!open_) return;
  if (backgroundInStream_) {
    Mix_HaltMusic();
    backgroundInStream_ = false;
  }
  background_.reset();
}

void AudioService::setApplicationActive(bool active) {
  active_ = active;
  if (open_) syncBackground();
}

bool AudioService::isBackgroundMusicPlaying() const {
  return background_ && backgroundInStream_ && active_;
}

void AudioService::syncBackground() {
  if (streamHolder_) return;  // a player has the stream; the background waits for it
  if (!background_) return;
  if (!backgroundInStream_) {
    // A track that was never started, or was halted for a player, starts only when it would be
    // heard; while the window is away it waits for setApplicationActive(true).
    if (!active_) return;
    Mix_VolumeMusic(background_->volume);
    if (Mix_PlayMusic(background_->music.get(), -1) != 0) {
      logOnce("play " + background_->file,
              "cannot play music " + background_->file + ": " + Mix_GetError());
      background_.reset();
      return;
    }
    Mix_ResumeMusic();  // an earlier pause must not carry over to the new track
    backgroundInStream_ = true;
    return;
  }
  Mix_VolumeMusic(background_->volume);
  if (active_) {
    Mix_ResumeMusic();
  } else {
    Mix_PauseMusic();
  }
}

void AudioService::takeStream(MusicPlayer& player) {
  if (streamHolder_ && streamHolder_ != &player) streamHolder_->holdsStream_ = false;
  if (backgroundInStream_) {
    // Halted, not paused: the background restarts from its top when the stream comes back.
    Mix_HaltMusic();
    backgroundInStream_ = false;
  }
  streamHolder_ = &player;
  player.holdsStream_ = true;
}

void AudioService::releaseStream(MusicPlayer& player) {
  assert(streamHolder_ == &player && "only the player holding the stream can release it");
  Mix_HaltMusic();
  streamHolder_ = nullptr;
  player.holdsStream_ = false;
  syncBackground();
}

// ---- MusicPlayer.

MusicPlayer::MusicPlayer(AudioService& audio) : audio_(audio) {
  ++audio_.livePlayers_;
}

MusicPlayer::~MusicPlayer() {
  stop();
  --audio_.livePlayers_;
}

void MusicPlayer::playOnce(const std::string& path, double volume,
                           std::function<void()> onStarted) {
  assert(!path.empty() && !std::filesystem::path(path).is_absolute() &&
         "music is named relative to the assets folder");
  const int mixVolume = toMixVolume(volume);
  stop();
  const auto report = [&] {
    audio_.loop_.post([token = std::weak_ptr<char>(startToken_), fn = std::move(onStarted)] {
      if (token.lock() && fn) fn();
    });
  };
  if (!audio_.open_) return report();
  music_ = audio_.loadMusic(audio_.assetsRoot_ / path);
  if (!music_) return report();
  audio_.takeStream(*this);
  Mix_VolumeMusic(mixVolume);
  if (Mix_PlayMusic(music_.get(), 0) != 0) {
    audio_.logOnce("play " + path, "cannot play music " + path + ": " + Mix_GetError());
    audio_.releaseStream(*this);
    music_.reset();
    return report();
  }
  Mix_ResumeMusic();  // the background may have been paused when the player took over
  report();
}

void MusicPlayer::stop() {
  startToken_ = std::make_shared<char>();
  if (holdsStream_) audio_.releaseStream(*this);
  music_.reset();
}

}  // namespace qm
