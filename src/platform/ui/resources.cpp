/*
 * Loads fonts, text and pictures on first request and keeps them under keys, so that later
 * requests are lookups. Fonts and picture records outlive a change of renderer, while text and
 * solid colour textures belong to the current one and go in setRenderer. Both texture lists keep
 * the latest used in front and are trimmed from the back. Pictures read from files share a byte
 * budget: usePixels frees the pixels used longest ago, and pixels() decodes them again. Failed
 * fonts and pictures are stored as null, so font() and picture() do not try them again.
 */
#include "platform/ui/resources.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/services/asset_paths.h"
#include "platform/ui/picture_files.h"
#include "platform/ui/text.h"

namespace qm::ui {

namespace {

constexpr std::size_t kTextCacheEntries = 512;
// Translucent colours in use at once: the scrim, a dim panel, a warning disc or two.
constexpr std::size_t kSolidTextures = 4;

struct FontFamily {
  std::string path;
  FontStyle style = FontStyle::regular;
};

// A static inside the function exists from its first call, so families can be registered even
// while other globals are being initialised.
std::map<std::string, FontFamily>& fontFamilies() {
  static std::map<std::string, FontFamily> families = {
      {"Pixel", {"assets/fonts/Pixel.ttf"}},
      {"Pixel Bold", {"assets/fonts/Pixel.ttf", FontStyle::bold}},
      {"Destroy", {"assets/fonts/Destroy.otf"}},
  };
  return families;
}

std::filesystem::path resolve(const std::string& path) {
  if (std::filesystem::path(path).is_absolute()) return path;
  return assetPath(path);
}

std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx and are not counted: "é" is two bytes but adds
  // one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// A picture that owns `argb`, an ARGB8888 surface.
std::unique_ptr<Picture> makePicture(SDL_Surface* argb) {
  auto pic = std::make_unique<Picture>();
  pic->surface = argb;
  pic->width = argb->w;
  pic->height = argb->h;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h && !pic->hasTransparency; ++y) {
    // Rows are stepped by pitch, not width, because SDL may pad them.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + std::ptrdiff_t(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      // One pixel that is not fully opaque settles it: the break ends this row and the loop
      // condition ends the rest.
      if ((row[x] >> 24) != 0xFF) {
        pic->hasTransparency = true;
        break;
      }
    }
  }
  SDL_UnlockSurface(argb);
  return pic;
}

std::size_t surfaceBytes(const SDL_Surface* s) {
  return std::size_t(s->pitch) * std::size_t(s->h);
}

// The picture in `file`, decoded, or null with `error` saying why.
std::unique_ptr<Picture> decode(const std::string& file, std::string& error) {
  SDL_Surface* loaded = loadPictureFile(file, error);
  if (!loaded) return nullptr;
  std::unique_ptr<Picture> pic = makePicture(loaded);
  // Only pictures marked so count towards the pixel budget and may lose their pixels.
  pic->fromFile = true;
  return pic;
}

}  // namespace

void registerFontFamily(std::string family, std::string relativePath, FontStyle style) {
  fontFamilies()[std::move(family)] = {std::move(relativePath), style};
}

void logOnce(const std::string& file, const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> logged;
  std::lock_guard lock(mutex);
  // The file alone is the key, so a later, different message about the same file is dropped too.
  if (!logged.insert(file).second) return;
  std::fprintf(stderr, "quillmont: %s: %s\n", file.c_str(), message.c_str());
}

Resources::Resources() {
  if (!TTF_WasInit() && TTF_Init() != 0) logOnce("SDL_ttf", TTF_GetError());
}

Resources::~Resources() {
  // Textures go first, through the same path as a change of renderer; fonts and surfaces do not
  // depend on one.
  setRenderer(nullptr);
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  for (auto& [path, picture] : pictures_) {
    if (picture) SDL_FreeSurface(picture->surface);
  }
}

// Call this while the old renderer still exists: SDL destroys a renderer's textures along with it,
// and the handles kept here would then dangle.
void Resources::setRenderer(SDL_Renderer* renderer) {
  if (renderer == renderer_) return;
  for (auto& e : textLru_) SDL_DestroyTexture(e.value.texture);
  textLru_.clear();
  textIndex_.clear();
  frames_.clear();
  dropSolidTextures();
  renderer_ = renderer;
}

void Resources::dropSolidTextures() {
  for (SolidTexture& s : solids_) SDL_DestroyTexture(s.texture);
  solids_.clear();
}

