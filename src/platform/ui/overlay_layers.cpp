/*
 * Keeps the open dialogs and one snack bar message as plain state, and turns that state into
 * widget trees during the build pass. Opening, closing and showing only change the state, so a
 * dialog's code can close its own dialog while it is still running. build() then destroys what was
 * marked closed and makes a new tree for each open dialog and for the message. Those trees are
 * what collectLayers() and the two top-dialog lookups hand out, so a dialog opened since the last
 * build is counted as open but has no layer yet.
 */
#include "platform/ui/overlay_layers.h"

#include <cassert>

#include "platform/ui/build_owner.h"
#include "platform/ui/decoration.h"
#include "platform/ui/gesture_claim.h"
#include "platform/ui/host.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"

namespace qm::ui {

namespace {

using namespace std::chrono_literals;
constexpr Duration kSnackBarTime = 4000ms;

// Path seeds of the layers that no screen builds, apart from the root's (0).
constexpr std::uint64_t kDialogSeedFactor = 7919;
// The snack bar's tree is attached with dialog id 0, which no dialog has, because ids start at 1.
constexpr std::uint64_t kSnackBarSeed = 0x5ac4ba7;

// The dimmed layer under a dialog; it takes every tap that misses the dialog.
class ScrimWidget final : public Widget {
 public:
  explicit ScrimWidget(std::function<void()> onTap) : onTap_(std::move(onTap)) {}
  std::string_view typeName() const override { return "Scrim"; }
  HitTest hitBehavior() const override { return HitTest::opaque; }
  void paint(Canvas& canvas) const override { canvas.fillRect(rect(), canvas.theme().scrim); }
  // A tap that something else has already claimed is left alone. Otherwise the scrim claims it
  // even when onTap_ is empty, so a tap beside a dialog that can't be dismissed this way is used
  // up without closing anything.
  void claimGestures(GestureClaim& claim) const override {
    if (!claim.tapClaimed) {
      claim.tapClaimed = true;
      claim.onTap = onTap_;
      claim.tapRect = rect();
      claim.tapPath = pathId();
    }
    claim.panClaimed = true;  // drags on the scrim go nowhere
  }

