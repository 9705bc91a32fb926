#pragma once

#include "platform/engine/geometry.h"

namespace qm::field {

// The screen ratio of the field: how much larger or smaller than on a 960-pixel view everything
// is drawn. The field world sets it on every resize.
class Vectors {
 public:
  // The one shared instance.
  static Vectors& instance();

  // 1.0 until the first setRatio.
  double ratio = 1.0;

  // ratio = the shorter side of `size` / 960.
  void setRatio(engine::Vec2 size);
};

// Square sizes scaled by the screen ratio, which every field size and speed that must look the
// same on every screen uses. Each one is computed at its first read, from the ratio in force
// then, and never changes afterwards: the first reads happen while the first field loads, so the
// whole run keeps the scale of the first field visit, whatever later resizes do.
namespace cVectors {

const engine::Vec2& v32();
const engine::Vec2& v48();
const engine::Vec2& v64();
const engine::Vec2& v96();
const engine::Vec2& v128();
const engine::Vec2& v196();
const engine::Vec2& v256();
// The ratio itself, fixed at its first read like the sizes.
double vratio();

// Counts forget() calls; what is built from the constants (the trash catalogue) rebuilds itself
// when it changes.
int generation();
// Forgets every constant and sets the ratio back to 1.0, so the next reads take the ratio in
// force then. The game never calls it, since the constants outlive the field visits; tests call
// it to start each case as a fresh run would.
void forget();

}  // namespace cVectors

}  // namespace qm::field
