#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/screen.h"

namespace qm::ui::testing {

// A screen whose build is a lambda: enough for tests that need no local state of their own.
class LambdaScreen : public Screen {
 public:
  explicit LambdaScreen(std::function<WidgetPtr(BuildContext&)> build) : build_(std::move(build)) {}
  WidgetPtr build(BuildContext& context) override {
    ++builds;
    return build_(context);
  }
  int builds = 0;

 private:
  std::function<WidgetPtr(BuildContext&)> build_;
};

inline std::unique_ptr<LambdaScreen> screenOf(std::function<WidgetPtr(BuildContext&)> build) {
  return std::make_unique<LambdaScreen>(std::move(build));
}

}  // namespace qm::ui::testing
