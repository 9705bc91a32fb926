#include "field/indicatable.h"

#include "field/quillmont_game.h"

namespace qm::field {

namespace {

IndicatorKey nextKey() {
  static IndicatorKey next = 1;
  return next++;
}

}  // namespace

Indicatable::Indicatable() : globalKey(nextKey()) {}

bool isInView(const engine::Component& inField, engine::Vec2 at) {
  const QuillmontGame& game = fieldGame(inField);
  return engine::Rect::fromCenter(game.camPosition(), game.viewSize()).contains(at);
}

}  // namespace qm::field
