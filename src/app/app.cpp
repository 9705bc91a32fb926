#include "app/app.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "app/main_page.h"
#include "platform/core/clock.h"
#include "platform/core/documents_directory.h"
#include "platform/core/event_loop.h"
#include "platform/services/asset_paths.h"
#include "platform/services/audio.h"
#include "platform/services/http_client.h"
#include "platform/services/url_opener.h"
#include "platform/ui/theme.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"

namespace qm {

int runGame(GameOptions options) {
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
    // docs/architecture.md). Without a save directory the store fails to open, and says why in
    // the line below.
    SaveRepo saves(documentsDirectory().value_or(std::filesystem::path()));
    const auto openSaves = [&saves, &loop] {
      saves.init(loop, [](const StoreStatus& status) {
        if (!status.ok())
          std::fprintf(stderr, "quillmont: saves unavailable: %s\n", status.message.c_str());
      });
    };

    HttpClient http(loop);
    SystemUrlOpener urlOpener;
    GlobalBloc bloc(saves, loop);

    ui::Host host(loop);
    host.setTheme(ui::darkBrownTheme());
    host.provide(saves);
    host.provide(bloc);
    host.provide(audio);
    host.provide(http);
    host.provide<UrlOpener>(urlOpener);
    host.setRoot(std::make_unique<MainPage>());

    ui::WindowOptions window = options.window;
    if (window.iconPath.empty()) window.iconPath = assetPath("assets/images/icon_64.png").string();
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

    RunningGame running{host, saves, bloc, audio};
    if (options.onStarted) options.onStarted(running);
    exitCode = ui::runWindow(host, window);

    // Queued slot writes reach the disk before the store and its lock go away.
    saves.flush();
  }
  SDL_Quit();
  return exitCode;
}

}  // namespace qm
