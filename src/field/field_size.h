#pragma once

namespace qm::field {

// The field measures lengths in tiles: eight tiles span the shorter side of the view, and the
// playable area is a square of 35 tiles from the world origin. The ground map has 36 columns and
// rows, so its last column and row lie beyond the playable area and are never on screen.
inline constexpr double kTilesOnShortSide = 8;
inline constexpr int kPlayableTiles = 35;

}  // namespace qm::field
