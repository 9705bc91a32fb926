#pragma once

#include <span>
#include <string>
#include <string_view>

#include "state/settings.h"

namespace qm {

// Which setting a row of the settings table is; the rows are in this order.
enum class SettingId {
  musicVolume,
  effectsVolume,
  fullscreen,
  textSize,
  gameSpeed,
  damageTaken,
  lastSlot,
  language,
};

// How a setting's value is read, written and changed: a whole number within a range and on a
// step (a slider on the options page), on and off (a toggle; 1 and 0 in the row's values), or one
// of a few named choices (a choice: the value is the index of its word in `choices`, which the
// file keeps; a button on the options page steps through them).
enum class SettingType { number, toggle, choice };

// One setting, declared once: the settings file reads and writes it by `key`, the options page
// shows it by `label` with a control made from its type, range and step, and SettingsBloc's
// `settings::Set` event changes it, snapped into its range and onto its step. Adding a setting is
// a field in Settings, a row here, and where it has an effect, one line that applies it.
struct SettingRow {
  SettingId id;
  std::string_view key;    // in settings.ini ("music_volume")
  std::string_view name;   // the field's name, in Settings::toString ("musicVolume")
  std::string_view label;  // on the options page ("Music"); empty: kept, but not shown there
  SettingType type;
  int defaultValue;
  int low;
  int high;
  int step;
  // The field of Settings the row is; exactly one of the two is set, by the row's type.
  int Settings::*number = nullptr;
  bool Settings::*toggle = nullptr;
  // A choice's words in the file, by value, and what the options page shows for each (N_-marked
  // where it is to be translated; a language's own name is not).
  std::span<const std::string_view> choices{};
  std::span<const std::string_view> choiceLabels{};
  // Written to the file even at its default. The rows added after the file's first three are
  // written only when changed, so the file of a player who never touches them stays as it was.
  bool writtenAtDefault = false;

  // `value` clamped into [low, high] and moved to the nearest step from low (a toggle: 0 or 1).
  int snapped(int value) const;
  // The row's value in `settings` (a toggle as 1 or 0).
  int valueOf(const Settings& settings) const;
  // `settings` with the row's value set to snapped(value).
  void set(Settings& settings, int value) const;
  // The value as the options page shows it, in the language in force: "40 %", "On", "Deutsch".
  std::string shown(int value) const;
};

// Every row, in the order of SettingId, which is the order of the file and the options page.
std::span<const SettingRow> settingRows();
const SettingRow& settingRow(SettingId id);
// The row whose file key is `key`, or null.
const SettingRow* settingRowForKey(std::string_view key);

// The language code the settings ask for ("de"); for "system", the environment's
// (systemLanguage(), platform/core/catalogue.h), English when it names none the game has.
std::string languageOf(const Settings& settings);

}  // namespace qm
