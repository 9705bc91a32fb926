/*
 * Supplies a theme with every field at its in-class default.
 */
#include "platform/ui/theme.h"

namespace qm::ui {

Theme darkBrownTheme() {
  return Theme{};
}

}  // namespace qm::ui
