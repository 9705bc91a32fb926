/*
 * Answers picture sizes from a table by exact path; an unlisted path gives nothing.
 */
#include "platform/engine/picture_info.h"

namespace qm::engine {

std::optional<Vec2> FixedPictureInfo::pictureSize(const std::string& path) const {
  auto it = sizes_.find(path);
  if (it == sizes_.end()) return std::nullopt;
  return it->second;
}

}  // namespace qm::engine
