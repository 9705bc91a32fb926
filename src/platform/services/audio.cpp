#include "platform/services/audio.h"

#include <SDL.h>

#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/services/shared_library.h"

namespace qm {

namespace {
// Enough mixing channels for a swarm, a bite and an explosion at once, with room to spare.
constexpr int kMixChannels = 16;

// SDL_mixer is one global mixer, so one service may exist at a time.
AudioService* liveService = nullptr;

// SDL_mixer's functions, from the library opened with the sound device.
struct MixerLibrary {
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
};

// SDL_mixer, opened the first time it is asked for.
const BoundLibrary<MixerLibrary>& boundMixer() {
  static const auto bound = bindLibrary<MixerLibrary>(
      "libSDL2_mixer-2.0.so.0", [](SharedLibrary& library, MixerLibrary& m) {
        library.bind(m.AllocateChannels, "Mix_AllocateChannels");
        library.bind(m.CloseAudio, "Mix_CloseAudio");
        library.bind(m.FreeChunk, "Mix_FreeChunk");
        library.bind(m.FreeMusic, "Mix_FreeMusic");
        library.bind(m.GroupAvailable, "Mix_GroupAvailable");
        library.bind(m.HaltChannel, "Mix_HaltChannel");
        library.bind(m.HaltMusic, "Mix_HaltMusic");
        library.bind(m.Init, "Mix_Init");
        library.bind(m.LoadMUS, "Mix_LoadMUS");
        library.bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        library.bind(m.OpenAudio, "Mix_OpenAudio");
        library.bind(m.PauseMusic, "Mix_PauseMusic");
        library.bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        library.bind(m.PlayMusic, "Mix_PlayMusic");
        library.bind(m.Quit, "Mix_Quit");
        library.bind(m.ResumeMusic, "Mix_ResumeMusic");
        library.bind(m.Volume, "Mix_Volume");
        library.bind(m.VolumeMusic, "Mix_VolumeMusic");
      });
  return bound;
}

// The mixer of an open service: only called once open() has succeeded.
const MixerLibrary& mixer() {
  assert(boundMixer().ok() && "SDL_mixer is used only while the sound device is open");
  return boundMixer().functions;
}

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
    mixer().HaltChannel(-1);
    mixer().HaltMusic();
    // Chunks and music must be freed while the mixer is still open.
    effects_.clear();
    background_.reset();
    mixer().CloseAudio();
    mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  liveService = nullptr;
}

bool AudioService::open() {
  assert(!openCalled_ && "AudioService::open is called once per run");
  openCalled_ = true;
  if (!boundMixer().ok()) {
    logOnce("open", "no SDL_mixer, playing silently: " + boundMixer().error);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logOnce("open", std::string("no audio, playing silently: ") + SDL_GetError());
    return false;
  }
  if (mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) !=
      0) {
    logOnce("open", std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Our sounds are MP3. Without the decoder every load fails and says so, once per file.
  if ((mixer().Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    logOnce("mp3", std::string("no MP3 decoder: ") + Mix_GetError());
  }
  mixer().AllocateChannels(kMixChannels);
  open_ = true;
  return true;
}

void AudioService::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  mixer().FreeChunk(chunk);
}

void AudioService::MusicDeleter::operator()(Mix_Music* music) const {
  mixer().FreeMusic(music);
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
  ChunkPtr chunk(mixer().LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1));
  if (!chunk) {
    logOnce(path.string(), "cannot load sound " + path.string() + ": " + Mix_GetError());
    if (reason == LoadFor::play) givenUp_.insert(name);
    return nullptr;
  }
  return effects_.emplace(name, std::move(chunk)).first->second.get();
}

bool AudioService::play(const std::string& name, double volume) {
  return playAtLevel(name, volume, effectsLevel_);
}

bool AudioService::playAtLevel(const std::string& name, double volume, double level) {
  assert(volume >= 0.0 && volume <= 1.0 && "a volume runs from 0 to 1");
  assert(level >= 0.0 && level <= 1.0 && "a level runs from 0 to 1");
  const int mixVolume = toMixVolume(volume * level);
  if (!open_) return false;
  Mix_Chunk* chunk = effect(name, LoadFor::play);
  if (!chunk) return false;
  // Pick the channel first so the volume is in place before the first sample is mixed.
  const int channel = mixer().GroupAvailable(-1);
  if (channel < 0) return false;  // a crowded moment: this one sound is dropped
  mixer().Volume(channel, mixVolume);
  return mixer().PlayChannelTimed(channel, chunk, 0, -1) == channel;
}

// ---- Music.

AudioService::MusicPtr AudioService::loadMusic(const std::filesystem::path& path) {
  MusicPtr music(mixer().LoadMUS(path.c_str()));
  if (!music) logOnce(path.string(), "cannot load music " + path.string() + ": " + Mix_GetError());
  return music;
}

void AudioService::loopMusic(const std::string& file, double volume) {
  assert(!file.empty() && "background music needs a file name");
  assert(volume >= 0.0 && volume <= 1.0 && "a volume runs from 0 to 1");
  if (!open_) return;
  if (background_ && background_->file == file) {
    background_->volume = volume;
    syncBackground();
    return;
  }
  stopMusic();
  MusicPtr music = loadMusic(assetsRoot_ / "audio" / file);
  if (!music) return;
  background_ = BackgroundTrack{file, volume, std::move(music)};
  syncBackground();
}

void AudioService::stopMusic() {
  if (!open_) return;
  if (backgroundInStream_) {
    mixer().HaltMusic();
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
    applyMusicVolume(background_->volume);
    if (mixer().PlayMusic(background_->music.get(), -1) != 0) {
      logOnce("play " + background_->file,
              "cannot play music " + background_->file + ": " + Mix_GetError());
      background_.reset();
      return;
    }
    mixer().ResumeMusic();  // an earlier pause must not carry over to the new track
    backgroundInStream_ = true;
    return;
  }
  applyMusicVolume(background_->volume);
  if (active_) {
    mixer().ResumeMusic();
  } else {
    mixer().PauseMusic();
  }
}

void AudioService::setMusicLevel(double level) {
  assert(level >= 0.0 && level <= 1.0 && "a level runs from 0 to 1");
  musicLevel_ = level;
  if (!open_) return;
  if (streamHolder_) {
    applyMusicVolume(streamHolder_->volume_);
  } else if (background_ && backgroundInStream_) {
    applyMusicVolume(background_->volume);
  }
}

void AudioService::setEffectsLevel(double level) {
  assert(level >= 0.0 && level <= 1.0 && "a level runs from 0 to 1");
  // Effects already sounding keep their volume: they are short, and the next ones follow.
  effectsLevel_ = level;
}

void AudioService::applyMusicVolume(double volume) {
  mixer().VolumeMusic(toMixVolume(volume * musicLevel_));
}

void AudioService::takeStream(MusicPlayer& player) {
  if (streamHolder_ && streamHolder_ != &player) streamHolder_->holdsStream_ = false;
  if (backgroundInStream_) {
    // Halted, not paused: the background restarts from its top when the stream comes back.
    mixer().HaltMusic();
    backgroundInStream_ = false;
  }
  streamHolder_ = &player;
  player.holdsStream_ = true;
}

void AudioService::releaseStream(MusicPlayer& player) {
  assert(streamHolder_ == &player && "only the player holding the stream can release it");
  mixer().HaltMusic();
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
  assert(volume >= 0.0 && volume <= 1.0 && "a volume runs from 0 to 1");
  stop();
  volume_ = volume;
  const auto report = [&] {
    audio_.loop_.post([token = std::weak_ptr<char>(startToken_), fn = std::move(onStarted)] {
      if (token.lock() && fn) fn();
    });
  };
  if (!audio_.open_) return report();
  music_ = audio_.loadMusic(audio_.assetsRoot_ / path);
  if (!music_) return report();
  audio_.takeStream(*this);
  audio_.applyMusicVolume(volume_);
  if (mixer().PlayMusic(music_.get(), 0) != 0) {
    audio_.logOnce("play " + path, "cannot play music " + path + ": " + Mix_GetError());
    audio_.releaseStream(*this);
    music_.reset();
    return report();
  }
  mixer().ResumeMusic();  // the background may have been paused when the player took over
  report();
}

void MusicPlayer::stop() {
  startToken_ = std::make_shared<char>();
  if (holdsStream_) audio_.releaseStream(*this);
  music_.reset();
}

}  // namespace qm
