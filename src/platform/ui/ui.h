#pragma once

// Everything a screen author needs, in one include.

#include "platform/ui/animation.h"
#include "platform/ui/build_context.h"
#include "platform/ui/buttons.h"
#include "platform/ui/decoration.h"
#include "platform/ui/dialog.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/effects.h"
#include "platform/ui/geometry.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/ui/paint.h"
#include "platform/ui/provider.h"
#include "platform/ui/screen.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/theme.h"
#include "platform/ui/widget.h"
