/*
 * Takes the reward page from the claim picture through the ball animation to the question, then
 * checks what each answer does to the page, the game state and the network. Time moves on by
 * pumping, and show, startReveal and reveal each go one stage further, so a test can begin where
 * it needs to. Claims are real HTTP requests to local test servers, so tests must wait for the
 * answer with awaitAnswer before judging the result. Links go to a recorder instead of a browser.
 * The tests at the end check the link and colour helpers without a page.
 */
#include "story/ui/get_wallet_page.h"

#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/core/catalogue.h"
#include "platform/services/http_client.h"
#include "platform/services/url_opener.h"
#include "platform/ui/picture_files.h"
#include "support/menu_fixture.h"
#include "support/test_http_server.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// Records what the page asks to open and reports success at once, as SDL_OpenURL does.
class FakeUrlOpener final : public UrlOpener {
 public:
  // Calls `done` before returning, so the page's handler runs while its own call to open is still
  // in progress.
  void open(const std::string& url, std::function<void(bool)> done) override {
    opened.push_back(url);
    done(true);
  }
  std::vector<std::string> opened;
};

class GetWalletPageTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    http_ = std::make_unique<HttpClient>(tester_.loop());
    tester_.host().provide(*http_);
    // The type is named so that the fake is registered as a UrlOpener; left to deduction it would
    // be registered as a FakeUrlOpener.
    tester_.host().provide<UrlOpener>(opener_);
    // A play-through that has reached the reward, as the ending scene leaves it.
    GameContent game("Job");
    game.stage = GameStage::ending;
    game.savePosition = 0;
    // A loaded game and the wallet stage are what make a quit visible later: quitting clears
    // gameContent and sets the stage to cover.
    send(global::LoadGame{game});
    send(global::ChangeStage{GameStage::wallet});
  }
  void TearDown() override {
    MenuTest::TearDown();
    http_.reset();  // joins the request workers before the loop and the servers go
  }

  // The tester owns the page, so the returned reference is good only until the root is replaced,
  // by another show or by setRoot(nullptr).
  GetWalletPage& show(std::string serviceUrl,
                      HttpOptions request = GetWalletPage::rewardRequestOptions()) {
    GetWalletPage& page =
        tester_.pumpWidget(std::make_unique<GetWalletPage>(std::move(serviceUrl), request));
    tester_.pump();
    return page;
  }
  // Shows the page and taps the claim picture; nothing else has happened yet.
  GetWalletPage& startReveal(std::string serviceUrl = "http://127.0.0.1:1/unused",
                             HttpOptions request = GetWalletPage::rewardRequestOptions()) {
    GetWalletPage& page = show(std::move(serviceUrl), request);
    tester_.tap(tester_.findByKey("claim-reward"));
    tester_.pump();
    return page;
  }
  // The whole reveal: the question is up.
  GetWalletPage& reveal(std::string serviceUrl,
                        HttpOptions request = GetWalletPage::rewardRequestOptions()) {
    GetWalletPage& page = startReveal(std::move(serviceUrl), request);
    // The question appears at tick 100 of a 50 ms timer, which is exactly 5 seconds after the tap.
    tester_.pump(5s);
    return page;
  }
  // Taps the answer keyed `key`: wallet-yes, wallet-no ("No!"), wallet-take ("OK, I'll take it"),
  // wallet-ok.
  void tap(const std::string& key) {
    tester_.tap(tester_.findByKey(key));
    tester_.pump();
  }
  // Waits for the answer of the claim under way and lets the page handle it. (A quick answer may
  // already have been handled by the pump after the tap.)
  void awaitAnswer(const GetWalletPage& page) {
    // Waits in real time, since the answer comes from a worker and not from pumped time. The pump
    // lets the page handle what has arrived. Three rounds of at most ten seconds each make a lost
    // answer fail the test instead of hanging it.
    for (int wait = 0; wait < 3 && page.claiming(); ++wait) {
      tester_.loop().waitForForeignTask(std::chrono::seconds(10));
      tester_.pump();
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_FALSE(page.claiming()) << "no answer came";
  }
  // How many pixels of `r` are brighter than mid-grey in the frame as painted now.
  int brightPixels(const ui::Rect& r) {
    const auto path = dir_ / "frame.png";
    EXPECT_TRUE(tester_.renderToPng(path));
    std::string error;
    SDL_Surface* loaded = ui::loadPictureFile(path.string(), error);
    EXPECT_NE(loaded, nullptr) << error;
    // -1 satisfies neither kind of check made with this count, equal to 0 or greater than 50, so a
    // failed load cannot pass for an empty or a filled area.
    if (!loaded) return -1;
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on every machine, which the
    // indexing below relies on. Rows are stepped by pitch because they may be padded beyond four
    // bytes a pixel.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int bright = 0;
    for (int y = int(r.y); y < int(r.bottom()); ++y) {
      for (int x = int(r.x); x < int(r.right()); ++x) {
        const auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
        // All three channels must be bright, so light text counts but a strong colour such as pure
        // red does not.
        if (p[0] > 128 && p[1] > 128 && p[2] > 128) ++bright;
      }
    }
    SDL_FreeSurface(frame);
    return bright;
  }
  // The step is checked as well, because a claim can be made from either of two questions and a
  // failure must leave the player at the same one.
  void expectStillAsking(const GetWalletPage& page, int step) {
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_EQ(state().stage, GameStage::wallet) << "no quit was sent";
    EXPECT_TRUE(state().gameContent);
    EXPECT_EQ(page.step(), step);
    EXPECT_FALSE(page.claiming()) << "the claim is over and may be tried again";
    EXPECT_EQ(tester_.host().currentSnackBar(), std::nullopt) << "failures are not shown";
  }

  // Held by pointer so that a test can destroy the client early. That joins its workers, after
  // which the server's list of requests is final.
  std::unique_ptr<HttpClient> http_;
  FakeUrlOpener opener_;
};

