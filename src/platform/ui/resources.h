#pragma once

// Internal to the toolkit: fonts, text textures and pictures, cached per renderer.

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/ui/frame_cache.h"
#include "platform/ui/geometry.h"

namespace qm::ui {

// A texture of one line of text (white on transparent; colour it with a colour modulation).
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// A picture loaded from the assets, or made in memory (Resources::registerPicture).
struct Picture {
  // ARGB8888, to make frames from. One decoded from a file may be let go while others are used
  // (null then): ask Resources::pixels for it.
  SDL_Surface* surface = nullptr;
  int width = 0;
  int height = 0;
  bool hasTransparency = false;
  bool fromFile = false;       // its pixels can be decoded again
  std::uint64_t lastUsed = 0;  // Resources' count of pixel uses at its latest
};

class Resources {
 public:
  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // Drops every texture (they belong to the old renderer) and starts using `renderer`.
  void setRenderer(SDL_Renderer* renderer);
  SDL_Renderer* renderer() const { return renderer_; }

  // The font of `family` at `pixelSize`, or nullptr (logged once per file) when it cannot load.
  TTF_Font* font(const std::string& family, int pixelSize);
  // Window pixels per logical pixel: text is measured as it will be rasterised on screen.
  void setUiScale(float scale) { uiScale_ = scale; }
  // The width of `text` in that font (a sane estimate without the font), in logical pixels.
  float measure(const std::string& family, int pixelSize, std::string_view text);
  // The distance between baselines of consecutive lines.
  float lineHeight(const std::string& family, int pixelSize);
  // The cached texture of one line, or an empty one (nothing to draw).
  TextTexture textTexture(const std::string& family, int pixelSize, const std::string& line);

  // Decoded pictures kept at most, in bytes of pixels; the least recently used of those read from
  // files are let go beyond it. Frames are made from a picture once per size and then drawn
  // from the frame cache, so a photograph shown on one screen need not stay decoded for the rest
  // of the run; the sprite sheets of the screen in use stay.
  static constexpr std::size_t kPixelBudgetBytes = std::size_t(4) << 20;

  // The picture at the asset path, or nullptr (logged once) when it cannot load.
  const Picture* picture(const std::string& path);
  // The pixels of the picture at `path`, decoded again from its file if they were let go; null
  // when the picture cannot load.
  SDL_Surface* pixels(const std::string& path);
  // Bytes of the pictures decoded from files now.
  std::size_t decodedBytes() const { return decodedBytes_; }
  // True when a picture is known under `path` already (loaded or registered); loads nothing.
  bool hasPicture(const std::string& path) const;
  // Makes `path` name a copy of `surface` (any format), as if loaded from the assets: for
  // pictures made in memory. Replaces a picture of that name and drops its frames.
  void registerPicture(const std::string& path, SDL_Surface* surface);
  // Textures of pictures and their frames at their on-screen sizes, for this renderer.
  FrameCache& frames() { return frames_; }
  // A texture of the colour `rgb` (its alpha unused) without an alpha channel, at least `width`
  // × `height`: a large translucent area copied from it with an alpha modulation blends about
  // three times faster in the software renderer than a blended fill. Null without a renderer or
  // when SDL fails (logged once).
  SDL_Texture* solidTexture(Color rgb, int width, int height);

  // Counts for tests of the caches.
  std::size_t textCacheSize() const { return textLru_.size(); }

 private:
  float measureAt(const std::string& family, int pixelSize, std::string_view text);
  void trimText();

  SDL_Renderer* renderer_ = nullptr;
  float uiScale_ = 1;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
  std::unordered_map<std::string, float> widths_;  // measured widths by family, size and text

  using TextKey = std::tuple<std::string, int, std::string>;
  struct TextEntry {
    TextKey key;
    TextTexture value;
  };
  std::list<TextEntry> textLru_;  // most recently used first
  std::map<TextKey, std::list<TextEntry>::iterator> textIndex_;

  // Marks `pic` used, counts its pixels if they are new, and lets go of the least recently
  // used others beyond the budget.
  void usePixels(Picture& pic, bool decoded);

  std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;  // null: failed
  std::uint64_t pixelUses_ = 0;
  std::size_t decodedBytes_ = 0;
  FrameCache frames_{*this};

  struct SolidTexture {
    Color rgb{};
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  void dropSolidTextures();
  std::list<SolidTexture> solids_;  // most recently used first
};

// Logs `message` about `file` to stderr once per file for the whole run.
void logOnce(const std::string& file, const std::string& message);

}  // namespace qm::ui
