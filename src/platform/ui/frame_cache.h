#pragma once

#include <SDL2/SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/geometry.h"
#include "platform/ui/pixel_runs.h"

namespace qm::ui {

class Resources;

// Which picture texture to make: a frame of a picture, at a size in device pixels, maybe
// mirrored, maybe with a colour laid over it.
struct FrameKey {
  std::string picture{};  // asset path (or a name given to Resources::registerPicture)
  SDL_Rect frame{};       // in the picture's pixels; zero size: the whole picture
  int width = 0;          // device pixels; zero: the frame's own size
  int height = 0;
  Flip flip = Flip::none;
  // Clockwise quarter turns (0 to 3) after the mirror; `width` and `height` are the size after
  // the turn.
  int quarterTurns = 0;
  // Radians clockwise (0 to 2π, not a right angle), about the frame's centre, after the quarter
  // turns: the frame then fills the smallest box around it, transparent in its corners, while
  // `width` and `height` stay the size before this turn. See FrameCache::frame.
  float angle = 0;
  // Blended over every pixel keeping its alpha ("black at 38 %"), as the Image widget tints.
  std::optional<Color> overlay{};
  // The frame is drawn only by its parts (FrameTexture::opaqueParts and translucentParts), as
  // Canvas::drawSprite copies a blended sprite at its size, never copied whole: then, and only
  // then, a frame with transparent pixels may be kept without an alpha channel
  // (FrameTexture::alphaChannel). Any other frame keeps every pixel's alpha unless the frame has
  // no pixel that is not opaque, so a frame copied whole (an image's, a sprite scaled or turned
  // as it is drawn, one drawn by a tester) never covers what lies below its transparent pixels.
  bool byParts = false;

  friend bool operator==(const FrameKey& a, const FrameKey& b);
};

// A frame made for the screen: its texture, and where its pixels are opaque, translucent or
// neither. A sprite drawn blended copies its opaque parts without blending and skips what is
// transparent, which the software renderer does several times faster than blending it all.
struct FrameTexture {
  // May be a column wider than the frame (see FrameCache::make): copy `whole()` of it, not all.
  SDL_Texture* texture = nullptr;
  // The frame's size in device pixels (a frame turned by an angle: the box around it).
  int width = 0;
  int height = 0;
  // False when the frame is too ragged for its parts to pay off: it is then drawn whole.
  bool cut = false;
  std::vector<SDL_Rect> opaqueParts{};       // every pixel inside fully opaque
  std::vector<SDL_Rect> translucentParts{};  // the rest of what is not fully transparent
  // When every translucent pixel has the same alpha (a shadow, a ghost): `evenBox` of the frame,
  // which holds all the translucent parts, without an alpha channel, to copy with `evenAlpha` as
  // the texture's alpha. The software renderer blends that about twice as fast as by each
  // pixel's own alpha. Null otherwise.
  SDL_Texture* evenTexture = nullptr;
  SDL_Rect evenBox{};
  std::uint8_t evenAlpha = 0;
  // The part of the frame `texture` holds: all of it, but for a frame drawn only by its parts
  // (below, `alphaChannel`), where it is the box around the opaque parts. A worker's pose is
  // mostly transparent around him: kept whole, his poses alone took half the cache.
  SDL_Rect textureBox{};

  // False when `texture` has no alpha channel, as the window keeps its own pixels: the software
  // renderer then copies them as plain memory. Either every pixel of the frame is opaque
  // (`opaque`), or the frame was asked for by its parts (FrameKey::byParts): its opaque pixels
  // are in `texture`, its translucent ones, if any, in `evenTexture`, and it must be drawn only
  // by its parts.
  bool alphaChannel = true;
  // Every pixel of the frame is fully opaque (a picture without transparency, not turned by an
  // angle): copied whole, it covers its box as it should, with or without an alpha channel.
  bool opaque = false;

  // True when copying `texture` whole shows the frame as it is: false only for a frame kept
  // without an alpha channel that has pixels which are not opaque.
  bool drawableWhole() const { return alphaChannel || opaque; }

