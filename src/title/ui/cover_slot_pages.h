#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/animation.h"
#include "platform/ui/screen.h"
#include "state/game_content.h"
#include "title/ui/cover_page.h"

namespace qm {

struct StoreStatus;

class SaveRepo;

// The three save slots as tiles, read from SaveRepo each time the page is drawn. Waits for the
// store to open; if it could not be opened, tries again once and, failing, says so in one line
// instead of showing the slots.
class CoverSlotPage : public ui::Screen {
 public:
  CoverSlotPage(CoverActions actions, std::string heading);
  void initState() override;
  ui::WidgetPtr build(ui::BuildContext& context) override;

 protected:
  // A tap on slot `position`, holding `record` or nothing.
  virtual void onSlotTapped(int position, const std::optional<GameContent>& record) = 0;
  SaveRepo& saves();
  CoverActions actions_;

 private:
  std::string heading_;
  bool ready_ = false;
  // Expires with the page, so an answer from the store that comes later finds nothing to do.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// Picks the slot of a new play-through; an occupied slot is overwritten only after a question.
class CoverSavePage final : public CoverSlotPage {
 public:
  explicit CoverSavePage(CoverActions actions);

 private:
  void onSlotTapped(int position, const std::optional<GameContent>& record) override;
};

// Loads a saved play-through; empty slots ignore taps.
class CoverLoadPage final : public CoverSlotPage {
 public:
  explicit CoverLoadPage(CoverActions actions);

 private:
  void onSlotTapped(int position, const std::optional<GameContent>& record) override;
};

// The text the slot pages show instead of the slots when the store could not be opened: why, in
// the player's words, and the folder the saves are kept in.
std::string storeUnavailableLine(const StoreStatus& status);

}  // namespace qm
