#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/geometry.h"

namespace qm::engine {

// What the engine may know about a picture without loading it: its size in pixels. The game view
// answers from the toolkit's image cache; tests and tools answer from a table.
class PictureInfo {
 public:
  virtual ~PictureInfo() = default;
  // The pixel size of the picture at `path`, or nothing when there is no such picture.
  virtual std::optional<Vec2> pictureSize(const std::string& path) const = 0;
};

// Sizes given up front.
class FixedPictureInfo final : public PictureInfo {
 public:
  FixedPictureInfo() = default;
  FixedPictureInfo(std::initializer_list<std::pair<const std::string, Vec2>> sizes)
      : sizes_(sizes) {}

  void set(const std::string& path, Vec2 size) { sizes_[path] = size; }
  std::optional<Vec2> pictureSize(const std::string& path) const override;

 private:
  std::map<std::string, Vec2> sizes_;
};

}  // namespace qm::engine
