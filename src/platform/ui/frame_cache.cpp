#include "platform/ui/frame_cache.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>

#include "platform/ui/frame_parts.h"
#include "platform/ui/frame_pixels.h"
#include "platform/ui/resources.h"

namespace qm::ui {

namespace {

// A static texture of `format` holding `box` of the ARGB8888 surface `s`, or null when SDL fails.
//
// SDL's software renderer copies rows whose texture and target both have pitches that are a
// multiple of 8 bytes with its own MMX or SSE loops (the SSE one writing around the cache, row
// ends and all), which copy ground tiles several times slower than the C library's memcpy it
// uses otherwise. Window pitches are such multiples, so a texture an even number of pixels wide
// gets one unused column.
SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* s, const SDL_Rect& box,
                    std::uint32_t format) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, box.w | 1, box.h);
  if (!texture) return nullptr;
  const SDL_Rect to{0, 0, box.w, box.h};
  const auto* from = reinterpret_cast<const std::uint8_t*>(pixelRow(s, box.y) + box.x);
  if (SDL_UpdateTexture(texture, &to, from, s->pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace

bool operator==(const FrameKey& a, const FrameKey& b) {
  return a.picture == b.picture && a.frame.x == b.frame.x && a.frame.y == b.frame.y &&
         a.frame.w == b.frame.w && a.frame.h == b.frame.h && a.width == b.width &&
         a.height == b.height && a.flip == b.flip && a.quarterTurns == b.quarterTurns &&
         a.angle == b.angle && a.overlay == b.overlay && a.byParts == b.byParts;
}

std::size_t FrameCache::KeyHash::operator()(const FrameKey& key) const {
  std::size_t h = std::hash<std::string>{}(key.picture);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (int v : {key.frame.x, key.frame.y, key.frame.w, key.frame.h, key.width, key.height}) {
    mix(std::size_t(v));
  }
  mix(std::size_t(key.flip));
  mix(std::size_t(key.quarterTurns));
  mix(std::hash<float>{}(key.angle));
  mix(std::size_t(key.byParts));
  if (key.overlay) {
    const Color c = *key.overlay;
    mix(std::size_t(c.a) << 24 | std::size_t(c.r) << 16 | std::size_t(c.g) << 8 | c.b);
  }
  return h;
}

FrameCache::FrameCache(Resources& resources, std::optional<std::size_t> budgetBytes)
    : resources_(resources), budgetBytes_(budgetBytes) {}

std::size_t FrameCache::budgetBytes() const {
  if (budgetBytes_) return *budgetBytes_;
  int w = 0, h = 0;
  SDL_Renderer* renderer = resources_.renderer();
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return kMinimumBudgetBytes;
  return std::max(kMinimumBudgetBytes, kOutputsInBudget * std::size_t(w) * std::size_t(h) * 4);
}

FrameCache::~FrameCache() {
  clear();
}

std::optional<FrameKey> FrameCache::normalised(const FrameKey& key) const {
  const Picture* pic = resources_.picture(key.picture);
  if (!pic) return std::nullopt;
  FrameKey k = key;
  if (k.frame.w <= 0 || k.frame.h <= 0) k.frame = {0, 0, pic->width, pic->height};
  assert(k.frame.x >= 0 && k.frame.y >= 0 && k.frame.x + k.frame.w <= pic->width &&
         k.frame.y + k.frame.h <= pic->height && "FrameCache: the frame lies outside its picture");
  if (k.width <= 0 || k.height <= 0) {
    k.width = k.frame.w;
    k.height = k.frame.h;
  }
  if (k.overlay && k.overlay->a == 0) k.overlay.reset();
  return k;
}

bool FrameCache::contains(const FrameKey& key) const {
  const auto k = normalised(key);
  return k && index_.contains(*k);
}

bool FrameCache::followRenderer() {
  // Textures belong to one renderer: a new one (a new window) starts an empty cache.
  if (resources_.renderer() != renderer_) {
    clear();
    renderer_ = resources_.renderer();
  }
  return renderer_ != nullptr;
}

const FrameTexture* FrameCache::frameNear(const FrameKey& key) {
  if (!followRenderer()) return nullptr;
  if (auto it = index_.find(key); it != index_.end()) return used(it->second);
  if (key.angle == 0) {
    if (const std::optional<FrameKey> k = normalised(key)) {
      FrameKey near = *k;
      for (const int dw : {0, -1, 1}) {
        for (const int dh : {0, -1, 1}) {
          near.width = k->width + dw;
          near.height = k->height + dh;
          if (auto it = index_.find(near); it != index_.end()) return used(it->second);
        }
      }
    }
  }
  return frame(key);
}

const FrameTexture* FrameCache::used(std::list<Entry>::iterator entry) {
  lru_.splice(lru_.begin(), lru_, entry);
  return &entry->frame;
}

const std::vector<PixelRun>* FrameCache::pixelRuns(const std::string& picture,
                                                   const SDL_Rect& frame) {
  const std::uint64_t place =
      std::uint64_t(std::uint16_t(frame.x)) | std::uint64_t(std::uint16_t(frame.y)) << 16 |
      std::uint64_t(std::uint16_t(frame.w)) << 32 | std::uint64_t(std::uint16_t(frame.h)) << 48;
  auto& ofPicture = runs_[picture];
  if (auto it = ofPicture.find(place); it != ofPicture.end()) return &it->second;
  SDL_Surface* s = resources_.pixels(picture);
  if (!s) return nullptr;
  assert(frame.x >= 0 && frame.y >= 0 && frame.x + frame.w <= s->w && frame.y + frame.h <= s->h &&
         "FrameCache: a frame must lie inside its picture");
  SDL_LockSurface(s);
  std::vector<PixelRun>& runs = ofPicture[place] = pixelRunsOf(s, frame);
  SDL_UnlockSurface(s);
  return &runs;
}

const FrameTexture* FrameCache::frame(const FrameKey& key) {
  if (!followRenderer()) return nullptr;
  // A key spelled out in full, as sprites ask, is found without a look at its picture.
  const bool full = key.frame.w > 0 && key.frame.h > 0 && key.width > 0 && key.height > 0 &&
                    (!key.overlay || key.overlay->a != 0);
  std::optional<FrameKey> k;
  if (!full && !(k = normalised(key))) return nullptr;
  if (auto it = index_.find(full ? key : *k); it != index_.end()) return used(it->second);
  if (full && !(k = normalised(key))) return nullptr;
  if (k->angle != 0) {
    const std::size_t hash = KeyHash{}(*k);
    const auto asked = std::find(turnsAskedFor_.begin(), turnsAskedFor_.end(), hash);
    if (asked == turnsAskedFor_.end()) {
      if (turnsAskedFor_.size() == kTurnsRemembered) turnsAskedFor_.erase(turnsAskedFor_.begin());
      turnsAskedFor_.push_back(hash);
      return nullptr;
    }
    turnsAskedFor_.erase(asked);
  }
  std::optional<FrameTexture> made = make(*k);
  if (!made) return nullptr;
  ++made_;
  // The budget counts the frames' own pixels (and those of their even translucent parts).
  const std::size_t bytes = (std::size_t(made->textureBox.w) * std::size_t(made->textureBox.h) +
                             std::size_t(made->evenBox.w) * std::size_t(made->evenBox.h)) *
                            4;
  lru_.push_front({std::move(*k), std::move(*made), bytes});
  index_.emplace(lru_.front().key, lru_.begin());
  bytes_ += bytes;
  trim();
  return &lru_.front().frame;
}

std::optional<FrameTexture> FrameCache::make(const FrameKey& key) {
  assert(key.quarterTurns >= 0 && key.quarterTurns <= 3 && "FrameCache: 0 to 3 quarter turns");
  SDL_Surface* picture = resources_.pixels(key.picture);
  if (!picture) return std::nullopt;
  // Scaled before it turns: an odd number of quarter turns swaps the sides.
  const bool swapped = key.quarterTurns % 2 == 1;
  const int scaledWidth = swapped ? key.height : key.width;
  const int scaledHeight = swapped ? key.width : key.height;
  // Most frames are scaled into memory kept from one to the next: a new surface would be cleared
  // first, and fresh pages faulted in, for every frame of every explosion.
  const std::size_t pixels = std::size_t(scaledWidth) * std::size_t(scaledHeight);
  SDL_Surface* surface = nullptr;
  if (pixels <= kScratchPixels) {
    if (scratch_.size() < pixels) scratch_.resize(pixels);
    surface = SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), scaledWidth, scaledHeight, 32,
                                                 scaledWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  } else {
    surface =
        SDL_CreateRGBSurfaceWithFormat(0, scaledWidth, scaledHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  if (!surface) {
    logOnce("frame cache",
            std::string("cannot make a frame (it will not be drawn): ") + SDL_GetError());
    return std::nullopt;
  }
  // Copy the frame's pixels as they are (alpha included), scaling nearest-neighbour.
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_Rect src = key.frame;
  if (scaledWidth == src.w && scaledHeight == src.h) {
    SDL_BlitSurface(picture, &src, surface, nullptr);
  } else {
    SDL_BlitScaled(picture, &src, surface, nullptr);
  }
  FrameTexture made;
  made.width = key.width;
  made.height = key.height;
  SDL_LockSurface(surface);
  if (key.flip == Flip::horizontal) mirrorRows(surface);
  // Takes `turned` in place of the locked surface, freeing that one; false (logged) when turning
  // failed.
  const auto replaceBy = [&surface](SDL_Surface* turned) {
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    surface = turned;
    if (!turned) {
      logOnce("frame cache",
              std::string("cannot make a frame (it will not be drawn): ") + SDL_GetError());
      return false;
    }
    SDL_LockSurface(surface);
    return true;
  };
  if (key.quarterTurns != 0 && !replaceBy(turnedByQuarters(surface, key.quarterTurns)))
    return std::nullopt;
  if (key.angle != 0) {
    if (!replaceBy(turnedByAngle(surface, key.angle))) return std::nullopt;
    made.width = surface->w;
    made.height = surface->h;
  }
  if (key.overlay) layColourOver(surface, *key.overlay);
  cutIntoParts(surface, made);
  // What needs no alpha channel is kept without one, as the window's pixels are: the software
  // renderer then copies it row by row as plain memory instead of converting pixel by pixel,
  // several times faster. So is a frame without a pixel that is not opaque (the ground), and one
  // asked for by its parts whose translucent ones, if any, have one alpha (they go to
  // evenTexture). A frame that may be copied whole keeps its alpha: without it, its transparent
  // pixels would be copied as the colour they hide.
  const Picture* pic = resources_.picture(key.picture);
  const std::optional<std::uint8_t> even =
      made.cut && !made.translucentParts.empty() ? evenAlpha(surface, made) : std::nullopt;
  made.opaque = !pic->hasTransparency && key.angle == 0;
  const bool partsOnly = key.byParts && made.cut && (made.translucentParts.empty() || even);
  made.alphaChannel = !made.opaque && !partsOnly;
  // Drawn only by its parts, a frame keeps only the box around its opaque ones.
  made.textureBox = made.whole();
  if (!made.alphaChannel && !made.opaque && !made.opaqueParts.empty()) {
    SDL_Rect box = made.opaqueParts.front();
    for (const SDL_Rect& part : made.opaqueParts) SDL_UnionRect(&box, &part, &box);
    made.textureBox = box;
  }
  made.texture = upload(renderer_, surface, made.textureBox,
                        made.alphaChannel ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  const auto failed = [&surface] {
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    logOnce("frame cache",
            std::string("cannot make a frame (it will not be drawn): ") + SDL_GetError());
    return std::nullopt;
  };
  if (!made.texture) return failed();
  if (even) {
    // The translucent pixels without their alpha, over the box that holds them all.
    SDL_Rect box = made.translucentParts.front();
    for (const SDL_Rect& part : made.translucentParts) SDL_UnionRect(&box, &part, &box);
    for (int y = box.y; y < box.y + box.h; ++y) {
      std::uint32_t* row = pixelRow(surface, y);
      for (int x = box.x; x < box.x + box.w; ++x) row[x] |= 0xFF000000u;
    }
    SDL_Texture* texture = upload(renderer_, surface, box, SDL_PIXELFORMAT_RGB888);
    if (!texture) {
      SDL_DestroyTexture(made.texture);
      return failed();
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    made.evenTexture = texture;
    made.evenBox = box;
    made.evenAlpha = *even;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(made.texture,
                          pic->hasTransparency ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
  return made;
}

void FrameCache::destroy(FrameTexture& frame) {
  SDL_DestroyTexture(frame.texture);
  if (frame.evenTexture) SDL_DestroyTexture(frame.evenTexture);
}

void FrameCache::trim() {
  // Keep at least the entry just made, even if it alone is over the budget.
  const std::size_t budget = budgetBytes();
  while (bytes_ > budget && lru_.size() > 1) {
    destroy(lru_.back().frame);
    bytes_ -= lru_.back().bytes;
    index_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

void FrameCache::clear() {
  for (Entry& e : lru_) destroy(e.frame);
  lru_.clear();
  index_.clear();
  turnsAskedFor_.clear();
  bytes_ = 0;
}

void FrameCache::forget(const std::string& picture) {
  runs_.erase(picture);
  for (auto it = lru_.begin(); it != lru_.end();) {
    if (it->key.picture != picture) {
      ++it;
      continue;
    }
    destroy(it->frame);
    bytes_ -= it->bytes;
    index_.erase(it->key);
    it = lru_.erase(it);
  }
}

}  // namespace qm::ui
