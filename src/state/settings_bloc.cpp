/*
 * Each event edits a copy of the current settings and passes it to change(), the one place that
 * emits a state and hands it to the saver.
 */
#include "state/settings_bloc.h"

#include <cassert>

namespace qm {

SettingsBloc::SettingsBloc(Settings initial, SettingsSaver& saver, EventLoop& loop)
    : Bloc(std::move(initial), loop), saver_(saver) {}

void SettingsBloc::change(Settings next) {
  // An event that changes nothing, such as a value snapped back to the present one, causes neither
  // a state nor a save.
  if (next == state()) return;
  emit(next);
  saver_.saveSettings(next);
}

void SettingsBloc::on(const settings::Set& e) {
  Settings next = state();
  settingRow(e.id).set(next, e.value);
  change(std::move(next));
}

void SettingsBloc::on(const settings::SetBindings& e) {
  Settings next = state();
  next.bindings = e.bindings;
  change(std::move(next));
}

void SettingsBloc::on(const settings::SetWindowGeometry& e) {
  assert(e.geometry.width > 0 && e.geometry.height > 0 && "SettingsBloc: a window has a size");
  Settings next = state();
  next.window = e.geometry;
  change(std::move(next));
}

}  // namespace qm
