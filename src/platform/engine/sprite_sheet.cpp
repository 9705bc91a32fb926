/*
 * Cuts a picture into equal frames and assembles them into animations and draw requests. A sheet
 * holds only the path, the frame size and the counts of whole frames. From these frame() computes
 * a source rectangle, animation() collects a run of frames from one row, and posesOf() turns an
 * animation into sprites that can be made ready ahead of drawing.
 */
#include "platform/engine/sprite_sheet.h"

#include <cassert>
#include <cmath>

#include "platform/engine/picture_info.h"

namespace qm::engine {

SpriteSheet::SpriteSheet(std::string picture, Vec2 frameSize, Vec2 pictureSize)
    : picture_(std::move(picture)), frameSize_(frameSize) {
  assert(frameSize.x > 0 && frameSize.y > 0 && "a sprite sheet needs frames of a positive size");
  // A width of 100 with frames 32 wide gives 3 columns; the last 4 pixels are left out.
  columns_ = static_cast<int>(std::floor(pictureSize.x / frameSize.x));
  rows_ = static_cast<int>(std::floor(pictureSize.y / frameSize.y));
}

SpriteSheet SpriteSheet::cut(const PictureInfo& pictures, std::string picture, Vec2 frameSize) {
  // An unknown picture counts as 0 × 0, so it has 0 columns, and animation() without `to` ends at
  // −1 and collects nothing.
  const Vec2 size = pictures.pictureSize(picture).value_or(Vec2{});
  return SpriteSheet(std::move(picture), frameSize, size);
}

Sprite SpriteSheet::frame(int row, int column) const {
  assert(row >= 0 && column >= 0 && "sprite sheet frames are counted from 0");
  // Row 1, column 2 of 32 × 48 frames starts at (64, 48).
  return {picture_, {column * frameSize_.x, row * frameSize_.y, frameSize_.x, frameSize_.y}};
}

SpriteAnimation SpriteSheet::animation(int row, double stepTime, Loop loop, int from,
                                       std::optional<int> to) const {
  SpriteAnimation a{.stepTime = stepTime, .loop = loop};
  const int last = to.value_or(columns_ - 1);
  for (int column = from; column <= last; ++column) a.frames.push_back(frame(row, column));
  return a;
}

std::vector<SpriteDraw> posesOf(const SpriteAnimation& animation, Vec2 size, bool mirrored) {
  std::vector<SpriteDraw> poses;
  for (const Sprite& frame : animation.frames) {
    for (const Flip flip : {Flip::none, Flip::horizontal}) {
      // With `mirrored`, each frame gives two neighbouring poses, the unmirrored one first.
      if (flip == Flip::horizontal && !mirrored) continue;
      poses.push_back({.picture = frame.picture,
                       .source = frame.source,
                       .destination = {0, 0, size.x, size.y},
                       .flip = flip});
    }
  }
  return poses;
}

}  // namespace qm::engine
