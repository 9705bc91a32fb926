#include "title/ui/cover_slot_pages.h"

#include "platform/core/catalogue.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/gesture.h"
#include "platform/ui/layout.h"
#include "platform/ui/text.h"
#include "state/global_bloc.h"
#include "storage/save_repo.h"
#include "title/ui/cover_widgets.h"
#include "title/ui/slot_tile.h"

namespace qm {

std::string storeUnavailableLine(const StoreStatus& status) {
  if (status.heldElsewhere)
    return tr("Quillmont is already running. Saved games are available there.");
  // The console line has the system's full words; the player gets the reason and the folder.
  // TRANSLATORS: {reason} is one of the save problems, such as "the disk is full".
  std::string line = fmt(tr("Saved games are unavailable: {reason}."),
                         {{"reason", describeSaveProblem(status.problem, status.message)}});
  if (!status.directory.empty())
    line += "\n" + fmt(tr("Folder: {folder}"), {{"folder", status.directory.string()}});
  return line;
}

CoverSlotPage::CoverSlotPage(CoverActions actions, std::string heading)
    : actions_(std::move(actions)), heading_(std::move(heading)) {}

SaveRepo& CoverSlotPage::saves() {
  return context().read<SaveRepo>();
}

void CoverSlotPage::initState() {
  // A store that could not be opened (another copy of the game held it, say) is tried again
  // each time the slots are shown, so they come back once the other copy has closed.
  saves().openAgainIfFailed(loop());
  // Slots are read only once the store has finished opening (normally long before this page).
  std::weak_ptr<char> alive = alive_;
  saves().whenReady([this, alive](const StoreStatus&) {
    if (alive.expired()) return;
    ready_ = true;
    markNeedsBuild();
  });
}

ui::WidgetPtr CoverSlotPage::build(ui::BuildContext&) {
  ui::Children items;
  items.add(ui::text(heading_, {.size = 32, .color = ui::colors::white}));

  const StoreStatus& status = saves().status();
  if (!ready_ || status.code == StoreStatus::Code::opening) {
    items.add(ui::text("...", {.size = 24, .color = ui::colors::white}));
  } else if (!status.ok()) {
    items.add(ui::text(
        storeUnavailableLine(status),
        {.size = 22, .color = ui::colors::white, .align = ui::TextAlign::center, .maxWidth = 560}));
  } else {
    for (int i = 0; i < kSlotCount; ++i) {
      const std::optional<GameContent> record = saves().getGame(i);
      ui::WidgetPtr label =
          record ? slotTileContent(*record)
                 : ui::text(tr("This is empty"), {.size = 26, .color = ui::colors::white});
      items.add(ui::keyed(
          "slot-" + std::to_string(i),
          ui::gestureDetector(
              {.onTap = [this, i, record] { onSlotTapped(i, record); }, .focusable = true},
              ui::constrainedBox({.maxWidth = 500}, coverFrame(std::move(label), 500)))));
    }
  }
  // No key: while the store opens, Back is the page's only control and takes the keyboard's
  // focus; once the slots are there it is another widget, so the focus goes to the first slot.
  items.add(
      ui::textButton(tr("Back"), actions_.back, {.fontSize = 28, .foreground = ui::colors::white}));
  return coverBackHandler(
      actions_.back,
      coverPanel(ui::column(std::move(items), {.main = ui::MainAxisAlignment::spaceEvenly})));
}

CoverSavePage::CoverSavePage(CoverActions actions)
    : CoverSlotPage(std::move(actions), tr("Select a save position")) {}

void CoverSavePage::onSlotTapped(int position, const std::optional<GameContent>& record) {
  GlobalBloc& bloc = context().read<GlobalBloc>();
  if (!record) {
    bloc.add(global::SetSavePosition{position});
    return;
  }
  ui::showDialog(context(), [position, &bloc](ui::BuildContext& dialog) {
    return ui::alertDialog({
        .title = tr("Do you want to overwrite this record?"),
        .actions = {{tr("Yes"),
                     [position, &bloc, &dialog] {
                       GlobalBloc& target = bloc;
                       const int slot = position;
                       dialog.closeDialog();
                       target.add(global::SetSavePosition{slot});
                     },
                     "overwrite-yes"},
                    {tr("No"), [&dialog] { dialog.closeDialog(); }, "overwrite-no"}},
    });
  });
}

CoverLoadPage::CoverLoadPage(CoverActions actions)
    : CoverSlotPage(std::move(actions), tr("Select a game")) {}

void CoverLoadPage::onSlotTapped(int, const std::optional<GameContent>& record) {
  if (record) context().read<GlobalBloc>().add(global::LoadGame{*record});
}

}  // namespace qm
