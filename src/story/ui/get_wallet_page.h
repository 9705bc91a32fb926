#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/services/http_client.h"
#include "platform/ui/animation.h"
#include "platform/ui/screen.h"

namespace qm {

// The address of the reward web service, fixed when the game is built.
extern const char kRewardServiceUrl[];

// The phases of the reward screen, in this order (its private `_WalletState`; the names of this
// file drop the leading underscore, which C++ reserves before a capital).
enum class WalletState { start, showup };

// One particle of the reveal: a 20-pixel circle that flies 100 pixels from the band's centre in a
// random direction over 600 ms while fading out. Its direction and hue are drawn when it is made
// (which is when it is first shown), and its flight starts at once.
class BallWidget {
 public:
  BallWidget(ui::Screen& owner, double saturation, Random& random = defaultRandom());

  double saturation() const { return saturation_; }
  double angle() const { return angle_; }  // radians, [0, 2π), y downwards
  int hue() const { return hue_; }         // degrees, 0..359
  // The colour: hue, this ball's saturation, full value, opaque.
  ui::Color color() const;
  // The progress of the flight, 0..1.
  float progress() const { return animation_.value(); }
  // The ball filling the band it is stacked in; nothing once its flight is over.
  ui::WidgetPtr build() const;

 private:
  double saturation_;
  double angle_;
  int hue_;
  ui::AnimationController animation_;
};

// The three-step question under the revealed block. Its step only moves forwards. While it is
// hidden it keeps its place in the layout but draws nothing and takes no taps.
class ConversationSection final : public ui::Screen {
 public:
  ConversationSection(bool visible, std::function<void()> onClaim, std::function<void()> onQuit);
  ui::WidgetPtr build(ui::BuildContext& context) override;

  void setVisible(bool visible);
  int step() const { return step_; }

 private:
  void goTo(int step);

  bool visible_;
  std::function<void()> onClaim_;
  std::function<void()> onQuit_;
  int step_ = 0;
};

// The screen of the wallet stage. A tap on "add to wallet" starts the reveal: every 50 ms a ball,
// the block fading in after 4 s, the question after 5 s. Accepting asks the reward service for a
// link, opens it in the browser and quits to the title; refusing twice quits without asking.
//
// A claim is one request at a time: pressing a claim button again while an answer is awaited does
// nothing (the buttons still look active). A failed claim (no answer, an error status, a body that
// is not an http(s) link) ends silently and leaves the question where it was, so the player can try
// again. Needs an HttpClient, a UrlOpener and the GlobalBloc provided above it.
class GetWalletPage final : public ui::Screen {
 public:
  // How long the claim waits for the reward service: to connect, and for the whole answer. A
  // service that never answers, or answers a byte at a time, ends the claim like any failure.
  static HttpOptions rewardRequestOptions();

  explicit GetWalletPage(std::string serviceUrl = kRewardServiceUrl,
                         HttpOptions request = rewardRequestOptions());
  ~GetWalletPage() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

  WalletState phase() const { return phase_; }
  // The opacity the block is heading for (0, then 1 from tick 80 on).
  double blockOpacity() const { return blockOpacity_; }
  // The block's opacity now, on its way to blockOpacity() over one second.
  float shownBlockOpacity() const { return blockFade_.value(); }
  bool dialogueVisible() const { return dialogueVisible_; }
  const std::vector<std::unique_ptr<BallWidget>>& balls() const { return balls_; }
  int step() const { return conversation_->step(); }
  // True from a claim's request until it has failed or ended in quit.
  bool claiming() const { return claiming_; }

 private:
  void startReveal();
  void onTick();
  void claim();
  void onAnswer(const HttpResponse& response);

  ui::WidgetPtr startPhase();
  ui::WidgetPtr showupPhase(ui::BuildContext& context);

  std::string serviceUrl_;
  HttpOptions requestOptions_;
  WalletState phase_ = WalletState::start;
  double blockOpacity_ = 0;
  bool dialogueVisible_ = false;
  std::vector<std::unique_ptr<BallWidget>> balls_;
  int ticks_ = 0;
  ui::TimerId revealTimer_ = 0;
  ui::AnimationController blockFade_{*this, std::chrono::seconds(1)};
  std::unique_ptr<ConversationSection> conversation_;
  bool claiming_ = false;
  // Dropping it (with the page) means its answer never arrives here.
  HttpRequest request_;
  // Expires with the page, so a browser that reports back late finds nothing to do.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

namespace wallet {

// The reward service's answer as a link: the body with trailing ASCII whitespace (CR, LF, space,
// tab) removed, or empty when the body is not UTF-8 text. Whether it may be opened is
// isOpenableUrl's call.
std::string rewardLinkFromBody(const std::string& body);

// The colour of hue `hue` degrees, saturation and value in 0..1, opaque.
ui::Color colorFromHsv(double hue, double saturation, double value);

}  // namespace wallet

}  // namespace qm
