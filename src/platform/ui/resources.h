#pragma once

// Internal to the toolkit: fonts, text textures and pictures, cached per renderer.

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include "platform/ui/geometry.h"

namespace qm::ui {

// A texture of one line of text (white on transparent; colour it with a colour modulation).
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// A picture loaded from the assets.
struct Picture {
  SDL_Surface* surface = nullptr;  // ARGB8888, kept for scaled copies
  int width = 0;
  int height = 0;
  bool hasTransparency = false;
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
  // The width of `text` in that font (a sane estimate without the font).
  float measure(const std::string& family, int pixelSize, std::string_view text);
  // The distance between baselines of consecutive lines.
  float lineHeight(const std::string& family, int pixelSize);
  // The cached texture of one line, or an empty one (nothing to draw).
  TextTexture textTexture(const std::string& family, int pixelSize, const std::string& line);

  // The picture at the asset path, or nullptr (logged once) when it cannot load.
  const Picture* picture(const std::string& path);
  // The picture as a texture, optionally tinted and scaled to `size` device pixels (nearest
  // neighbour; size (0,0) means natural size). Cached by path, tint and size.
  SDL_Texture* pictureTexture(const std::string& path, std::optional<Color> tint, int width,
                              int height);

  // Counts for tests of the caches.
  std::size_t textCacheSize() const { return textLru_.size(); }
  std::size_t pictureTextureCount() const { return pictureLru_.size(); }

 private:
  void trimText();
  void trimPictures();

  SDL_Renderer* renderer_ = nullptr;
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

  std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;  // null: failed

  using PictureKey = std::tuple<std::string, std::uint32_t, int, int>;
  struct PictureEntry {
    PictureKey key;
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
  };
  std::list<PictureEntry> pictureLru_;
  std::map<PictureKey, std::list<PictureEntry>::iterator> pictureIndex_;
  std::size_t pictureBytes_ = 0;
};

// Logs `message` about `file` to stderr once per file for the whole run.
void logOnce(const std::string& file, const std::string& message);

}  // namespace qm::ui
