/*
 * Drives the title screen and its sub-pages with simulated taps, text and keys, then checks the
 * page's stage, the texts on screen, the game state and the save store. A test mounts the page
 * with show() and walks it with tap() and enterName(), which let time pass so that the next page
 * is up before the next lookup. Tests of a store that cannot open provide their own SaveRepo
 * before show(), and call awaitOpening() once a slot page is up, because opening that page starts
 * another attempt on another thread. The CoverInEachLanguage tests repeat per language, so they
 * find translated texts through tr().
 */
#include "title/ui/cover_page.h"

#include <SDL2/SDL_keycode.h>

#include <cerrno>

#include "platform/core/catalogue.h"
#include "storage/file_op_recorder.h"
#include "support/languages.h"
#include "support/menu_fixture.h"
#include "title/save_summary.h"
#include "title/ui/cover_difficulty_page.h"
#include "title/ui/cover_name_page.h"
#include "title/ui/cover_slot_pages.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

class CoverPageTest : public MenuTest {
 protected:
  // The widget tree takes over the page, so the reference returned here is good until the root is
  // replaced or dropped.
  CoverPage& show() {
    CoverPage& page = tester_.pumpWidget(std::make_unique<CoverPage>());
    tester_.pump(600ms);
    return page;
  }
  // Taps the button keyed `key` and waits for the page to change.
  void tap(const std::string& key) {
    tester_.tap(tester_.findByKey(key));
    tester_.pump(600ms);
  }
  // Taps what `finder` finds: the slot pages' Back, which has no key.
  void tap(const ui::Finder& finder) {
    tester_.tap(finder);
    tester_.pump(600ms);
  }
  // From the title to the difficulty page with `name` confirmed.
  void enterName(const std::string& name) {
    // The title must be showing and `name` must not be empty: name-confirm opens the question, and
    // name-ok exists just while that question is open. An empty name is refused before the
    // question, so the last tap would find nothing.
    tap("cover-new-game");
    tester_.enterText(ui::Finder::type("TextField"), name);
    tap("name-confirm");
    tap("name-ok");
  }
  // The question that confirms `name`.
  static std::string nameQuestion(const std::string& name) {
    // The template is translated first and the name filled in afterwards, so each language can put
    // the name where its sentence needs it.
    return fmt(tr(CoverNamePage::kNameQuestion), {{"name", name}});
  }
  // A slot tile's day.
  static std::string slotDay(int day) {
    return fmt(tr(SaveSummary::kDay), {{"day", std::to_string(day)}});
  }
  // Lets a store that is being opened again on another thread answer, and shows the result.
  void awaitOpening(const SaveRepo& repo) {
    // The status is read again after a wait, since the task that arrived need not be the one that
    // ends the opening. Three waits of 10 s bound the loop, and a store that has already answered
    // skips it.
    for (int wait = 0; wait < 3 && repo.status().code == StoreStatus::Code::opening; ++wait) {
      tester_.loop().waitForForeignTask(10s);
    }
    // A failed ASSERT leaves this helper but not the test that called it: the pump is skipped and
    // the caller goes on to its own checks.
    ASSERT_NE(repo.status().code, StoreStatus::Code::opening) << "opening never answered";
    tester_.pump();
  }
  // `what` lies wholly inside the window.
  void expectOnScreen(const ui::Finder& what) {
    const ui::Rect r = tester_.rectOf(what);
    EXPECT_GE(r.left(), 0) << what.description;
    EXPECT_GE(r.top(), 0) << what.description;
    // The right and bottom limits are fixed numbers, so this helper suits tests that keep the 1280
    // x 720 window.
    EXPECT_LE(r.right(), 1280) << what.description;
    EXPECT_LE(r.bottom(), 720) << what.description;
  }
  // The record names slot 1 as its place whatever slot the caller saves it to. A test that
  // compares whole records should therefore save it in slot 1.
  GameContent savedRecord(const std::string& name, std::int64_t day) {
    GameContent c(name);
    c.day = day;
    c.savePosition = 1;
    return c;
  }
};

// The title's main road in each language: the buttons are found by their keys, the texts through
// the catalogue.
using CoverInEachLanguage = InEachLanguage<CoverPageTest>;

TEST_P(CoverInEachLanguage, TitleShowsTheGameAndItsTwoChoices) {
  CoverPage& page = show();
  EXPECT_EQ(page.stage(), CoverStage::game);
  // The game's name is looked up as it stands, without tr(), because it is the same in each
  // language.
  EXPECT_TRUE(tester_.exists("Quillmont"));
  EXPECT_TRUE(tester_.exists(tester_.findByKey("cover-new-game")));
  EXPECT_TRUE(tester_.exists(tester_.findByKey("cover-load-game")));
}

