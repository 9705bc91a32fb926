/*
 * Pairs an object's address with its type key, so the two must name the same type.
 */
#include "platform/ui/provider.h"

#include "platform/ui/widgets_internal.h"

namespace qm::ui {

WidgetPtr provideErased(std::type_index type, void* object, WidgetPtr child) {
  assert(object && "provide: nothing to provide");
  return std::make_unique<ProviderWidget>(type, object, std::move(child));
}

}  // namespace qm::ui
