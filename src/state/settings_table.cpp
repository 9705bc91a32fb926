/*
 * Holds the table of settings and the code that reads, changes, shows and finds them by it. A row
 * reaches its field of Settings through a member pointer, so its methods need no switch over ids.
 * set() sends numbers and choices through snapped(), while valueOf() returns the field as it
 * stands. Rows are found by id through a direct index, or by file key through a scan.
 */
#include "state/settings_table.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/core/catalogue.h"

namespace qm {

namespace {

// The language row's words in the file, and its labels: "System" is said in the language in
// force, each language in its own.
constexpr std::string_view kLanguageWords[] = {"system", "en", "de", "fr", "es"};
// Paired with kLanguageWords by index, so both arrays need the same order and length, and the
// language row's high must be the last index. The French name is split in two because a hex escape
// takes in every hex digit after it, and the "a" would become part of \xa7.
constexpr std::string_view kLanguageLabels[] = {
    // TRANSLATORS: the language setting's choice that follows the system's language.
    N_("System"), "English", "Deutsch",
    "Fran\xc3\xa7"
    "ais",
    "Espa\xc3\xb1ol"};

// clang-format off
constexpr SettingRow kRows[] = {
  {.id = SettingId::musicVolume, .key = "music_volume", .name = "musicVolume", .label = N_("Music"),
   .type = SettingType::number, .defaultValue = 100, .low = 0, .high = Settings::kMaxVolume,
   .step = Settings::kVolumeStep, .number = &Settings::musicVolume, .writtenAtDefault = true},
  {.id = SettingId::effectsVolume, .key = "effects_volume", .name = "effectsVolume",
   .label = N_("Effects"), .type = SettingType::number, .defaultValue = 100, .low = 0,
   .high = Settings::kMaxVolume, .step = Settings::kVolumeStep, .number = &Settings::effectsVolume,
   .writtenAtDefault = true},
  {.id = SettingId::fullscreen, .key = "fullscreen", .name = "fullscreen", .label = N_("Fullscreen"),
   .type = SettingType::toggle, .defaultValue = 0, .low = 0, .high = 1, .step = 1,
   .toggle = &Settings::fullscreen, .writtenAtDefault = true},
  {.id = SettingId::textSize, .key = "text_size", .name = "textSize", .label = N_("Text size"),
   .type = SettingType::number, .defaultValue = 100, .low = 100, .high = 150, .step = 25,
   .number = &Settings::textSize},
  {.id = SettingId::gameSpeed, .key = "game_speed", .name = "gameSpeed", .label = N_("Game speed"),
   .type = SettingType::number, .defaultValue = 100, .low = 60, .high = 100, .step = 10,
   .number = &Settings::gameSpeed},
  {.id = SettingId::damageTaken, .key = "damage_taken", .name = "damageTaken",
   .label = N_("Damage taken"), .type = SettingType::number, .defaultValue = 100, .low = 50,
   .high = 100, .step = 10, .number = &Settings::damageTaken},
  {.id = SettingId::lastSlot, .key = "last_slot", .name = "lastSlot", .label = "",
   .type = SettingType::number, .defaultValue = -1, .low = -1, .high = 2, .step = 1,
   .number = &Settings::lastSlot},
  {.id = SettingId::language, .key = "language", .name = "language", .label = N_("Language"),
   .type = SettingType::choice, .defaultValue = 0, .low = 0, .high = 4, .step = 1,
   .number = &Settings::language, .choices = kLanguageWords, .choiceLabels = kLanguageLabels},
};
// clang-format on

}  // namespace

int SettingRow::snapped(int value) const {
  const int clamped = std::clamp(value, low, high);
  // Half a step added before the integer division rounds to the nearest step, halves upwards: for
  // text size, 112 gives (12 + 12) / 25 = 0 steps, so 100, and 113 gives 1 step, so 125. Each
  // range is a whole number of steps, which keeps the result from passing high.
  return low + (clamped - low + step / 2) / step * step;
}

int SettingRow::valueOf(const Settings& settings) const {
  return type == SettingType::toggle ? int(settings.*toggle) : settings.*number;
}

void SettingRow::set(Settings& settings, int value) const {
  if (type == SettingType::toggle) {
    settings.*toggle = value != 0;
  } else {
    settings.*number = snapped(value);
  }
}

std::string SettingRow::shown(int value) const {
  if (type == SettingType::toggle) return value != 0 ? tr("On") : tr("Off");
  if (type == SettingType::choice)
    return tr(choiceLabels[static_cast<std::size_t>(snapped(value))]);
  // A number is shown as given, without snapping; only a choice needs it, to keep its index inside
  // the labels.
  return std::to_string(value) + " %";
}

std::span<const SettingRow> settingRows() {
  return kRows;
}

const SettingRow& settingRow(SettingId id) {
  // The enumerator's value is the index, so a new row must stand at the same place in kRows as its
  // id in SettingId.
  const SettingRow& row = kRows[static_cast<std::size_t>(id)];
  assert(row.id == id && "settings table: the rows are in the order of SettingId");
  return row;
}

const SettingRow* settingRowForKey(std::string_view key) {
  for (const SettingRow& row : kRows) {
    // The rows have static storage, so the pointer stays valid for the whole run.
    if (row.key == key) return &row;
  }
  return nullptr;
}

std::string languageOf(const Settings& settings) {
  const SettingRow& row = settingRow(SettingId::language);
  // Snapping keeps the index inside the words even for a field set directly: 9 becomes 4, which is
  // "es".
  const std::string_view word =
      row.choices[static_cast<std::size_t>(row.snapped(settings.language))];
  return word == "system" ? systemLanguage() : std::string(word);
}

}  // namespace qm