 protected:
  Size performLayout(const Constraints& c) override { return c.biggest(); }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// One stacked dialog. Its content comes from either `screen` or `builder`, depending on which
// open() made it, and `tree` stays null until the first build.
struct OverlayLayers::Dialog {
  std::uint64_t id = 0;
  Dismissible dismissible = Dismissible::byTapOutside;
  DialogBuilder builder;
  std::unique_ptr<Screen> screen;
  BuildContext context;
  // Compared by address in closeOpenedBy() and not dereferenced here.
  const Screen* opener = nullptr;
  bool closed = false;
  // Declared last, so it is destroyed first, before the context and the screen its widgets were
  // built from.
  WidgetPtr tree;
};

OverlayLayers::OverlayLayers(Host& host, BuildOwner& builder) : host_(host), builder_(builder) {}

OverlayLayers::~OverlayLayers() {
  destroyAll();
}

DialogHandle OverlayLayers::open(const BuildContext& opener, DialogBuilder builder,
                                 Dismissible dismissible) {
  assert(builder && "showDialog: no builder");
  auto d = std::make_unique<Dialog>();
  d->builder = std::move(builder);
  return push(opener, std::move(d), dismissible);
}

DialogHandle OverlayLayers::open(const BuildContext& opener, std::unique_ptr<Screen> content,
                                 Dismissible dismissible) {
  assert(content && "showDialog: no screen");
  auto d = std::make_unique<Dialog>();
  d->screen = std::move(content);
  return push(opener, std::move(d), dismissible);
}

// The new dialog takes over the opener's screen and scopes. A dialog opened through this dialog's
// own context therefore records the same screen as its opener, and closeOpenedBy() closes both
// together.
DialogHandle OverlayLayers::push(const BuildContext& opener, std::unique_ptr<Dialog> d,
                                 Dismissible dismissible) {
  d->id = nextDialogId_++;
  d->dismissible = dismissible;
  d->opener = opener.screen_;
  d->context.host_ = &host_;
  d->context.screen_ = opener.screen_;
  d->context.dialogId_ = d->id;
  d->context.scopes_ = opener.scopes_;
  // Copied out because `d` is moved into the list before the handle is made.
  const std::uint64_t id = d->id;
  dialogs_.push_back(std::move(d));
  host_.markNeedsBuild();
  return DialogHandle(&host_, id);
}

// An unknown id or a second close changes nothing, asks for no build and returns false.
bool OverlayLayers::close(std::uint64_t id) {
  bool closed = false;
  for (auto& d : dialogs_) {
    if (d->id == id && !d->closed) {
      d->closed = true;
      closed = true;
    }
  }
  if (closed) host_.markNeedsBuild();
  return closed;
}

bool OverlayLayers::isOpen(std::uint64_t id) const {
  for (auto& d : dialogs_) {
    if (d->id == id) return !d->closed;
  }
  return false;
}

std::size_t OverlayLayers::openCount() const {
  std::size_t n = 0;
  for (auto& d : dialogs_) n += !d->closed;
  return n;
}

void OverlayLayers::closeOpenedBy(const Screen& screen) {
  for (auto& d : dialogs_) {
    if (d->opener == &screen) d->closed = true;
  }
  // The owner is checked so that a screen going away leaves another screen's message up.
  if (snack_ && snackOwner_ == &screen) hideSnackBar();
}

void OverlayLayers::showSnackBar(const BuildContext& shownOn, std::string text) {
  // A message pressed for again and again is one message, not a queue that follows the player
  // from page to page: the newest takes the place of the one shown and starts its time afresh.
  snack_ = std::move(text);
  snackOwner_ = shownOn.screen_;
  host_.markNeedsBuild();
  snackTimer_ = host_.loop().startTimer(kSnackBarTime, [this] { hideSnackBar(); });
}

void OverlayLayers::hideSnackBar() {
  // Also needed when the message goes early with its screen: a timer left running would cut the
  // next message short.
  snackTimer_.cancel();
  snack_.reset();
  snackOwner_ = nullptr;
  host_.markNeedsBuild();
}

// Closed dialogs are moved out and the list is cleaned of null entries before any of them is
// destroyed. A destructor that comes back into closeOpenedBy() thus walks a whole list, and what
// it marks closed is picked up by the next round. With dialogs 2 and 3 closed, 3 is destroyed
// first.
void OverlayLayers::sweepClosed() {
  while (true) {
    std::vector<std::unique_ptr<Dialog>> gone;
    for (auto& d : dialogs_) {
      if (d->closed) gone.push_back(std::move(d));
    }
    std::erase(dialogs_, nullptr);
    if (gone.empty()) return;
    // Destroying a dialog's screen may close further dialogs it opened: loop until none.
    while (!gone.empty()) gone.pop_back();
  }
}

WidgetPtr OverlayLayers::dialogLayer(Dialog& d) {
  // The handlers below capture the id instead of the Dialog, so they hold no reference to an
  // object that a later sweep destroys.
  const std::uint64_t id = d.id;
  auto onScrimTap = d.dismissible == Dismissible::byTapOutside
                        ? std::function<void()>([this, id] { host_.closeDialog(id); })
                        : std::function<void()>();
  Children layer;
  layer.add(std::make_unique<ScrimWidget>(std::move(onScrimTap)));
  WidgetPtr content = d.screen ? screenSlot(*d.screen) : d.builder(d.context);
  // The content stays at least 24 from each edge: a window 800 wide leaves it 752. A builder that
  // returns null leaves the scrim alone on the layer.
  if (content) layer.add(center(padding(EdgeInsets::all(24), std::move(content))));
  WidgetPtr tree = stack(std::move(layer), {.fit = StackFit::expand});
  // Escape closes what a tap outside closes, and nothing else.
  if (d.dismissible == Dismissible::byTapOutside) {
    tree = keyboardListener({.onKeyDown =
                                 [this, id](SDL_Keycode key, Uint16) {
                                   if (isAction(Action::back, key)) host_.closeDialog(id);
                                 }},
                            std::move(tree));
  }
  // The seed comes from the id, not from the place in the stack, so a dialog keeps its paths when
  // one below it closes. Dialog 1 gets 7919 and dialog 2 gets 15838.
  builder_.attachTree(*tree, d.context.scopes_, id * kDialogSeedFactor, id);
  return tree;
}

void OverlayLayers::build(const Theme& theme) {
  sweepClosed();
  // Goes by index because a builder may open another dialog, and the list may then reallocate. The
  // new dialog lands at the end and is built in this same pass.
  for (std::size_t i = 0; i < dialogs_.size(); ++i) {
    if (!dialogs_[i]->closed) dialogs_[i]->tree = dialogLayer(*dialogs_[i]);
  }
  snackTree_ = nullptr;
  if (snack_) {
    snackTree_ =
        ignorePointer(align(Alignment::bottomCenter(),
                            sizedBox({.width = kInfinity},
                                     container({.padding = EdgeInsets::symmetric(16, 14),
                                                .decoration = {.color = theme.snackBarBackground}},
                                               text(*snack_, {.color = theme.snackBarText})))));
    builder_.attachTree(*snackTree_, {}, kSnackBarSeed, 0);
  }
}

void OverlayLayers::collectLayers(std::vector<Widget*>& out) const {
  for (auto& d : dialogs_) {
    if (!d->closed && d->tree) out.push_back(d->tree.get());
  }
  if (snackTree_) out.push_back(snackTree_.get());
}

// Passes over a dialog that has no tree yet, so the one below it stays on top until the next
// build. topDialogId() uses the same test, which keeps the layer and the id in step.
const Widget* OverlayLayers::topDialogLayer() const {
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
    if (!(*it)->closed && (*it)->tree) return (*it)->tree.get();
  }
  return nullptr;
}

std::uint64_t OverlayLayers::topDialogId() const {
  for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
    if (!(*it)->closed && (*it)->tree) return (*it)->id;
  }
  return 0;
}

void OverlayLayers::destroyAll() {
  // The timer's callback captures `this`, so it must not fire after the layers are gone.
  snackTimer_.cancel();
  // Top first: their destructors may still reach the host.
  while (!dialogs_.empty()) {
    // Taken off the list before it is destroyed, so calls back from its destructor don't meet a
    // dialog that is half gone.
    auto top = std::move(dialogs_.back());
    dialogs_.pop_back();
    top.reset();
  }
  snackTree_.reset();
}

}  // namespace qm::ui
