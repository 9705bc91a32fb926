#include "platform/engine/view/game_view.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <map>

#include "platform/engine/picture_info.h"
#include "platform/engine/render_target.h"
#include "platform/engine/transform.h"
#include "platform/ui/build_scope.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/input_map.h"
#include "platform/ui/paint.h"
#include "platform/ui/resources.h"
#include "platform/ui/text_layout.h"

namespace qm::engine {

namespace {

// The engine names pictures as the field does ("tile.png"); the toolkit finds them under the
// assets' images folder. A name with a folder in it is taken as it is.
std::string assetPath(const std::string& picture) {
  if (picture.find('/') != std::string::npos) return picture;
  return "assets/images/" + picture;
}

ui::Rect toUi(const Rect& r) {
  return {float(r.x), float(r.y), float(r.width), float(r.height)};
}

// A one-pixel white picture: filled shapes that turn are drawn as a tinted, stretched sprite.
constexpr const char* kWhitePixel = "engine:white";

// Draws the engine's shapes and sprites on the toolkit's canvas, resolving the engine's transform
// stack into each call (the canvas itself only translates and scales).
class CanvasTarget final : public RenderTarget {
 public:
  CanvasTarget(ui::Canvas& canvas, Vec2 origin) : canvas_(canvas) {
    stack_.push(origin, {1, 1}, 0);
  }

  void pushTransform(Vec2 translate, Vec2 scale, double angle) override {
    stack_.push(translate, scale, angle);
  }
  void popTransform() override { stack_.pop(); }

  void fillRect(const Rect& rect, Color color) override {
    const Placement p = place(stack_.current(), rect);
    if (std::abs(p.angle) < 1e-9) {
      canvas_.fillRect(toUi(p.rect()), color);
      return;
    }
    ensureWhitePixel();
    canvas_.drawSprite({.picture = kWhitePixel,
                        .dst = toUi(p.rect()),
                        .angle = float(p.angle),
                        .opacity = color.a / 255.f,
                        .tint = Color{color.r, color.g, color.b, 255}});
  }

  void fillCircle(Vec2 center, double radius, Color color) override {
    const Affine& m = stack_.current();
    const Vec2 c = m.apply(center);
    canvas_.fillCircle({float(c.x), float(c.y)}, float(radius * m.scaleX()), color);
  }

  void drawSprite(const SpriteDraw& sprite) override { canvas_.drawSprite(toCanvas(sprite)); }
  void prepareSprite(const SpriteDraw& sprite) override { canvas_.prepareSprite(toCanvas(sprite)); }

 private:
  ui::SpriteDraw toCanvas(const SpriteDraw& sprite) const {
    const Placement p = place(stack_.current(), sprite.destination, sprite.flip);
    const bool tinted = sprite.tint.r != 255 || sprite.tint.g != 255 || sprite.tint.b != 255;
    return {
        .picture = assetPath(sprite.picture),
        .frame = {int(std::lround(sprite.source.x)), int(std::lround(sprite.source.y)),
                  int(std::lround(sprite.source.width)), int(std::lround(sprite.source.height))},
        .dst = toUi(p.rect()),
        .flip = p.flip,
        .angle = float(p.angle),
        .opacity = float(sprite.opacity) * sprite.tint.a / 255.f,
        .tint = tinted
                    ? std::optional<Color>(Color{sprite.tint.r, sprite.tint.g, sprite.tint.b, 255})
                    : std::nullopt,
        .blend = sprite.blend == Blend::opaque ? ui::Blend::opaque : ui::Blend::blended,
    };
  }

  void ensureWhitePixel() {
    ui::Resources& res = canvas_.resources();
    if (res.hasPicture(kWhitePixel)) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    *static_cast<std::uint32_t*>(s->pixels) = 0xFFFFFFFFu;
    res.registerPicture(kWhitePixel, s);
    SDL_FreeSurface(s);
  }

  ui::Canvas& canvas_;
  TransformStack stack_;
};

// The view's widget: a box that the game fills.
class GameViewWidget final : public ui::Widget {
 public:
  GameViewWidget(Game& game, PictureInfo& pictures, std::function<void(ui::Resources&)> bind,
                 std::map<KeyCode, int>& pressed)
      : game_(game), pictures_(pictures), bind_(std::move(bind)), pressed_(pressed) {}
  std::string_view typeName() const override { return "GameView"; }
  ui::HitTest hitBehavior() const override { return ui::HitTest::opaque; }