TEST_F(GetWalletPageTest, StartShowsTheClaimPicture) {
  GetWalletPage& page = show("http://127.0.0.1:1/unused");
  EXPECT_EQ(page.phase(), WalletState::start);
  EXPECT_TRUE(tester_.exists(tr("claim your reward")));
  // Twice the length of the whole reveal, so a timer started when the page is shown, and not by
  // the tap, would have added balls by now.
  tester_.pump(10s);
  EXPECT_TRUE(page.balls().empty()) << "nothing moves before the tap";
  tester_.tap(tester_.findByKey("claim-reward"));
  tester_.pump();
  EXPECT_EQ(page.phase(), WalletState::showup);
  EXPECT_FALSE(tester_.exists(tr("claim your reward")));
}

TEST_F(GetWalletPageTest, BallsAreAddedEvery50MillisecondsWithFallingSaturation) {
  GetWalletPage& page = startReveal();
  tester_.pump(49ms);
  EXPECT_TRUE(page.balls().empty());
  tester_.pump(1ms);
  ASSERT_EQ(page.balls().size(), 1u);
  // Ball n has saturation 1 - n / 110: about 0.99 for the first and 0.09 for the hundredth, so the
  // colours pale towards white without reaching it.
  EXPECT_DOUBLE_EQ(page.balls().front()->saturation(), 1 - 1 / 110.0);
  // 4950 ms are 99 more ticks, which with the first ball makes 100.
  tester_.pump(4950ms);
  ASSERT_EQ(page.balls().size(), 100u);
  EXPECT_DOUBLE_EQ(page.balls().back()->saturation(), 1 - 100 / 110.0);
  tester_.pump(10s);
  EXPECT_EQ(page.balls().size(), 100u) << "the timer stops at tick 100";
  for (const auto& ball : page.balls()) {
    EXPECT_GE(ball->hue(), 0);
    EXPECT_LE(ball->hue(), 359);
    EXPECT_GE(ball->angle(), 0);
    EXPECT_LT(ball->angle(), 2 * std::numbers::pi);
    EXPECT_EQ(ball->color(), wallet::colorFromHsv(ball->hue(), ball->saturation(), 1));
  }
}

