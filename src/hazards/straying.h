#pragma once

#include "platform/engine/geometry.h"

namespace qm::hazards {

// True when `position` lies more than `reach` from `camPosition` along either axis: the test by
// which a zombie or a mosquito group that has strayed from the view leaves the field.
bool hasStrayed(engine::Vec2 position, engine::Vec2 camPosition, engine::Vec2 reach);

}  // namespace qm::hazards
