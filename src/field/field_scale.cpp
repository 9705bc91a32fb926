#include "field/field_scale.h"

#include <algorithm>
#include <cassert>

namespace qm::field {

namespace {

// The shorter view side on which the field is drawn at ratio 1.
constexpr double kReferenceSide = 960;

}  // namespace

FieldScale FieldScale::forView(engine::Vec2 size) {
  const double side = std::min(size.x, size.y);
  assert(side > 0 && "the field's scale comes from a view of a positive size");
  return FieldScale(side / kReferenceSide);
}

}  // namespace qm::field