TEST_P(CoverInEachLanguage, EmptyNameIsRefusedAndABlankNameIsAccepted) {
  CoverPage& page = show();
  tap("cover-new-game");
  ASSERT_EQ(page.stage(), CoverStage::name);
  tap("name-confirm");
  EXPECT_EQ(tester_.host().currentSnackBar(), tr("Please input a name"));
  // No dialog is open, so the refusal comes before the question and not as an answer to it.
  EXPECT_EQ(tester_.host().openDialogCount(), 0u);
  EXPECT_EQ(page.stage(), CoverStage::name);

  // A single space counts as a name: it is not trimmed to nothing, and it reaches the game content
  // unchanged below.
  tester_.enterText(ui::Finder::type("TextField"), " ");
  tap("name-confirm");
  EXPECT_TRUE(tester_.exists(nameQuestion(" ")));
  EXPECT_TRUE(tester_.exists(tr("You cannot edit this in the future")));
  EXPECT_FALSE(state().gameContent) << "nothing is sent before OK";
  tap("name-ok");
  EXPECT_EQ(page.stage(), CoverStage::difficulty);
  EXPECT_EQ(tester_.host().openDialogCount(), 0u);
  EXPECT_FALSE(tester_.host().currentSnackBar()) << "the name page's message went with it";
  ASSERT_TRUE(state().gameContent);
  EXPECT_EQ(state().gameContent->name, " ");
}

TEST_F(CoverPageTest, CancelKeepsTheNamePage) {
  CoverPage& page = show();
  tap("cover-new-game");
  tester_.enterText(ui::Finder::type("TextField"), "Bob");
  tap("name-confirm");
  // Cancel takes back the question alone: the page stays on its name stage and no game content is
  // made.
  tap("name-cancel");
  EXPECT_EQ(page.stage(), CoverStage::name);
  EXPECT_EQ(tester_.host().openDialogCount(), 0u);
  EXPECT_FALSE(state().gameContent);
}

TEST_F(CoverPageTest, BackFromDifficultyForgetsTheNameFieldAndTheSelection) {
  CoverPage& page = show();
  enterName("Bob");
  // Tough differs from the selection a fresh page starts with, so a selection that survived the
  // trip back would show at the end of the test.
  tap("difficulty-tough");
  EXPECT_TRUE(tester_.exists(tr("life is tough. Right?")));
  tap("difficulty-back");
  ASSERT_EQ(page.stage(), CoverStage::name);
  EXPECT_FALSE(tester_.exists("Bob")) << "the name field starts empty again";
  tester_.enterText(ui::Finder::type("TextField"), "Ann");
  tap("name-confirm");
  tap("name-ok");
  EXPECT_TRUE(tester_.exists(tr("just like real life"))) << "the selection is back at Real";
  EXPECT_EQ(state().gameContent->name, "Ann");
}

TEST_F(CoverPageTest, EscapeActsAsBackOnTheSubPages) {
  CoverPage& page = show();
  tap("cover-load-game");
  ASSERT_EQ(page.stage(), CoverStage::load);
  tester_.sendKey(SDLK_ESCAPE);
  tester_.pump(600ms);
  EXPECT_EQ(page.stage(), CoverStage::game);
}

TEST_P(CoverInEachLanguage, NewGameInAnEmptySlotGoesToTheIntroductionAndIsSaved) {
  CoverPage& page = show();
  enterName("Bob");
  tap("difficulty-simple");
  tap("difficulty-confirm");
  ASSERT_EQ(page.stage(), CoverStage::save);
  // One tile for each of the slots 0 to 2, all still empty.
  EXPECT_EQ(tester_.count(tester_.find(tr("This is empty"))), 3u);
  tester_.tap(tester_.findByKey("slot-2"));
  tester_.pump();
  EXPECT_EQ(state().stage, GameStage::introduction);
  // Three fields are set and the rest keep their defaults, so the comparison also fails if the
  // title pages alter some other field on the way. The tapped tile, slot-2, must come back as
  // savePosition 2.
  GameContent expected("Bob");
  expected.difficulty = Difficulty::simple;
  expected.savePosition = 2;
  EXPECT_EQ(saves_->getGame(2), expected);
}