TEST_F(GetWalletPageTest, BallFliesOutAndFadesOver600Milliseconds) {
  defaultRandom().seed(1);  // fixed directions, so the probe below meets one ball only
  GetWalletPage& page = startReveal();
  tester_.pump(50ms);
  ASSERT_EQ(page.balls().size(), 1u);
  // Refers to the ball itself and not to its place in the list, since more balls are added while
  // this one is being watched.
  const BallWidget& ball = *page.balls().front();
  const ui::Point centre = tester_.rectOf(tester_.findByKey("wallet-block")).center();
  EXPECT_EQ(tester_.pixelAt(int(centre.x), int(centre.y)), ball.color())
      << "a new ball sits at the centre";

  // Half of the 600 ms flight. The whole flight covers 100 pixels, so the ball should now be 50
  // from the centre in the direction of its angle.
  tester_.pump(300ms);
  EXPECT_FLOAT_EQ(ball.progress(), 0.5f);
  const ui::Point at{centre.x + 50 * float(std::cos(ball.angle())),
                     centre.y + 50 * float(std::sin(ball.angle()))};
  // Six more balls have started meanwhile, and one lying over the probe point would spoil the
  // colour. The next ball is 50 ms behind, at 100 * 250 / 600 = 41.7 pixels, so it would overlap
  // if it flew the same way.
  for (std::size_t i = 1; i < page.balls().size(); ++i) {
    const BallWidget& other = *page.balls()[i];
    const float d = 100 * other.progress();
    const ui::Point o{centre.x + d * float(std::cos(other.angle())),
                      centre.y + d * float(std::sin(other.angle()))};
    ASSERT_GT(std::hypot(o.x - at.x, o.y - at.y), 22.f)
        << "pick another seed: ball " << i << " overlaps";
  }
  const ui::Color seen = tester_.pixelAt(int(at.x), int(at.y));
  const ui::Color full = ball.color();
  // At opacity 0.5 over black each channel is halved: 255 becomes 127.5. The tolerance of 3 takes
  // up rounding.
  EXPECT_NEAR(seen.r, full.r / 2.0, 3) << "half way, half faded, on black";
  EXPECT_NEAR(seen.g, full.g / 2.0, 3);
  EXPECT_NEAR(seen.b, full.b / 2.0, 3);

  // A finished ball stays in the list, as the timer test shows with 100 balls still there long
  // after the last flight. It is build() returning null that ends its drawing.
  tester_.pump(300ms);
  EXPECT_FLOAT_EQ(ball.progress(), 1.f);
  EXPECT_EQ(ball.build(), nullptr) << "after its flight a ball draws nothing";
}

TEST_F(GetWalletPageTest, BlockFadesInFrom4SecondsAndTheQuestionShowsAt5) {
  GetWalletPage& page = startReveal();
  // Tick 79, one short of the tick that starts the fade.
  tester_.pump(3950ms);
  EXPECT_EQ(page.blockOpacity(), 0);
  EXPECT_EQ(page.shownBlockOpacity(), 0);
  tester_.pump(50ms);
  // blockOpacity is the target and jumps to 1 at once; shownBlockOpacity is the value on screen
  // and follows over the next second.
  EXPECT_EQ(page.blockOpacity(), 1) << "tick 80";
  tester_.pump(500ms);
  EXPECT_NEAR(page.shownBlockOpacity(), 0.5, 0.02) << "fading in over one second";

  // Found while still invisible, because the question already takes up its space. The same
  // rectangle serves below to show that nothing shifts.
  const ui::Rect question =
      tester_.rectOf(tester_.find(tr("Do you want to put this trash into your wallet?")));
  // 3950 + 50 + 500 + 499 = 4999 ms, one millisecond before tick 100.
  tester_.pump(499ms);
  EXPECT_FALSE(page.dialogueVisible());
  EXPECT_EQ(brightPixels(question), 0) << "laid out, but not drawn";
  tap("wallet-no");
  ASSERT_EQ(page.step(), 0) << "a hidden button takes no taps";

  tester_.pump(1ms);
  EXPECT_TRUE(page.dialogueVisible());
  EXPECT_GT(brightPixels(question), 50);
  EXPECT_EQ(tester_.rectOf(tester_.find(tr("Do you want to put this trash into your wallet?"))),
            question)
      << "nothing moves when the question appears";
  tester_.pump(1s);
  EXPECT_EQ(page.shownBlockOpacity(), 1);
}

