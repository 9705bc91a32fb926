#pragma once

#include <typeindex>

#include "platform/ui/widget.h"

namespace qm::ui {

WidgetPtr provideErased(std::type_index type, void* object, WidgetPtr child);

// Publishes `object` (by type T) to every screen below; BuildContext::read<T>() finds it.
// The object must outlive the tree (and any dialog opened below it).
template <class T>
WidgetPtr provide(T& object, WidgetPtr child) {
  return provideErased(std::type_index(typeid(T)), &object, std::move(child));
}

}  // namespace qm::ui
