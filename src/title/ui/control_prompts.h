#pragma once

// The sentences of tutorials and hints that name controls, written for the device in hand (the
// input table's device, platform/ui/input_map.h): the keys for a keyboard, the buttons by the
// labels of the pad held. A screen that shows one is rebuilt when the player switches devices.

#include <string>

namespace qm {

// How to walk the worker: "You can drag the screen, or walk with Up/Down/Left/Right or W/S/A/D."
std::string walkPrompt();
// How to put a block on the tower: "Drag a block onto the tower, or take one up with Return,
// move it with Left/Right or A/D and place it with Return."
std::string placeBlockPrompt();

}  // namespace qm
