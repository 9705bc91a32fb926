#include "field/ui/field_game_page.h"

#include <cassert>

#include "field/ui/field_run.h"
#include "field/ui/health_bar_widget.h"
#include "hazards/hazard_pieces.h"
#include "platform/services/audio.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "state/global_bloc.h"
#include "title/ui/game_menu.h"

namespace qm {

namespace {

// The field's music on the audio service's background channel (which pauses while the window is
// in the background) and its sound effects. Without an audio service (headless tests) the field
// is silent.
class FieldAudio final : public field::FieldMusic, public field::FieldSounds {
 public:
  explicit FieldAudio(AudioService* audio) : audio_(audio) {}
  void start(const std::string& file, double volume) override {
    if (audio_) audio_->loopMusic(file, volume);
  }
  void stop() override {
    if (audio_) audio_->stopMusic();
  }
  void play(const std::string& name, double volume) override {
    if (audio_) audio_->play(name, volume);
  }

 private:
  AudioService* audio_;
};

}  // namespace

FieldGamePage::FieldGamePage() : FieldGamePage(hazards::completeFieldPieces()) {}

FieldGamePage::FieldGamePage(field::FieldPieces pieces) : pieces_(std::move(pieces)) {}

// The world goes before the state holder and the audio it uses.
FieldGamePage::~FieldGamePage() {
  overlays_.clear();
  view_.reset();
  game_.reset();
}

void FieldGamePage::initState() {
  ui::BuildContext& c = context();
  const GlobalState& global = c.read<GlobalBloc>().state();
  assert(global.gameContent && "the field needs a play-through");
  const GameContent& content = *global.gameContent;
  const ui::Size window = c.windowSize();
  auto audio = std::make_unique<FieldAudio>(c.tryRead<AudioService>());
  bloc_ = std::make_unique<field::GameBloc>(
      field::GameState::forVisit(content, {window.width, window.height}), c.loop());
  game_ = std::make_unique<field::QuillmontGame>(*bloc_, *audio, pieces_, defaultRandom(), c.loop(),
                                                 *audio);
  audio_ = std::move(audio);
  view_ = std::make_unique<engine::GameView>(*this, *game_);
  game_->setOverlayListener([this] {
    syncOverlays();
    applyPause();
    markNeedsBuild();
  });
  game_->showOverlay(overlay::kHealthBar);
  if (!content.hintShown.get(GameStage::field, false)) {
    game_->showOverlay(overlay::kTutorial);
    // The field runs for a moment first, so the player sees it move before the pages cover it.
    startTimer(kTutorialRunsFor, [this] {
      tutorialCovers_ = true;
      applyPause();
    });
  }
}

bool FieldGamePage::covered() const {
  for (const std::string& key : game_->activeOverlays()) {
    if (key == overlay::kTutorial) {
      if (tutorialCovers_) return true;
    } else if (key != overlay::kHealthBar && key != overlay::kOverload &&
               key != overlay::kOveritem) {
      // Every other overlay waits for the player's answer; the notices of a refused pickup do not.
      return true;
    }
  }
  return false;
}

void FieldGamePage::applyPause() {
  if (covered()) {
    game_->pause();
  } else {
    game_->resume();
  }
}

void FieldGamePage::offerPause() {
  if (!covered()) game_->showOverlay(overlay::kPause);
}

void FieldGamePage::appFocusChanged(ui::AppFocus focus) {
  if (focus == ui::AppFocus::background) offerPause();
}

void FieldGamePage::syncOverlays() {
  const auto& shown = game_->activeOverlays();
  std::erase_if(overlays_, [&shown](const auto& entry) {
    return std::find(shown.begin(), shown.end(), entry.first) == shown.end();
  });
  for (const std::string& key : shown) {
    if (overlays_.count(key)) continue;
    std::unique_ptr<ui::Screen> screen = makeFieldOverlay(key, FieldRun{*game_, *bloc_});
    assert(screen && "the field shows an overlay it cannot make");
    overlays_.emplace(key, std::move(screen));
  }
}

ui::Screen* FieldGamePage::overlayScreen(const std::string& key) const {
  auto it = overlays_.find(key);
  return it == overlays_.end() ? nullptr : it->second.get();
}

ui::WidgetPtr FieldGamePage::build(ui::BuildContext& context) {
  // The direction arrows keep out of the health bar's row, whatever the window's size.
  game_->setCoveredTop(HealthBarWidget::coveredTop(context.windowSize().width));
  ui::Children layers;
  // Escape and Start pause the field; the dialogs laid over it keep their own meaning for them.
  layers.add(ui::positionedFill(
      ui::keyboardListener({.onKeyDown =
                                [this](SDL_Keycode key, Uint16) {
                                  if (isMenuKey(key)) offerPause();
                                },
                            .claims = [](SDL_Keycode key) { return isMenuKey(key); }},
                           view_->widget())));
  for (const std::string& key : game_->activeOverlays()) {
    if (auto it = overlays_.find(key); it != overlays_.end()) {
      layers.add(ui::positionedFill(ui::keyed("overlay-" + key, ui::screenSlot(*it->second))));
    }
  }
  return ui::stack(std::move(layers), {.fit = ui::StackFit::expand});
}

}  // namespace qm
