/*
 * Seeds the shared generator once, on the first call, and keeps it.
 */
#include "platform/core/random.h"

namespace qm {

Random& defaultRandom() {
  static Random generator{std::random_device{}()};
  return generator;
}

}  // namespace qm