TEST_P(CoverInEachLanguage, OverwritingAnOccupiedSlotAsksFirst) {
  saves_->saveGame(1, savedRecord("Old", 4));
  CoverPage& page = show();
  enterName("New");
  tap("difficulty-confirm");
  ASSERT_EQ(page.stage(), CoverStage::save);
  EXPECT_TRUE(tester_.exists("Old"));
  EXPECT_TRUE(tester_.exists(slotDay(4)));

  // The slot is occupied, so this tap opens a question instead of saving; the pump gives the
  // dialog time to appear.
  tester_.tap(tester_.findByKey("slot-1"));
  tester_.pump(300ms);
  EXPECT_TRUE(tester_.exists(tr("Do you want to overwrite this record?")));
  tap("overwrite-no");
  EXPECT_EQ(state().stage, GameStage::cover);
  EXPECT_EQ(saves_->getGame(1)->name, "Old");
  EXPECT_TRUE(tester_.exists("Old"));

  // After No the same tile can be tapped again and asks again, and this time Yes saves and starts
  // the game.
  tester_.tap(tester_.findByKey("slot-1"));
  tester_.pump(300ms);
  tap("overwrite-yes");
  EXPECT_EQ(state().stage, GameStage::introduction);
  EXPECT_EQ(saves_->getGame(1)->name, "New");
}

TEST_F(CoverPageTest, LoadPageIgnoresEmptySlotsAndLoadsAnOccupiedOne) {
  GameContent record = savedRecord("Job", 7);
  // A stage other than the introduction shows that loading resumes where the record stands instead
  // of starting a new game.
  record.stage = GameStage::shop;
  saves_->saveGame(1, record);
  // Slot 0 stays empty, slot 1 holds the record to load and slot 2 holds one without a name, so
  // the page shows the three kinds of tile together.
  GameContent nameless(std::nullopt);
  saves_->saveGame(2, nameless);
  show();
  tap("cover-load-game");
  EXPECT_TRUE(tester_.exists("null")) << "a record without a name shows null";

  // A tap on an empty tile must change nothing: the stage is still the cover and no game content
  // appears.
  tester_.tap(tester_.findByKey("slot-0"));
  tester_.pump();
  EXPECT_EQ(state().stage, GameStage::cover);
  EXPECT_FALSE(state().gameContent);

  tester_.tap(tester_.findByKey("slot-1"));
  tester_.pump();
  EXPECT_EQ(state().stage, GameStage::shop);
  EXPECT_EQ(state().gameContent, record);
}

TEST_F(CoverPageTest, StoreThatCannotOpenIsReportedInOneLineInsteadOfSlots) {
  // A second store on the same folder finds the first one's lock: it cannot open.
  SaveRepo locked(dir_);
  StoreStatus status = locked.initSync();
  ASSERT_FALSE(status.ok());
  // From here the pages find this store instead of the fixture's, so it has to be provided before
  // the page is built.
  tester_.host().provide(locked);
  show();
  tap("cover-load-game");
  awaitOpening(locked);  // the page tries once more
  EXPECT_TRUE(tester_.exists(tr("Quillmont is already running. Saved games are available there.")));
  EXPECT_FALSE(tester_.exists(ui::Finder::textContaining(dir_.string()))) << "no paths on screen";
  EXPECT_FALSE(tester_.exists(tr("This is empty")));
  EXPECT_FALSE(tester_.exists(ui::Finder::key("slot-0")));
}

TEST_F(CoverPageTest, SlotPagesSayWhySavesAreUnavailableAndWhereTheyAreKept) {
  // A save folder the game may not write: the lock file cannot be made, now or on a retry.
  test::FileOpRecorder notWritable;
  // The injected number is the error the operation fails with, and 0 lets it through: opening a
  // file fails with EACCES while other kinds of operation work. The recorder is declared before
  // the store that points to it, so it is destroyed after it.
  notWritable.inject = [](const FileOp& op) { return op.kind == FileOp::Kind::open ? EACCES : 0; };
  const std::filesystem::path folder = dir_ / "not-writable";
  SaveRepo refused(folder, &notWritable);
  ASSERT_FALSE(refused.initSync().ok());
  tester_.host().provide(refused);
  show();
  // The reason in English words, with the folder.
  const std::string why =
      "Saved games are unavailable: the save folder is not writable.\nFolder: " + folder.string();
  tap("cover-load-game");
  awaitOpening(refused);
  EXPECT_TRUE(tester_.exists(why));
  tap(tester_.find(tr("Back")));
  // The new game's slot page says the same: no slot is offered that could not be written.
  enterName("Ann");
  tap("difficulty-confirm");
  awaitOpening(refused);
  EXPECT_TRUE(tester_.exists(why));
  EXPECT_FALSE(tester_.exists(ui::Finder::key("slot-0")));
}

TEST_F(CoverPageTest, WithoutAHomeFolderTheSlotPagesSaySo) {
  // Braces are needed here: with parentheses the line would declare a function named nowhere
  // instead of making a store.
  SaveRepo nowhere{std::filesystem::path()};
  ASSERT_FALSE(nowhere.initSync().ok());
  tester_.host().provide(nowhere);
  show();
  tap("cover-load-game");
  awaitOpening(nowhere);
  // The reason in English words.
  EXPECT_TRUE(tester_.exists(
      "Saved games are unavailable: there is no home folder to keep them in (neither "
      "XDG_DATA_HOME nor HOME is set)."));
}

