/*
 * Loads a library through SDL and finds its functions by name, turning failures into the text that
 * ok() tests.
 */
#include "platform/services/shared_library.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_loadso.h>

namespace qm {

SharedLibrary::SharedLibrary(std::string file) : file_(std::move(file)) {
  handle_ = SDL_LoadObject(file_.c_str());
  if (!handle_) error_ = SDL_GetError();
}

void* SharedLibrary::lookup(const char* name) {
  if (!handle_) return nullptr;
  void* function = SDL_LoadFunction(handle_, name);
  // The first missing name stays; later ones don't overwrite it.
  if (!function && error_.empty()) error_ = file_ + ": no " + name;
  return function;
}

}  // namespace qm
