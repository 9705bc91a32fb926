/*
 * Sets up the pictures of the shop and of the reward screen. Each scene loads a play-through
 * through GlobalBloc, builds the page over it and then presses what a player would press, so the
 * picture shows what the page makes of those presses. showShop and showWallet give the common
 * start, and the scenes add only what differs. A page must be pumped before anything on it can be
 * found, and a pump follows each press so that its result is drawn.
 */
#include <chrono>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/catalogue.h"
#include "screenshots/scene.h"
#include "shop/ui/shop_page.h"
#include "story/ui/get_wallet_page.h"

namespace qm::screenshots {

using namespace std::chrono_literals;

namespace {

// A play-through in the shop on day 3, with a little money and the shoe already bought; or with
// `money` and the goods `owned`.
void showShop(SceneWorld& w, Money money = Money::cents(750),
              std::vector<allGoods> owned = {allGoods::Shoe}) {
  GameContent game("Job");
  game.stage = GameStage::shop;
  game.day = 3;
  game.savePosition = 0;
  game.money = money;
  for (allGoods kind : owned) game.goods.set(kind, true);
  w.send(global::LoadGame{game});
  w.tester.pumpWidget(std::make_unique<ShopPage>());
  w.tester.pump();
}

void tapKey(SceneWorld& w, const std::string& key) {
  w.tester.tap(w.tester.findByKey(key));
  w.tester.pump();
}

// A play-through that has finished its tower and read the ending, on the reward screen.
void showWallet(SceneWorld& w) {
  GameContent game("Job");
  game.stage = GameStage::ending;
  game.day = 9;
  game.savePosition = 0;
  w.send(global::LoadGame{game});
  w.send(global::ChangeStage{GameStage::wallet});
  // The same sparks in every picture.
  defaultRandom().seed(7);
  // Built after the seeding, so numbers the page draws while it is being set up come from the
  // seeded sequence as well.
  w.tester.pumpWidget(std::make_unique<GetWalletPage>());
  w.tester.pump();
}

}  // namespace

std::vector<Scene> shopScenes() {
  return {
      {"shop-selected",
       [](SceneWorld& w) {
         showShop(w);
         // Entries are found by the good's untranslated name, the button below by its translated
         // label.
         tapKey(w, "good-Jacket");
       }},
      {"shop-bought",
       [](SceneWorld& w) {
         showShop(w);
         tapKey(w, "good-Jacket");
         w.tester.tap(w.tester.find(tr("Purchase")));
         w.tester.pump();
       }},
      {"shop-too-little",
       [](SceneWorld& w) {
         // The picture depends on the Shoe costing more than 190 cents; at that price or less the
         // press would buy it.
         showShop(w, Money::cents(190), {});
         tapKey(w, "good-Shoe");
         w.tester.tap(w.tester.find(tr("Purchase")));
         w.tester.pump();
       }},
      {"shop-owned",
       [](SceneWorld& w) {
         // The Phone is owned, so the refusal says so and the 750 cents play no part in it.
         showShop(w, Money::cents(750), {allGoods::Shoe, allGoods::Phone});
         tapKey(w, "good-Phone");
         w.tester.tap(w.tester.find(tr("Purchase")));
         w.tester.pump();
       }},
      {"shop-sold-out",
       [](SceneWorld& w) {
         // The Basket is the one kind not yet owned, so buying it brings up the sold-out sign,
         // provided 450 cents cover its price.
         showShop(w, Money::cents(450), {allGoods::Shoe, allGoods::Jacket, allGoods::Phone});
         tapKey(w, "good-Basket");
         w.tester.tap(w.tester.find(tr("Purchase")));
         w.tester.pump();
       }},
      {"wallet-start", showWallet},
      {"wallet-reveal",
       [](SceneWorld& w) {
         showWallet(w);
         tapKey(w, "claim-reward");
         // Half a second short of the wait in the next scene, which otherwise takes the same
         // steps.
         w.tester.pump(4500ms);
       }},
      {"wallet-question",
       [](SceneWorld& w) {
         showWallet(w);
         tapKey(w, "claim-reward");
         w.tester.pump(5s);
       }},
  };
}

}  // namespace qm::screenshots
