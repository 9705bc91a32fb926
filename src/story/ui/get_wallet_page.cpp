/*
 * Runs the wallet stage as a one-way sequence: a tap starts a periodic timer, and the timer's tick
 * count drives the balls, the block's fade-in and the moment the question appears. The question is
 * a screen of its own, owned by the page, which reports back through two callbacks, one to claim
 * and one to quit. A claim passes through an HTTP request, a check of the answer and the browser
 * opener before it ends in Quit. The claiming flag spans that whole chain, and each way out of it
 * that leaves the page alive clears the flag.
 */
#include "story/ui/get_wallet_page.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/core/catalogue.h"
#include "platform/core/utf8.h"
#include "platform/services/url_opener.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/effects.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"

#ifndef QM_REWARD_URL
#error "QM_REWARD_URL (the reward service's address) must be defined by the build"
#endif

namespace qm {

// The extern declaration in the header gives this array external linkage; a const at namespace
// scope would otherwise be local to this file.
const char kRewardServiceUrl[] = QM_REWARD_URL;

namespace {

using namespace std::chrono_literals;

// The tick constants below count these periods, so changing this moves both moments: 80 × 50 ms is
// 4 s, 100 × 50 ms is 5 s.
constexpr auto kTickPeriod = 50ms;
constexpr int kBlockTick = 80;           // the block starts fading in (4 s)
constexpr int kLastTick = 100;           // the question shows (5 s)
// Must stay above kLastTick, or the last balls would get a saturation of zero or less; at tick 100
// it is still about 0.09.
constexpr double kSaturationSpan = 110;  // tick n's ball has saturation 1 - n / 110
// Twelve tick periods long, so about a dozen balls are in flight at once.
constexpr auto kBallFlight = 600ms;
constexpr float kBallDiameter = 20;
constexpr float kBallDistance = 100;
constexpr float kBandHeight = 150;

// The dialogue's colours: the way to the reward in red, the way out in green, each drawn from its
// ramp of the art's palette (rim, shadow, face, highlight).
const ui::ButtonStyle kRedButton{.fontSize = 22,
                                 .foreground = ui::colors::white,
                                 .background = ui::Color{206, 74, 60},
                                 .border = ui::Color{96, 30, 40},
                                 .highlight = ui::Color{238, 122, 86},
                                 .shadow = ui::Color{152, 46, 48}};
const ui::ButtonStyle kGreenButton{.fontSize = 22,
                                   .foreground = ui::colors::white,
                                   .background = ui::Color{78, 124, 60},
                                   .border = ui::Color{30, 54, 44},
                                   .highlight = ui::Color{128, 168, 72},
                                   .shadow = ui::Color{46, 86, 52}};

}  // namespace

namespace wallet {

// Only the end is trimmed: whitespace at the front or in the middle stays in the result for the
// caller's URL check to judge. A body of nothing but whitespace comes back empty.
std::string rewardLinkFromBody(const std::string& body) {
  if (!utf8::isValid(body)) return {};
  // A plain-text answer usually ends with a line break; nothing else is forgiven.
  std::size_t end = body.size();
  // Walks back from the end: for "abc" followed by a space, CR and LF, end goes from 6 to 3. The
  // end > 0 test keeps the index in range for an empty body.
  while (end > 0) {
    const char c = body[end - 1];
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') break;
    --end;
  }
  return body.substr(0, end);
}

ui::Color colorFromHsv(double hue, double saturation, double value) {
  hue = std::fmod(hue, 360.0);
  // fmod keeps the sign of its argument, so -30 is still -30 here and becomes 330.
  if (hue < 0) hue += 360.0;
  const double chroma = value * saturation;
  const double sector = hue / 60.0;
  const double x = chroma * (1 - std::fabs(std::fmod(sector, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(sector)) {
    case 0:
      r = chroma, g = x;
      break;
    case 1:
      r = x, g = chroma;
      break;
    case 2:
      g = chroma, b = x;
      break;
    case 3:
      g = x, b = chroma;
      break;
    case 4:
      r = x, b = chroma;
      break;
    // Sector 5, and also a sector of exactly 6, which a tiny negative hue can round up to; x is
    // then 0 and the result is the red of hue 0.
    default:
      r = chroma, b = x;
      break;
  }
  // Added to all three channels, this raises the largest to value and leaves the smallest at value
  // - chroma.
  const double m = value - chroma;
  const auto channel = [m](double c) {
    return static_cast<std::uint8_t>(std::lround((c + m) * 255));
  };
  return {channel(r), channel(g), channel(b), 255};
}

}  // namespace wallet

// ---- BallWidget ----

BallWidget::BallWidget(ui::Screen& owner, double saturation, Random& random)
    : saturation_(saturation),
      angle_(std::uniform_real_distribution<double>(0, 2 * std::numbers::pi)(random)),
      hue_(std::uniform_int_distribution<int>(0, 359)(random)),
      animation_(owner, kBallFlight) {
  // The distribution may in rare cases round up to its upper end; the angle stays below 2π.
  if (angle_ >= 2 * std::numbers::pi) angle_ = 0;
  animation_.forward();
}

ui::Color BallWidget::color() const {
  return wallet::colorFromHsv(hue_, saturation_, 1);
}

ui::WidgetPtr BallWidget::build() const {
  const float t = animation_.value();
  // A finished ball stays in the page's list, so this test is what takes it off the screen.
  if (t >= 1) return nullptr;
  // One progress value drives both fade and distance: at t = 0.5 the ball is half transparent and
  // 50 pixels out.
  const ui::Color colour = color().withAlpha(1 - t);
  const float dx = kBallDistance * t * float(std::cos(angle_));
  const float dy = kBallDistance * t * float(std::sin(angle_));
  // The painter captures the colour and offsets by value, so it draws the state of this build and
  // does not refer back to the ball.
  return ui::positionedFill(
      ui::customPaint({.painter = [colour, dx, dy](ui::Canvas& canvas, const ui::Rect& box) {
        const ui::Point centre = box.center();
        canvas.fillCircle({centre.x + dx, centre.y + dy}, kBallDiameter / 2, colour);
      }}));
}

// ---- ConversationSection ----

ConversationSection::ConversationSection(bool visible, std::function<void()> onClaim,
                                         std::function<void()> onQuit)
    : visible_(visible), onClaim_(std::move(onClaim)), onQuit_(std::move(onQuit)) {}

void ConversationSection::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  markNeedsBuild();
}

// Steps run 0, 1, 2, and only the two "No!" buttons call this. The assert catches a step backwards
// or past the end in debug builds only.
void ConversationSection::goTo(int step) {
  assert(step > step_ && step <= 2 && "ConversationSection: the dialogue only moves forwards");
  step_ = step;
  markNeedsBuild();
}

ui::WidgetPtr ConversationSection::build(ui::BuildContext& context) {
  std::string line;
  ui::Children buttons;
  // Claiming leaves step_ alone, so after a failed claim the same question is there to be answered
  // again.
  const auto claim = [this] { onClaim_(); };
  switch (step_) {
    case 0:
      line = tr("Do you want to put this trash into your wallet?");
      buttons.add(ui::keyed("wallet-yes", ui::pixelButton(tr("Yes"), claim, kRedButton)));
      buttons.add(ui::keyed("wallet-no", ui::pixelButton(
                                             tr("No!"), [this] { goTo(1); }, kGreenButton)));
      break;
    case 1:
      line = tr("So why do you put your trash on the earth?");
      buttons.add(
          ui::keyed("wallet-take", ui::pixelButton(tr("OK, I'll take it"), claim, kRedButton)));
      buttons.add(ui::keyed("wallet-no", ui::pixelButton(
                                             tr("No!"), [this] { goTo(2); }, kGreenButton)));
      break;
    // Step 2, reached by refusing twice: it offers no claim, only the way out.
    default:
      line = tr("OK. Please remember to reduce waste.");
      buttons.add(ui::keyed("wallet-ok", ui::pixelButton(
                                             tr("OK"), [this] { onQuit_(); }, kGreenButton)));
      break;
  }
  // The text's width limit is held at 0 for a window narrower than 32, where the subtraction would
  // go negative.
  ui::WidgetPtr section = ui::column(
      {ui::sizedBox({.height = 24}),
       ui::text(line, {.size = 26,
                       .align = ui::TextAlign::center,
                       .maxWidth = std::max(0.f, context.windowSize().width - 32)}),
       ui::sizedBox({.height = 12}),
       ui::row(
           std::move(buttons),
           {.main = ui::MainAxisAlignment::center, .size = ui::MainAxisSize::min, .spacing = 12})},
      {.size = ui::MainAxisSize::min});
  // Hidden, it still holds its place so nothing moves when it appears; an invisible button must
  // not start a claim.
  if (!visible_) return ui::opacity(0, ui::ignorePointer(std::move(section)));
  return ui::opacity(1, std::move(section));
}

// ---- GetWalletPage ----

HttpOptions GetWalletPage::rewardRequestOptions() {
  // The answer is one short link: a service that cannot send it in this time is not going to.
  return HttpOptions{.connectTimeout = 10s, .totalTimeout = 30s};
}

// The callbacks look up the context when a button is pressed, not during construction. They
// capture this, which holds because the page owns the conversation.
GetWalletPage::GetWalletPage(std::string serviceUrl, HttpOptions request)
    : serviceUrl_(std::move(serviceUrl)), requestOptions_(request) {
  conversation_ = std::make_unique<ConversationSection>(
      dialogueVisible_, [this] { claim(); },
      [this] { context().read<GlobalBloc>().add(global::Quit{}); });
}

GetWalletPage::~GetWalletPage() = default;

void GetWalletPage::startReveal() {
  // A second tap must not start a second timer: both would advance ticks_, and only the latest id
  // would be kept for cancelling.
  if (phase_ != WalletState::start) return;
  phase_ = WalletState::showup;
  markNeedsBuild();
  revealTimer_ = startPeriodic(kTickPeriod, [this] { onTick(); });
}

void GetWalletPage::onTick() {
  // Counted before use, so the first ball has saturation 1 - 1/110, about 0.99, and the last is
  // the palest.
  ++ticks_;
  balls_.push_back(std::make_unique<BallWidget>(*this, 1 - ticks_ / kSaturationSpan));
  // An equality test is enough because ticks_ rises by one at a time, so each of these two steps
  // runs once.
  if (ticks_ == kBlockTick) {
    blockOpacity_ = 1;
    blockFade_.forward();
  }
  if (ticks_ == kLastTick) {
    // Stops the ticks from within the tick itself, which caps balls_ at 100 entries.
    cancelTimer(revealTimer_);
    dialogueVisible_ = true;
    conversation_->setVisible(true);
  }
  markNeedsBuild();
}

void GetWalletPage::claim() {
  // One claim at a time: a second press while the first is under way would only ask again.
  if (claiming_) return;
  // Set before the request starts, so that onAnswer's clearing of it always comes afterwards.
  claiming_ = true;
  request_ = context().read<HttpClient>().get(
      serviceUrl_, requestOptions_, [this](const HttpResponse& response) { onAnswer(response); });
}

void GetWalletPage::onAnswer(const HttpResponse& response) {
  // Every failure ends the claim silently; the question stays where it is.
  if (!response.ok()) {
    claiming_ = false;
    return;
  }
  const std::string link = wallet::rewardLinkFromBody(response.body);
  // The body comes from the network, so it has to pass this check before it reaches the opener.
  if (!isOpenableUrl(link)) {
    claiming_ = false;
    return;
  }
  GlobalBloc& bloc = context().read<GlobalBloc>();
  // The callback holds a weak pointer, so it does not keep the token alive and can tell that the
  // page has gone.
  std::weak_ptr<char> alive = alive_;
  // Whether a browser really opened is not our business; the claim is over either way.
  context().read<UrlOpener>().open(link, [this, alive, &bloc](bool) {
    // Must come before any use of this or bloc; once the page is gone, no Quit is sent either.
    if (alive.expired()) return;
    claiming_ = false;
    bloc.add(global::Quit{});
  });
}

ui::WidgetPtr GetWalletPage::startPhase() {
  return ui::center(ui::column(
      {ui::text(tr("claim your reward"), {.size = 28}), ui::sizedBox({.height = 16}),
       ui::keyed("claim-reward",
                 ui::gestureDetector({.onTap = [this] { startReveal(); }, .focusable = true},
                                     ui::image("assets/images/add_to_wallet.png")))},
      {.main = ui::MainAxisAlignment::center, .size = ui::MainAxisSize::min}));
}

ui::WidgetPtr GetWalletPage::showupPhase(ui::BuildContext&) {
  ui::Children band;
  band.add(ui::keyed(
      "wallet-block",
      ui::opacity(blockFade_.value(),
                  ui::container({.padding = ui::EdgeInsets::all(16),
                                 .decoration = {.color = ui::colors::white.withAlpha(0.54f),
                                                .shape = ui::BoxShape::circle}},
                                ui::image("assets/images/block.png")))));
  // Added after the block, so the balls are stacked over it.
  for (const auto& ball : balls_) band.add(ball->build());
  return ui::column(
      {ui::sizedBox({.width = ui::kInfinity, .height = kBandHeight},
                    ui::stack(std::move(band), {.alignment = ui::Alignment::center()})),
       ui::screenSlot(*conversation_)},
      {.main = ui::MainAxisAlignment::center});
}

// phase_ never returns to start, so once the reveal begins the claim picture is not built again by
// this page.
ui::WidgetPtr GetWalletPage::build(ui::BuildContext& context) {
  return ui::coloredBox(ui::colors::black,
                        phase_ == WalletState::start ? startPhase() : showupPhase(context));
}

}  // namespace qm