  void attach(ui::BuildScope& scope) override {
    Game* game = &game_;
    std::map<KeyCode, int>* pressed = &pressed_;
    // Two inputs of one direction (W and Up) hold it once: it comes up with the last of them.
    scope.listenToKeys({
        .onKeyDown =
            [game, pressed](SDL_Keycode k, Uint16) {
              const KeyCode code = gameKeyOf(k);
              if ((*pressed)[code]++ == 0) game->keyDown(code);
            },
        .onKeyUp =
            [game, pressed](SDL_Keycode k, Uint16) {
              const KeyCode code = gameKeyOf(k);
              auto it = pressed->find(code);
              if (it == pressed->end()) return;
              if (--it->second == 0) {
                pressed->erase(it);
                game->keyUp(code);
              }
            },
        // The walking inputs belong to the game while it is shown, not to the focus among the
        // buttons laid over it.
        .claims =
            [](SDL_Keycode k) {
              const KeyCode code = gameKeyOf(k);
              return code == KeyCode::arrowUp || code == KeyCode::arrowDown ||
                     code == KeyCode::arrowLeft || code == KeyCode::arrowRight;
            },
    });
  }

  void claimGestures(ui::GestureClaim& claim) const override {
    if (claim.panClaimed) return;
    claim.panClaimed = true;
    Game* game = &game_;
    const ui::Point origin = rect().origin();
    claim.onPanStart = [game, origin](ui::Point p) {
      game->dragStart({p.x - origin.x, p.y - origin.y});
    };
    claim.onPanUpdate = [game, origin](const ui::PanUpdate& u) {
      game->dragUpdate({u.position.x - origin.x, u.position.y - origin.y});
    };
    claim.onPanEnd = [game] { game->dragEnd(); };
  }

  // The view always paints all of its box: the game where it covers it, the window's background
  // below it where it does not.
  bool coversOpaque(const ui::Rect& area) const override {
    const ui::Rect& r = rect();
    return area.x >= r.x && area.y >= r.y && area.right() <= r.right() &&
           area.bottom() <= r.bottom();
  }

  void paint(ui::Canvas& canvas) const override {
    if (!game_.hasSize() || !game_.coversView()) canvas.fillRect(rect(), canvas.theme().surface);
    if (!game_.hasSize()) return;
    canvas.pushClip(rect());
    renderGame(game_, canvas, rect().origin());
    canvas.popClip();
  }

 protected:
  ui::Size performLayout(const ui::Constraints& c) override {
    const ui::Size size = c.biggest();
    bind_(ui::currentResources());
    game_.setPictureInfo(pictures_);
    if (!game_.hasSize() || game_.size().x != size.width || game_.size().y != size.height) {
      game_.resize({size.width, size.height});
    }
    return size;
  }

 private:
  Game& game_;
  PictureInfo& pictures_;
  std::function<void(ui::Resources&)> bind_;
  std::map<KeyCode, int>& pressed_;
};

}  // namespace

void renderGame(Game& game, ui::Canvas& canvas, ui::Point origin) {
  CanvasTarget target(canvas, {origin.x, origin.y});
  game.render(target);
}

KeyCode gameKeyOf(SDL_Keycode key) {
  constexpr std::pair<ui::Action, KeyCode> kWalks[] = {
      {ui::Action::walkUp, KeyCode::arrowUp},
      {ui::Action::walkDown, KeyCode::arrowDown},
      {ui::Action::walkLeft, KeyCode::arrowLeft},
      {ui::Action::walkRight, KeyCode::arrowRight}};
  for (const auto& [action, code] : kWalks) {
    if (ui::isAction(action, key)) return code;
  }
  // Any other input is held as itself: it walks nobody, but it is a key held.
  return KeyCode{key};
}

// Picture sizes, as the toolkit's resources know them (loading a picture the first time asked).
class GameView::PictureSizes final : public PictureInfo {
 public:
  void bind(ui::Resources& resources) { resources_ = &resources; }
  std::optional<Vec2> pictureSize(const std::string& path) const override {
    if (!resources_) return std::nullopt;
    const ui::Picture* p = resources_->picture(assetPath(path));
    if (!p) return std::nullopt;
    return Vec2{double(p->width), double(p->height)};
  }

 private:
  ui::Resources* resources_ = nullptr;
};

GameView::GameView(ui::Screen& owner, Game& game)
    : game_(game), pictures_(std::make_unique<PictureSizes>()), ticker_(owner, [this](Duration dt) {
        // The game loads with its first size, from the first layout; until then there is
        // nothing to step. The frame's time becomes fixed steps of game time, so the game is the
        // same whatever the display's rate.
        if (game_.hasSize()) game_.advance(std::chrono::duration<double>(dt).count());
      }) {
  ticker_.start();
}

GameView::~GameView() = default;

ui::WidgetPtr GameView::widget() {
  PictureSizes* pictures = pictures_.get();
  return std::make_unique<GameViewWidget>(
      game_, *pictures_, [pictures](ui::Resources& res) { pictures->bind(res); }, pressed_);
}

void GameView::start() {
  ticker_.start();
}
void GameView::stop() {
  ticker_.stop();
}
bool GameView::running() const {
  return ticker_.running();
}

}  // namespace qm::engine
