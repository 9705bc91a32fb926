#include "field/indicatable.h"

#include <cassert>

#include "field/quillmont_game.h"

namespace qm::field {

namespace {

IndicatorKey nextKey() {
  static IndicatorKey next = 1;
  return next++;
}

}  // namespace

Indicatable::Indicatable() : globalKey(nextKey()) {}

IndicatableHandle::IndicatableHandle(Indicatable& target)
    : component_(target.indicated()), key_(target.globalKey) {
  assert(dynamic_cast<Indicatable*>(&target.indicated()) == &target &&
         "a thing an arrow points to is the component it indicates");
}

Indicatable* IndicatableHandle::get() const {
  // The component and the thing are one object, so it is alive exactly while the component is.
  return dynamic_cast<Indicatable*>(component_.get());
}

bool isInView(const engine::Component& inField, engine::Vec2 at) {
  const QuillmontGame& game = fieldGame(inField);
  return engine::Rect::fromCenter(game.camPosition(), game.viewSize()).contains(at);
}

}  // namespace qm::field