TEST_F(GetWalletPageTest, RefusingTwiceReturnsToTheTitleWithoutAskingTheNetwork) {
  TestHttpServer server;
  // The server is ready with a valid link, so a request sent by mistake would be answered and
  // recorded and not simply fail.
  server.answer("/claim", "200 OK", "https://example.org/reward");
  GetWalletPage& page = reveal(server.url("/claim"));
  tap("wallet-no");
  EXPECT_EQ(page.step(), 1);
  EXPECT_TRUE(tester_.exists(tr("So why do you put your trash on the earth?")));
  EXPECT_TRUE(tester_.exists(tester_.findByKey("wallet-take")));
  tap("wallet-no");
  EXPECT_EQ(page.step(), 2);
  EXPECT_TRUE(tester_.exists(tr("OK. Please remember to reduce waste.")));
  EXPECT_FALSE(tester_.exists(tester_.findByKey("wallet-no")));
  tap("wallet-ok");
  EXPECT_EQ(state().stage, GameStage::cover);
  EXPECT_FALSE(state().gameContent);
  EXPECT_TRUE(opener_.opened.empty());
  // Page and client go before the list is read: destroying the client waits for its workers, so a
  // stray request still on its way could not be missed.
  tester_.setRoot(nullptr);
  http_.reset();
  EXPECT_TRUE(server.requestLines().empty());
}

struct ValidAnswer {
  std::string body;
  std::string opened;
};

TEST_F(GetWalletPageTest, AValidLinkIsOpenedAndTheGameQuits) {
  // Trailing blanks and line ends are dropped, and the scheme is accepted in capitals but passed
  // on as it was written.
  const ValidAnswer answers[] = {
      {"https://example.org/wallet?claim=1", "https://example.org/wallet?claim=1"},
      {"https://example.org/wallet?claim=2\r\n", "https://example.org/wallet?claim=2"},
      {"HTTP://example.org/x \t\n", "HTTP://example.org/x"},
  };
  for (const ValidAnswer& a : answers) {
    SCOPED_TRACE(a.opened);
    TestHttpServer server;
    server.answer("/claim", "200 OK", a.body);
    opener_.opened.clear();
    // The round before ended by quitting, which cleared the game, so each round needs a game and
    // the wallet stage again.
    send(global::LoadGame{GameContent("Job")});
    send(global::ChangeStage{GameStage::wallet});
    GetWalletPage& page = reveal(server.url("/claim"));
    tap("wallet-yes");
    awaitAnswer(page);
    EXPECT_EQ(opener_.opened, std::vector<std::string>{a.opened});
    EXPECT_EQ(state().stage, GameStage::cover);
    EXPECT_FALSE(state().gameContent);
    EXPECT_EQ(server.requestLines(), std::vector<std::string>{"GET /claim HTTP/1.1"});
    // Removes the page while the server of this round still exists; the server goes at the closing
    // brace.
    tester_.setRoot(nullptr);
  }
}

