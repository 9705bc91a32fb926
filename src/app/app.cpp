#include "app/app.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>

#include "app/main_page.h"
#include "app/save_banner.h"
#include "platform/core/catalogue.h"
#include "platform/core/clock.h"
#include "platform/core/documents_directory.h"
#include "platform/core/event_loop.h"
#include "platform/services/asset_paths.h"
#include "platform/services/audio.h"
#include "platform/services/http_client.h"
#include "platform/services/url_opener.h"
#include "platform/ui/input_map.h"
#include "platform/ui/theme.h"
#include "state/global_bloc.h"
#include "state/save_notice.h"
#include "state/settings_bloc.h"
#include "state/settings_table.h"
#include "storage/save_repo.h"
#include "storage/settings_file.h"
#include "storage/settings_file_saver.h"
#include "title/ui/effects_sample.h"

namespace qm {

namespace {

ui::WindowRect windowRect(const WindowGeometry& g) {
  return {g.x, g.y, g.width, g.height};
}

// The running game follows the whole of `settings`: the audio's two levels, the window's
// fullscreen and every text's size. (The assist is read by the field, which is where it acts.)
void applySettings(AudioService& audio, ui::Host& host, const Settings& settings) {
  audio.setMusicLevel(volumeLevel(settings.musicVolume));
  audio.setEffectsLevel(volumeLevel(settings.effectsVolume));
  host.requestFullscreen(settings.fullscreen);
  // The language: a change rebuilds every screen, which reads its texts again.
  if (setLanguage(languageOf(settings), localeDirectory())) host.markNeedsBuild();
  const float textScale = settings.textSize / 100.f;
  if (host.theme().textScale != textScale) {
    ui::Theme theme = host.theme();
    theme.textScale = textScale;
    host.setTheme(std::move(theme));
  }
}

}  // namespace

int runGame(GameOptions options) {
  // The settings first, on this thread: the window opens where they say. A few hundred bytes
  // read once (never more than 64 KiB), before SDL starts, so the first frame does not wait on
  // anything new; a file that cannot be read costs one console line and its defaults.
  // A file-size limit (ulimit -f) must fail a save's write, which the store undoes and the player
  // is told of, not end the game in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);

  const std::optional<std::filesystem::path> settingsFile = settingsFileLocation();
  // A file that is there but cannot be read may hold the player's settings: it is never
  // written over during this run (loadSettings says so).
  const SettingsRead settingsRead = loadSettings(settingsFile);
  const Settings initialSettings = settingsRead.settings;

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "quillmont: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  int exitCode = 0;
  {
    SystemClock clock;
    EventLoop loop(clock);

    // The title is silent: the sound device opens after its first frame, and the effects load
    // in the background of the frames after that (a failed one is tried again when played).
    AudioService audio;

    // The store opens on its own thread once the title's first frame is up: the title reads no
    // slot, and the slot pages wait for it (and a second thread slows SDL's start, see
    // docs/architecture.md). The store makes the folder; when it cannot (or there is no home
    // folder at all) it fails to open, says why in the line below, and the slot pages show why.
    SaveRepo saves(documentsDirectoryLocation().value_or(std::filesystem::path()));
    const auto openSaves = [&saves, &loop] {
      saves.init(loop, [](const StoreStatus& status) {
        if (!status.ok())
          std::fprintf(stderr, "quillmont: saves unavailable: %s\n", status.message.c_str());
      });
    };

    HttpClient http(loop);
    SystemUrlOpener urlOpener;
    GlobalBloc bloc(saves, loop);
    // Every slot write's outcome: a failure stays on screen (the banner over every screen) until
    // a write of its slot succeeds or the player dismisses it.
    SaveNoticeBloc saveNotice(saves, loop);
    connectSaveNotice(saves, saveNotice, loop);

    // Written at most once a second on a thread of its own, started by the first change; what
    // waits is written at exit.
    SettingsFileSaver settingsSaver(settingsFile, loop,
                                    settingsRead.unreadable ? SettingsFileSaver::FileUse::leaveAlone
                                                            : SettingsFileSaver::FileUse::write);
    SettingsBloc settings(initialSettings, settingsSaver, loop);

    ui::Host host(loop);
    host.setTheme(ui::darkBrownTheme());
    applySettings(audio, host, initialSettings);
    host.provide(saves);
    host.provide(bloc);
    host.provide(saveNotice);
    host.provide(settings);
    host.provide(audio);
    host.provide(http);
    host.provide<UrlOpener>(urlOpener);
    // The options page's sample, at the effects volume the settings hold.
    struct Sample final : EffectsSample {
      Sample(AudioService& audio, const SettingsBloc& settings)
          : audio(audio), settings(settings) {}
      void play() override {
        audio.playAtLevel(kEffectsSample, 1.0, volumeLevel(settings.state().effectsVolume));
      }
      AudioService& audio;
      const SettingsBloc& settings;
    } sample(audio, settings);
    host.provide<EffectsSample>(sample);
    host.setRoot(std::make_unique<MainPage>());

    // The window and the audio follow the settings: the options page changes them through
    // SettingsBloc, F11 and Alt+Return and the window's moves through the hooks below.
    Subscription followSettings =
        settings.listen([&audio, &host](const Settings& s) { applySettings(audio, host, s); });

    // The slot in play is the one the title's Continue loads next time.
    Subscription rememberSlot = bloc.listen([&settings](const GlobalState& s) {
      if (s.stage == GameStage::cover || !s.gameContent || !s.gameContent->savePosition) return;
      settings.add(settings::Set{SettingId::lastSlot, int(*s.gameContent->savePosition)});
    });
    // The controls: the table starts from what the file held, and every remap on the Controls
    // page is kept in the settings.
    ui::inputMap().load(initialSettings.bindings);
    ui::inputMap().setOnChanged(
        [&settings] { settings.add(settings::SetBindings{ui::inputMap().changed()}); });
    struct ForgetSettings {
      ~ForgetSettings() { ui::inputMap().setOnChanged({}); }
    } forgetSettings;

    ui::WindowOptions window = options.window;
    if (window.iconPath.empty()) window.iconPath = assetPath("assets/images/icon_64.png").string();
    window.frame.reset();
    if (initialSettings.window) window.frame = windowRect(*initialSettings.window);
    window.fullscreen = initialSettings.fullscreen;
    auto fullscreenHook = window.onFullscreenChange;
    window.onFullscreenChange = [&settings, fullscreenHook](bool on) {
      settings.add(settings::Set{SettingId::fullscreen, on});
      if (fullscreenHook) fullscreenHook(on);
    };
    auto frameHook = window.onFrameChange;
    window.onFrameChange = [&settings, frameHook](const ui::WindowRect& frame) {
      settings.add(settings::SetWindowGeometry{{frame.x, frame.y, frame.width, frame.height}});
      if (frameHook) frameHook(frame);
    };
    auto focusHook = window.onFocusChange;
    window.onFocusChange = [&audio, focusHook](ui::AppFocus focus) {
      audio.setApplicationActive(focus == ui::AppFocus::foreground);
      if (focusHook) focusHook(focus);
    };

    auto firstFrameHook = window.onFirstFrame;
    window.onFirstFrame = [&audio, firstFrameHook, openSaves] {
      if (firstFrameHook) firstFrameHook();
      openSaves();
      audio.open();
      audio.preload({std::begin(kPreloadedSounds), std::end(kPreloadedSounds)}, [] {});
    };

    RunningGame running{host, saves, bloc, settings, audio, saveNotice};
    if (options.onStarted) options.onStarted(running);
    exitCode = ui::runWindow(host, window);

    // Queued slot writes reach the disk before the store and its lock go away, and the settings
    // that waited for their turn are written.
    saves.flush();
    settingsSaver.flush();
  }
  SDL_Quit();
  return exitCode;
}

}  // namespace qm