// The texture stays owned by this cache and may be destroyed by a later call, so use it at once
// and do not store it.
SDL_Texture* Resources::solidTexture(Color rgb, int width, int height) {
  if (!renderer_ || width <= 0 || height <= 0) return nullptr;
  // Alpha is levelled so that one colour at different opacities finds the same entry.
  rgb.a = 255;
  auto it = std::find_if(solids_.begin(), solids_.end(),
                         [rgb](const SolidTexture& s) { return s.rgb == rgb; });
  if (it != solids_.end()) {
    solids_.splice(solids_.begin(), solids_, it);
    if (it->width >= width && it->height >= height) return it->texture;
    // Too small: made again, as large as every request so far.
    width = std::max(width, it->width);
    // With 100 by 50 kept and 60 by 80 asked for, the new one is 100 by 80, so alternating
    // requests do not remake it each time.
    height = std::max(height, it->height);
    SDL_DestroyTexture(it->texture);
    solids_.pop_front();
  }
  // No alpha channel, so that the software renderer blends it by the texture's alpha alone.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
  const std::vector<std::uint32_t> pixels(
      std::size_t(width) * std::size_t(height),
      std::uint32_t(rgb.r) << 16 | std::uint32_t(rgb.g) << 8 | rgb.b);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4) != 0) {
    logOnce(
        "solid colour texture",
        std::string("cannot make one (translucent areas are filled instead): ") + SDL_GetError());
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  solids_.push_front({rgb, texture, width, height});
  // A fifth colour pushes out the one used longest ago; the new entry is in front and cannot be
  // the one dropped.
  if (solids_.size() > kSolidTextures) {
    SDL_DestroyTexture(solids_.back().texture);
    solids_.pop_back();
  }
  return texture;
}

TTF_Font* Resources::font(const std::string& family, int pixelSize) {
  pixelSize = std::max(1, pixelSize);
  const auto key = std::make_pair(family, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const auto& families = fontFamilies();
  auto fam = families.find(family);
  assert(fam != families.end() && "unknown font family: register it with registerFontFamily");
  const std::string path = resolve(fam->second.path).string();
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font)
    logOnce(path, std::string("cannot open font (text will not be drawn): ") + TTF_GetError());
  // A face without a bold cut of its own is emboldened by the font renderer.
  if (font && fam->second.style == FontStyle::bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // A null font is stored as well, so a file that cannot open is not tried at every measurement.
  fonts_[key] = font;
  return font;
}

float Resources::measure(const std::string& family, int pixelSize, std::string_view text) {
  if (text.empty()) return 0;
  if (uiScale_ != 1) {
    // Text is drawn rasterised at its size on screen: measure it there, so lines wrap where the
    // drawn glyphs end.
    const int devicePx = std::max(1, int(std::lround(float(pixelSize) * uiScale_)));
    return measureAt(family, devicePx, text) / uiScale_;
  }
  return measureAt(family, pixelSize, text);
}

// The size here is the one really rasterised, so remembered widths stay right when the UI scale
// changes.
float Resources::measureAt(const std::string& family, int pixelSize, std::string_view text) {
  // Layout measures the same strings on every build: remember them (forgetting all now and then).
  std::string key = family;
  // The separators keep size 1 with text "23" apart from size 12 with text "3".
  key += '\0';
  key += std::to_string(pixelSize);
  key += '\0';
  key += text;
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  if (widths_.size() > 8192) widths_.clear();
  TTF_Font* f = font(family, pixelSize);
  int w = 0, h = 0;
  // The estimate used when the font is missing or measuring fails: ten characters at size 20 give
  // about 110.
  float width = float(codePoints(text)) * float(pixelSize) * 0.55f;
  if (f && TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) == 0) width = float(w);
  widths_.emplace(std::move(key), width);
  return width;
}

float Resources::lineHeight(const std::string& family, int pixelSize) {
  if (uiScale_ != 1) {
    const int devicePx = std::max(1, int(std::lround(float(pixelSize) * uiScale_)));
    if (TTF_Font* f = font(family, devicePx)) return float(TTF_FontLineSkip(f)) / uiScale_;
  }
  TTF_Font* f = font(family, pixelSize);
  if (f) return float(TTF_FontLineSkip(f));
  // Without any font, size 16 gives 19.2, rounded up to 20.
  return std::ceil(float(pixelSize) * 1.2f);
}

TextTexture Resources::textTexture(const std::string& family, int pixelSize,
                                   const std::string& line) {
  if (line.empty() || !renderer_) return {};
  TextKey key{family, pixelSize, line};
  if (auto it = textIndex_.find(key); it != textIndex_.end()) {
    // Splicing moves the node without invalidating iterators, so the index needs no update.
    textLru_.splice(textLru_.begin(), textLru_, it->second);
    return it->second->value;
  }
  TextTexture made;
  if (TTF_Font* f = font(family, pixelSize)) {
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
      made.texture = SDL_CreateTextureFromSurface(renderer_, s);
      made.width = s->w;
      made.height = s->h;
      SDL_FreeSurface(s);
      if (made.texture) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeNearest);
      }
    }
  }
  // An empty result is kept too, so a line that could not be rendered is not rendered again until
  // its entry is dropped.
  textLru_.push_front({key, made});
  textIndex_[key] = textLru_.begin();
  trimText();
  return made;
}

