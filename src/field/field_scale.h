#pragma once

#include "platform/engine/geometry.h"

namespace qm::field {

// The scale of one field visit: how much larger or smaller than on a view whose shorter side is
// 960 pixels the field is drawn, and the square sizes at that scale, which every field size and
// speed that must look the same on every screen uses.
//
// The field world takes it from the view when it first gets its size and keeps it for the whole
// visit: a window resized during a visit shows more or less of the field at the same scale (as it
// shows more or fewer tiles of the same size); the next visit takes the window's size then. The
// world's components read it through the world (QuillmontGame::scale).
class FieldScale {
 public:
  // The scale of a view of `size` (not empty): its shorter side / 960.
  static FieldScale forView(engine::Vec2 size);

  // Drawn as on a 960-pixel view unless told otherwise.
  constexpr explicit FieldScale(double ratio = 1.0) : ratio_(ratio) {}

  // The ratio itself: a length of the field at 960 pixels times this is its length here.
  constexpr double vratio() const { return ratio_; }
  // (n, n) × the ratio.
  engine::Vec2 square(double n) const { return {n * ratio_, n * ratio_}; }
  engine::Vec2 v32() const { return square(32); }
  engine::Vec2 v48() const { return square(48); }
  engine::Vec2 v64() const { return square(64); }
  engine::Vec2 v96() const { return square(96); }
  engine::Vec2 v128() const { return square(128); }
  engine::Vec2 v196() const { return square(196); }
  engine::Vec2 v256() const { return square(256); }

  friend constexpr bool operator==(const FieldScale&, const FieldScale&) = default;

 private:
  double ratio_;
};

}  // namespace qm::field
