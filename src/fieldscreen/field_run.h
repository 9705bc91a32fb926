#pragma once

#include <functional>
#include <memory>
#include <string>

#include "field/game_bloc.h"
#include "field/quillmont_game.h"
#include "platform/ui/screen.h"

namespace qm {

// What an overlay of the field screen is handed: the field world (to pause, resume and hide
// overlays), the visit's state holder and how the bag drops blocks. All live as long as the field
// screen.
struct FieldRun {
  field::QuillmontGame& game;
  field::GameBloc& bloc;
};

// The overlay keys of the field screen.
namespace overlay {
inline constexpr const char* healthBar = "HealthBar";
inline constexpr const char* tutorial = "Tutorial";
inline constexpr const char* leave = "Leave";
inline constexpr const char* bag = "Bag";
inline constexpr const char* overload = "Overload";
inline constexpr const char* overitem = "Overitem";
inline constexpr const char* summary = "Summary";
inline constexpr const char* dead = "Dead";
}  // namespace overlay

// The screen of overlay `key`, made anew each time it is shown (so its own state starts over),
// or null for a key the field does not know.
std::unique_ptr<ui::Screen> makeFieldOverlay(const std::string& key, FieldRun run);

}  // namespace qm
