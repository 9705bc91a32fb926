#pragma once

#include <string>
#include <utility>

namespace qm {

// The outcome of a store operation that can fail for reasons outside the program (a full disk, an
// unreadable or damaged file, a lock held elsewhere). Failures carry one line saying why.
class [[nodiscard]] Status {
 public:
  // Success.
  static Status ok() { return Status(); }
  // A failure with a one-line reason and, when the system gave one, its errno value.
  static Status failure(std::string why, int systemError = 0) {
    Status s(std::move(why), false);
    s.systemError_ = systemError;
    return s;
  }
  // A failure because another running program holds what was asked for (another copy of the
  // game has the saves): it goes away when that program closes.
  static Status heldElsewhere(std::string why) {
    Status s(std::move(why), false);
    s.heldElsewhere_ = true;
    return s;
  }

  bool isOk() const { return ok_; }
  bool isHeldElsewhere() const { return heldElsewhere_; }
  // Why it failed; empty on success.
  const std::string& message() const { return message_; }
  // The errno value the system failed with (ENOSPC, EROFS...), or 0 when the failure was not the
  // system's (a damaged file, say) or on success.
  int systemError() const { return systemError_; }

 private:
  Status() = default;
  Status(std::string why, bool ok) : ok_(ok), message_(std::move(why)) {}

  bool ok_ = true;
  bool heldElsewhere_ = false;
  int systemError_ = 0;
  std::string message_;
};

}  // namespace qm