TEST_F(CoverPageTest, SlotPagesFindTheSavesOnceAnotherCopyOfTheGameHasClosed) {
  const std::filesystem::path shared = dir_ / "shared";
  GameContent saved("Ann");
  saved.day = 4;
  saved.savePosition = 1;
  // Declared outside the block so that it outlives the first copy, whose destructor at the closing
  // brace gives up the lock.
  SaveRepo secondCopy(shared);
  {
    // The first copy of the game holds the saves while the second starts.
    SaveRepo firstCopy(shared);
    ASSERT_TRUE(firstCopy.initSync().ok());
    firstCopy.saveGame(1, saved);
    // Writes the record out before the second copy has to read it.
    firstCopy.flush();
    ASSERT_FALSE(secondCopy.initSync().ok());
    tester_.host().provide(secondCopy);
    show();
    tap("cover-load-game");
    awaitOpening(secondCopy);
    EXPECT_TRUE(
        tester_.exists(tr("Quillmont is already running. Saved games are available there.")));
    tap(tester_.find(tr("Back")));
  }  // the first copy closes
  // Opening the load page again is what makes the second copy try once more. Its earlier failure
  // must not stick now that the lock is free.
  tap("cover-load-game");
  awaitOpening(secondCopy);
  EXPECT_TRUE(secondCopy.status().ok()) << secondCopy.status().message;
  EXPECT_TRUE(tester_.exists("Ann"));
  EXPECT_TRUE(tester_.exists(slotDay(4)));
  tester_.tap(tester_.findByKey("slot-1"));
  tester_.pump();
  EXPECT_EQ(state().gameContent, saved);
}

TEST_F(CoverPageTest, LongNamesAreShortenedOnTheTilesAndInTheDialogButKeptWhole) {
  // Three ways to be too long: 500 letters with no space to break at, 100 words of five bytes
  // each, and 170 letters of three bytes each, 510 bytes in all, where a cut in the wrong place
  // would split a letter.
  const std::string names[] = {
      std::string(500, 'W'),
      [] {
        std::string words;
        for (int i = 0; i < 100; ++i) words += "Anne ";
        return words;
      }(),
      [] {
        std::string wide;
        for (int i = 0; i < 170; ++i) wide += "\xE5\xB1\xB1";  // a CJK letter
        return wide;
      }(),
  };
  for (const std::string& name : names) {
    // Twelve bytes keep the trace short and end on a letter even in the third name, where they
    // make four letters of three bytes.
    SCOPED_TRACE(name.substr(0, 12));
    saves_->saveGame(0, savedRecord("first", 2));
    saves_->saveGame(1, savedRecord(name, 3));
    saves_->saveGame(2, savedRecord("last", 5));
    CoverPage& page = show();
    tap("cover-load-game");
    ASSERT_EQ(page.stage(), CoverStage::load);
    for (const char* key : {"slot-0", "slot-1", "slot-2"}) expectOnScreen(ui::Finder::key(key));
    expectOnScreen(tester_.find(tr("Back")));
    // The search uses the whole name although the tile shows less of it: the widget keeps its full
    // text, and the rectangle is that of the box it is drawn in.
    const ui::Rect shortened = tester_.rectOf(tester_.find(name));
    EXPECT_LE(shortened.width, 500);
    // The short name beside it gives the height of one line. Staying under twice that height means
    // the long name did not wrap to a second line.
    EXPECT_LT(shortened.height, 2 * tester_.rectOf(tester_.find("first")).height);
    tap(tester_.find(tr("Back")));

    // The name dialog: its answers stay in the window, and the name chosen is the whole one.
    tap("cover-new-game");
    tester_.enterText(ui::Finder::type("TextField"), name);
    tap("name-confirm");
    expectOnScreen(tester_.findByKey("name-ok"));
    expectOnScreen(tester_.findByKey("name-cancel"));
    expectOnScreen(tester_.find(nameQuestion(name)));
    tap("name-ok");
    ASSERT_TRUE(state().gameContent);
    EXPECT_EQ(state().gameContent->name, name);
    EXPECT_EQ(saves_->getGame(1)->name, name);
    // Ends the game just begun and drops the page, so the next name starts from a newly built
    // title. The reference `page` must not be used after this.
    send(global::Quit{});
    tester_.setRoot(nullptr);
  }
}

// GoogleTest runs a TEST_P for the parameters it is instantiated with, so without this line none
// of the CoverInEachLanguage tests would run.
INSTANTIATE_IN_EACH_LANGUAGE(CoverInEachLanguage);

}  // namespace
}  // namespace qm