  // The frame's pixels in the texture (of a frame drawableWhole()).
  SDL_Rect whole() const { return {0, 0, width, height}; }
};

// Frames of pictures already cut, scaled (nearest neighbour) to their on-screen size and
// mirrored, as textures of the current renderer: drawing them is a plain copy, which the software
// renderer does many times faster than scaling at every frame. Least recently used frames go
// first once the textures pass the byte budget. UI thread only.
//
// Most of what passes through is drawn for a moment only (an explosion's frames at its own size),
// so the budget is kept near what one screen draws: without one given, four times the output's
// pixels (a full-size picture cross-fading into another, with room for everything else on the
// screen), and never below kMinimumBudgetBytes.
class FrameCache {
 public:
  static constexpr std::size_t kMinimumBudgetBytes = std::size_t(32) << 20;
  static constexpr std::size_t kOutputsInBudget = 4;

  // Pictures and the renderer come from `resources`; `budgetBytes` fixes the budget.
  explicit FrameCache(Resources& resources, std::optional<std::size_t> budgetBytes = std::nullopt);
  ~FrameCache();
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  // The frame for `key`, made on first use; valid until the cache next changes. Null when the
  // picture cannot be loaded, there is no renderer or SDL fails (logged once). A frame must lie
  // inside its picture.
  //
  // A frame turned by an angle is made only when it is asked for again: null the first time, so
  // that a sprite whose angle changes on every frame (an arrow following its target) is turned
  // as it is drawn instead of filling the cache, while one that keeps its angle (a piece of trash,
  // a flying mosquito) is turned once.
  const FrameTexture* frame(const FrameKey& key);
  // The frame for `key` or, when that is not cached, one cached already a pixel wider, narrower,
  // taller or shorter: a sprite whose edges round to one size or the next as it moves then keeps
  // one frame. Only for frames that are blended, where a pixel more or less at an edge does not
  // leave a gap. Made as frame() does when there is neither.
  const FrameTexture* frameNear(const FrameKey& key);
  // True when `key` is cached now (nothing is made).
  bool contains(const FrameKey& key) const;

  // The pixels of `frame` of `picture` that are not transparent, as rectangles (see PixelRun);
  // made on first use and kept until the picture is forgotten. A frame magnified far on screen
  // (an explosion: 64 pixels drawn 750 wide) is drawn as these instead of as a texture at its
  // on-screen size, which would be large, slow to make and gone again a moment later. Null when
  // the picture cannot be loaded.
  const std::vector<PixelRun>* pixelRuns(const std::string& picture, const SDL_Rect& frame);

  // Drops every texture: when the renderer or the window size changes.
  void clear();
  // Drops the frames of one picture (it was replaced).
  void forget(const std::string& picture);

  std::size_t size() const { return lru_.size(); }
  // How many frames were made since the cache was made (the benchmarks watch play for them).
  std::size_t madeCount() const { return made_; }
  // The frames' own pixels, 4 bytes each.
  std::size_t bytes() const { return bytes_; }
  // The budget now: the one given, or the one that follows the output's size.
  std::size_t budgetBytes() const;

 private:
  struct KeyHash {
    std::size_t operator()(const FrameKey& key) const;
  };
  struct Entry {
    FrameKey key;
    FrameTexture frame;
    std::size_t bytes = 0;
  };

  // The key with its defaults spelled out, so that equal requests meet in one entry.
  std::optional<FrameKey> normalised(const FrameKey& key) const;
  std::optional<FrameTexture> make(const FrameKey& key);
  // Moves `entry` to the front as the most recently used; returns its frame.
  const FrameTexture* used(std::list<Entry>::iterator entry);
  // Drops the textures when the renderer changed; false when there is none to draw with.
  bool followRenderer();
  void trim();
  static void destroy(FrameTexture& frame);

  // Turned frames asked for once that are remembered, waiting to be asked for again.
  static constexpr std::size_t kTurnsRemembered = 64;
  // Frames up to this many pixels (an explosion's at any size) are made in `scratch_`.
  static constexpr std::size_t kScratchPixels = std::size_t(1) << 20;

  Resources& resources_;
  std::optional<std::size_t> budgetBytes_;
  std::vector<std::size_t> turnsAskedFor_;  // key hashes, the latest last
  std::vector<std::uint32_t> scratch_;
  SDL_Renderer* renderer_ = nullptr;  // the renderer the cached textures belong to
  std::list<Entry> lru_;              // most recently used first
  std::unordered_map<FrameKey, std::list<Entry>::iterator, KeyHash> index_;
  std::size_t bytes_ = 0;
  std::size_t made_ = 0;
  // Pixel runs by picture, then by the frame's place in it.
  std::unordered_map<std::string, std::unordered_map<std::uint64_t, std::vector<PixelRun>>> runs_;
};

}  // namespace qm::ui
