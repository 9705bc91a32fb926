#pragma once

#include <functional>
#include <memory>
#include <string>

#include "field/game_bloc.h"
#include "field/overlay_keys.h"
#include "field/quillmont_game.h"
#include "platform/ui/screen.h"

namespace qm {

// What an overlay of the field screen is handed: the field world (to show and hide overlays, and
// for the bag's drops) and the visit's state holder. Both live as long as the field screen, which
// alone pauses and resumes the world.
struct FieldRun {
  field::QuillmontGame& game;
  field::GameBloc& bloc;
};

// The overlay keys of the field screen are the world's own.
namespace overlay = field::overlays;

// The screen of overlay `key`, made anew each time it is shown (so its own state starts over),
// or null for a key the field does not know.
std::unique_ptr<ui::Screen> makeFieldOverlay(const std::string& key, FieldRun run);

}  // namespace qm
