/*
 * Hashes and prints the top-level state; an absent play-through counts as 0 in the hash and prints
 * as null.
 */
#include "state/global_state.h"

#include "platform/core/text.h"

namespace qm {

std::size_t GlobalState::hash() const {
  return hashCombine(static_cast<std::size_t>(stage), gameContent ? gameContent->hash() : 0);
}

std::string GlobalState::toString() const {
  return "GlobalState(stage: " + qm::toString(stage) +
         ", gameContent: " + (gameContent ? gameContent->toString() : "null") + ")";
}

}  // namespace qm
