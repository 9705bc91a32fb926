/*
 * Answers what a screen asks about its surroundings, mostly by forwarding to the host; lookup and
 * closeDialog also use the scopes and dialog id held here.
 */
#include "platform/ui/build_context.h"

#include "platform/ui/host.h"

namespace qm::ui {

Size BuildContext::windowSize() const {
  return host().windowSize();
}
const Theme& BuildContext::theme() const {
  return host().theme();
}
AppFocus BuildContext::appFocus() const {
  return host().appFocus();
}
void BuildContext::markNeedsBuild() const {
  host().markNeedsBuild();
}
EventLoop& BuildContext::loop() const {
  return host().loop();
}
Clock& BuildContext::clock() const {
  return host().clock();
}

void BuildContext::closeDialog() const {
  assert(dialogId_ != 0 && "closeDialog: this context does not belong to a dialog");
  host().closeDialog(dialogId_);
}

void* BuildContext::lookup(std::type_index type) const {
  // Walks from the back, where the innermost provider sits, so it hides an outer one of the same
  // type.
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
    if (it->type == type) return it->object;
  }
  return nullptr;
}

}  // namespace qm::ui
