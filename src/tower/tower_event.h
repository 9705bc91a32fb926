#pragma once

#include <cstddef>
#include <string>
#include <variant>

namespace qm {

// The events the tower screen sends to TowerBloc, one struct per kind.
namespace tower {

// The dragged block `index` moved over the tower area, its left edge over grid `column`.
struct UpdatePosition {  // TowerEvent.updatePosition
  int column = 0;
  int index = 0;
  friend bool operator==(const UpdatePosition&, const UpdatePosition&) = default;
};
// The rotate button was pressed.
struct Rotate {  // TowerEvent.rotate
  friend bool operator==(const Rotate&, const Rotate&) = default;
};
// The dragged block `index` was dropped on the tower area.
struct Accept {  // TowerEvent.accept
  int index = 0;
  friend bool operator==(const Accept&, const Accept&) = default;
};
// The dragged block left the tower area.
struct Cancel {  // TowerEvent.cancel
  friend bool operator==(const Cancel&, const Cancel&) = default;
};

}  // namespace tower

using TowerEvent = std::variant<tower::UpdatePosition, tower::Rotate, tower::Accept, tower::Cancel>;

// "TowerEvent.updatePosition(column: 2, index: 5)" and the like.
std::string toString(const TowerEvent& event);
std::size_t hashOf(const TowerEvent& event);

}  // namespace qm
