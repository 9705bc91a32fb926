#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/render_target.h"

namespace qm::engine {

class PictureInfo;

// One frame: a rectangle of a picture, in the picture's pixels.
struct Sprite {
  std::string picture{};
  Rect source{};

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

enum class Loop { no, yes };

// Frames shown one after another, each for `stepTime` seconds of game time.
struct SpriteAnimation {
  std::vector<Sprite> frames{};
  double stepTime = 0.1;
  Loop loop = Loop::yes;

  double duration() const { return stepTime * static_cast<double>(frames.size()); }
  friend bool operator==(const SpriteAnimation&, const SpriteAnimation&) = default;
};

// A picture cut into equal frames in rows and columns, counted from 0 at the top-left.
class SpriteSheet {
 public:
  // `pictureSize` decides how many whole frames fit; a partial frame at an edge is not one.
  SpriteSheet(std::string picture, Vec2 frameSize, Vec2 pictureSize);
  // Asks `pictures` for the size; a picture it does not know gives a sheet without frames.
  static SpriteSheet cut(const PictureInfo& pictures, std::string picture, Vec2 frameSize);

  const std::string& picture() const { return picture_; }
  Vec2 frameSize() const { return frameSize_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // The frame at (row, column). Frames past the picture's edge are not checked: a missing picture
  // is a failed asset, not a programming error, and simply draws nothing.
  Sprite frame(int row, int column) const;
  // Frames `from` to `to` (inclusive; the end of the row when absent) of one row.
  SpriteAnimation animation(int row, double stepTime, Loop loop, int from = 0,
                            std::optional<int> to = std::nullopt) const;

 private:
  std::string picture_;
  Vec2 frameSize_;
  int columns_ = 0;
  int rows_ = 0;
};

// Every frame of `animation` drawn at `size` (world units), facing as drawn and, when `mirrored`,
// mirrored too: a piece's poses for Game::prepareSprites.
std::vector<SpriteDraw> posesOf(const SpriteAnimation& animation, Vec2 size, bool mirrored);

}  // namespace qm::engine
