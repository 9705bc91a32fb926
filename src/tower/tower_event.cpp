/*
 * Gives tower events their text and hash through one visitor each, so a new kind added to the
 * variant won't compile until both visitors have an overload for it.
 */
#include "tower/tower_event.h"

#include <functional>

#include "platform/core/text.h"

namespace qm {

namespace {

using namespace tower;

struct TextForm {
  std::string operator()(const UpdatePosition& e) const {
    return "updatePosition(column: " + std::to_string(e.column) +
           ", index: " + std::to_string(e.index) + ")";
  }
  std::string operator()(const Rotate&) const { return "rotate()"; }
  std::string operator()(const Accept& e) const {
    return "accept(index: " + std::to_string(e.index) + ")";
  }
  std::string operator()(const Cancel&) const { return "cancel()"; }
};

struct HashOf {
  std::size_t operator()(const UpdatePosition& e) const {
    return hashCombine(std::hash<int>{}(e.column), std::hash<int>{}(e.index));
  }
  std::size_t operator()(const Rotate&) const { return 0; }
  std::size_t operator()(const Accept& e) const { return std::hash<int>{}(e.index); }
  std::size_t operator()(const Cancel&) const { return 0; }
};

}  // namespace

std::string toString(const TowerEvent& event) {
  return "TowerEvent." + std::visit(TextForm{}, event);
}

std::size_t hashOf(const TowerEvent& event) {
  // The kind's position in the variant goes into the hash because the payload alone can't tell
  // kinds apart: `Rotate` (1) and `Cancel` (3) both contribute 0.
  return hashCombine(event.index(), std::visit(HashOf{}, event));
}

}  // namespace qm