TEST_F(GetWalletPageTest, TheSecondAnswerCanAlsoClaim) {
  TestHttpServer server;
  server.answer("/claim", "200 OK", "https://example.org/r");
  GetWalletPage& page = reveal(server.url("/claim"));
  tap("wallet-no");
  // Holds the answer back so that claiming() can be seen as true. A quick answer could otherwise
  // be handled by the pump inside tap.
  server.hold();
  tap("wallet-take");
  EXPECT_TRUE(page.claiming());
  server.release();
  awaitAnswer(page);
  EXPECT_EQ(opener_.opened, std::vector<std::string>{"https://example.org/r"});
  EXPECT_EQ(state().stage, GameStage::cover);
}

TEST_F(GetWalletPageTest, OneClaimAtATime) {
  TestHttpServer server;
  server.answer("/claim", "200 OK", "https://example.org/once");
  // The second tap has to meet a claim that is still running. Had the first been answered already,
  // the game would have quit and the tap would prove nothing.
  server.hold();
  GetWalletPage& page = reveal(server.url("/claim"));
  tap("wallet-yes");
  tap("wallet-yes");  // still active, but the first claim is under way
  EXPECT_TRUE(page.claiming());
  server.release();
  awaitAnswer(page);
  EXPECT_EQ(opener_.opened, std::vector<std::string>{"https://example.org/once"});
  tester_.setRoot(nullptr);
  http_.reset();  // waits for every request worker
  EXPECT_EQ(server.requestLines().size(), 1u);
}

// `name` only labels the case in test output; `status` and `body` are what the server sends.
struct Failure {
  std::string name;
  std::string status;
  std::string body;
};

TEST_F(GetWalletPageTest, AFailedClaimOpensNothingAndKeepsTheQuestion) {
  // The first two carry a good link, so the status alone must refuse them. The others arrive with
  // 200, so the body must. The length 22 is the 20 characters of the address plus two bytes that
  // are not UTF-8.
  const Failure failures[] = {
      {"not found", "404 Not Found", "https://example.org/reward"},
      {"server error", "500 Internal Server Error", "https://example.org/reward"},
      {"not a link", "200 OK", "thank you for playing"},
      {"script", "200 OK", "javascript:alert(1)"},
      {"file", "200 OK", "file:///etc/passwd"},
      {"leading blank", "200 OK", " https://example.org/reward"},
      {"two lines", "200 OK", "https://example.org/a\nhttps://example.org/b"},
      {"empty", "200 OK", ""},
      {"not text", "200 OK", std::string("https://example.org/\xff\xfe", 22)},
      {"too long for a link", "200 OK", "https://example.org/" + std::string(2100, 'a')},
      {"too long for the client", "200 OK", "https://example.org/" + std::string(70 * 1024, 'a')},
  };
  for (int step : {0, 1}) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(f.name + " at step " + std::to_string(step));
      TestHttpServer server;
      server.answer("/claim", f.status, f.body);
      // No new game is loaded between rounds, unlike in the test of valid links: a failed claim
      // leaves the game and the stage as they were, so the next page can start at once.
      GetWalletPage& page = reveal(server.url("/claim"));
      if (step == 1) tap("wallet-no");
      tap(step == 0 ? "wallet-yes" : "wallet-take");
      awaitAnswer(page);
      expectStillAsking(page, step);
      // One tap makes one request; a failure is not retried unasked.
      EXPECT_EQ(server.requestLines().size(), 1u);
      tester_.setRoot(nullptr);
    }
  }
}

TEST_F(GetWalletPageTest, AnUnreachableServiceKeepsTheQuestion) {
  // The connection itself is refused, so there is neither a status nor a body to judge.
  RefusingPort refusing;
  GetWalletPage& page = reveal(refusing.url("/claim"));
  tap("wallet-no");
  tap("wallet-take");
  awaitAnswer(page);
  expectStillAsking(page, 1);
}

