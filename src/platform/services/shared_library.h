#pragma once

#include <string>
#include <utility>

namespace qm {

// A library opened while the game runs (SDL_LoadObject) rather than linked: for what the title's
// first frame does not need. Linked, SDL_mixer and libcurl would load some forty libraries of
// their own before anything shows, and every symbol lookup of the start-up would search them.
// The library stays open for the rest of the run.
class SharedLibrary {
 public:
  explicit SharedLibrary(std::string file);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Points `function` at the library's `name`; a missing one leaves it null and the library not
  // ok.
  template <class F>
  void bind(F& function, const char* name) {
    function = reinterpret_cast<F>(lookup(name));
  }
  // True when the library opened and every bound function was found.
  bool ok() const { return error_.empty(); }
  // Why not, when not ok.
  const std::string& error() const { return error_; }

 private:
  void* lookup(const char* name);

  std::string file_;
  void* handle_ = nullptr;
  std::string error_;
};

// A table of a library's functions, bound once: `functions` is usable only when ok().
template <class Table>
struct BoundLibrary {
  Table functions{};
  std::string error;  // why not, when not ok
  bool ok() const { return error.empty(); }
};

// Opens `file` and binds `Table`'s functions through `bindAll(library, table)`.
template <class Table, class BindAll>
BoundLibrary<Table> bindLibrary(std::string file, BindAll bindAll) {
  SharedLibrary library(std::move(file));
  BoundLibrary<Table> bound;
  bindAll(library, bound.functions);
  bound.error = library.error();
  return bound;
}

}  // namespace qm
