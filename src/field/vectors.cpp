/*
 * Turns the view's shorter side into one ratio and hands out square sizes scaled by it. Each size,
 * and the ratio itself, fills its own slot at its first read and is served from there, so setRatio
 * affects only slots still empty. forget() empties the slots together.
 */
#include "field/vectors.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qm::field {

namespace {

// The view side on which the field is drawn at ratio 1.
constexpr double kReferenceSide = 960;

// Indexes kSides and the size slots alike, so the order here must match the numbers in kSides.
enum Constant { k32, k48, k64, k96, k128, k196, k256, kConstantCount };
constexpr std::array<double, kConstantCount> kSides = {32, 48, 64, 96, 128, 196, 256};

struct Constants {
  std::array<std::optional<engine::Vec2>, kConstantCount> sizes;
  std::optional<double> ratio;
  int generation = 0;
};

Constants& constants() {
  static Constants c;
  return c;
}

const engine::Vec2& sized(Constant which) {
  std::optional<engine::Vec2>& slot = constants().sizes[which];
  if (!slot) {
    // A 1280 by 720 view gives the ratio 720 / 960 = 0.75, so k64 becomes 48 by 48.
    const double side = kSides[which] * Vectors::instance().ratio;
    slot = engine::Vec2{side, side};
  }
  // The reference points into the shared slot, so it must not be kept across forget(), which
  // empties it.
  return *slot;
}

}  // namespace

Vectors& Vectors::instance() {
  static Vectors vectors;
  return vectors;
}

void Vectors::setRatio(engine::Vec2 size) {
  ratio = std::min(size.x, size.y) / kReferenceSide;
}

namespace cVectors {

const engine::Vec2& v32() {
  return sized(k32);
}
const engine::Vec2& v48() {
  return sized(k48);
}
const engine::Vec2& v64() {
  return sized(k64);
}
const engine::Vec2& v96() {
  return sized(k96);
}
const engine::Vec2& v128() {
  return sized(k128);
}
const engine::Vec2& v196() {
  return sized(k196);
}
const engine::Vec2& v256() {
  return sized(k256);
}

double vratio() {
  std::optional<double>& r = constants().ratio;
  if (!r) r = Vectors::instance().ratio;
  return *r;
}

int generation() {
  return constants().generation;
}

void forget() {
  Constants& c = constants();
  for (auto& size : c.sizes) size.reset();
  c.ratio.reset();
  ++c.generation;
  Vectors::instance().ratio = 1.0;
}

}  // namespace cVectors

}  // namespace qm::field