TEST_F(GetWalletPageTest, AFailedClaimMayBeTriedAgain) {
  TestHttpServer server;
  server.answer("/claim", "503 Service Unavailable", "busy");
  GetWalletPage& page = reveal(server.url("/claim"));
  tap("wallet-yes");
  awaitAnswer(page);
  expectStillAsking(page, 0);
  // Same page and same address, now with a good answer: a failure kept from the first try would
  // show here. The line end is trimmed before the link is opened.
  server.answer("/claim", "200 OK", "https://example.org/second-try\n");
  tap("wallet-yes");
  awaitAnswer(page);
  EXPECT_EQ(opener_.opened, std::vector<std::string>{"https://example.org/second-try"});
  EXPECT_EQ(state().stage, GameStage::cover);
  EXPECT_EQ(server.requestLines().size(), 2u);
}

TEST_F(GetWalletPageTest, AServiceThatStallsEndsTheClaimWhileTheScreenGoesOn) {
  // The game's timeouts, made small: the claim gives up within a second or two.
  const HttpOptions impatient{.connectTimeout = 500ms, .totalTimeout = 1500ms};
  // Two ways to stall. With a byte a second the connection is never idle for long, so a limit on
  // silence alone might not end the claim; the limit on total time does.
  for (auto pace : {StallingServer::Pace::never, StallingServer::Pace::byteASecond}) {
    SCOPED_TRACE(pace == StallingServer::Pace::never ? "never answers" : "a byte a second");
    StallingServer server(pace);
    GetWalletPage& page = reveal(server.url("/claim"), impatient);
    tap("wallet-yes");
    ASSERT_TRUE(page.claiming());
    // While the claim waits, the screen answers taps.
    tap("wallet-no");
    // The answer moves on while the request is out, so the failure must leave the page at step 1,
    // where the player is now, and not at step 0, where the claim began.
    EXPECT_EQ(page.step(), 1);
    EXPECT_TRUE(page.claiming());
    awaitAnswer(page);
    expectStillAsking(page, 1);
    EXPECT_EQ(server.requests(), 1);
    // A byte a second is too slow to deliver the link in time; only its start has arrived.
    EXPECT_LT(server.bytesSent(), TestHttpServer::response("200 OK", "x").size());
    tester_.setRoot(nullptr);
  }
}

TEST(WalletHelpersTest, RewardLinkLosesOnlyTrailingAsciiWhitespace) {
  // Only space, tab, carriage return and line feed are trimmed: \v stays although isspace counts
  // it as blank. Text that is not valid UTF-8 gives an empty link, and the page opens nothing for
  // an empty body either.
  const std::pair<std::string, std::string> cases[] = {
      {"https://a.org/x\n", "https://a.org/x"},
      {"https://a.org/x\r\n \t", "https://a.org/x"},
      {" https://a.org/x", " https://a.org/x"},
      {"https://a.org/x\v", "https://a.org/x\v"},
      {"https://a.org/\xc3\xa9", "https://a.org/\xc3\xa9"},
      {"https://a.org/\xc3", ""},
      {"https://a.org/\xed\xa0\x80", ""},  // a surrogate is not text
  };
  for (const auto& [body, link] : cases) EXPECT_EQ(wallet::rewardLinkFromBody(body), link) << body;
}

TEST(WalletHelpersTest, HsvColours) {
  struct Case {
    double h, s, v;
    ui::Color rgb;
  };
  // Channels are rounded, not cut: saturation 0.5 gives 127.5 and so 128, as does the green at hue
  // 30, half way from red to yellow. With saturation 0 the hue no longer matters and 359 gives
  // white.
  const Case cases[] = {
      {0, 1, 1, {255, 0, 0}},       {60, 1, 1, {255, 255, 0}},      {120, 1, 1, {0, 255, 0}},
      {180, 1, 1, {0, 255, 255}},   {240, 1, 1, {0, 0, 255}},       {300, 1, 1, {255, 0, 255}},
      {359, 0, 1, {255, 255, 255}}, {240, 0.5, 1, {128, 128, 255}}, {30, 1, 1, {255, 128, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wallet::colorFromHsv(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s;
  }
}

}  // namespace
}  // namespace qm