void Resources::trimText() {
  while (textLru_.size() > kTextCacheEntries) {
    SDL_DestroyTexture(textLru_.back().value.texture);
    // The key is read from the list node, so the index entry must go before the node does.
    textIndex_.erase(textLru_.back().key);
    textLru_.pop_back();
  }
}

const Picture* Resources::picture(const std::string& path) {
  // A hit does not count as a use of the pixels; only pixels() renews an entry's place in the
  // budget.
  if (auto it = pictures_.find(path); it != pictures_.end()) return it->second.get();
  const std::string file = resolve(path).string();
  std::string error;
  std::unique_ptr<Picture> pic = decode(file, error);
  if (!pic) logOnce(file, "cannot load picture (it will not be drawn): " + error);
  Picture* result = pic.get();
  pictures_[path] = std::move(pic);
  if (result) usePixels(*result, true);
  return result;
}

SDL_Surface* Resources::pixels(const std::string& path) {
  auto it = pictures_.find(path);
  if (it == pictures_.end()) {
    // This leaves an entry even on failure, so the second lookup finds one.
    picture(path);
    it = pictures_.find(path);
  }
  Picture* pic = it->second.get();
  if (!pic) return nullptr;
  if (pic->surface) {
    usePixels(*pic, false);
    return pic->surface;
  }
  const std::string file = resolve(path).string();
  std::string error;
  std::unique_ptr<Picture> again = decode(file, error);
  // The width and height were already handed out through picture(), so pixels of another size are
  // refused.
  if (!again || again->width != pic->width || again->height != pic->height) {
    logOnce(file, "cannot load picture again (it will not be drawn): " +
                      (again ? std::string("its size changed") : error));
    if (again) SDL_FreeSurface(again->surface);
    return nullptr;
  }
  // Picture does not free its surface, so taking the pointer is enough and the temporary record
  // can simply go.
  pic->surface = again->surface;
  usePixels(*pic, true);
  return pic->surface;
}

// Frees other pictures' surfaces, so a surface got from pixels() is good only until another
// picture is loaded or decoded again. The Picture records stay, with their sizes.
void Resources::usePixels(Picture& pic, bool decoded) {
  pic.lastUsed = ++pixelUses_;
  if (!pic.fromFile) return;
  if (decoded) decodedBytes_ += surfaceBytes(pic.surface);
  // Two 800 by 800 pictures take 2,560,000 bytes each, together more than the 4,194,304 allowed,
  // so decoding the second frees the first.
  while (decodedBytes_ > kPixelBudgetBytes) {
    Picture* oldest = nullptr;
    for (auto& [path, other] : pictures_) {
      // The picture just used is spared, so one larger than the whole budget still stays decoded;
      // registered ones are passed over because no file can restore them.
      if (other && other->fromFile && other->surface && other.get() != &pic &&
          (!oldest || other->lastUsed < oldest->lastUsed)) {
        oldest = other.get();
      }
    }
    if (!oldest) break;
    decodedBytes_ -= surfaceBytes(oldest->surface);
    SDL_FreeSurface(oldest->surface);
    oldest->surface = nullptr;
  }
}

bool Resources::hasPicture(const std::string& path) const {
  const auto it = pictures_.find(path);
  return it != pictures_.end() && it->second;
}

void Resources::registerPicture(const std::string& path, SDL_Surface* surface) {
  assert(surface && "registerPicture: no surface");
  frames_.forget(path);
  if (auto it = pictures_.find(path); it != pictures_.end() && it->second) {
    Picture& old = *it->second;
    // Pixels already let go were subtracted then, so only a surface still held is taken off.
    if (old.fromFile && old.surface) decodedBytes_ -= surfaceBytes(old.surface);
    if (old.surface) SDL_FreeSurface(old.surface);
  }
  std::unique_ptr<Picture> pic;
  // The conversion makes a new surface, and the caller keeps ownership of the one passed in.
  if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0))
    pic = makePicture(argb);
  if (!pic)
    logOnce(path, std::string("cannot convert picture (it will not be drawn): ") + SDL_GetError());
  // Stored even when null, because the old record's surface is freed by now. Pointers that
  // picture() gave for this path end here.
  pictures_[path] = std::move(pic);
}

}  // namespace qm::ui
