#pragma once

#include <string>

namespace qm::field {

// The asset path of a picture of the images folder, as the engine's image cache knows it:
// fieldImage("tile.png") is "assets/images/tile.png".
inline std::string fieldImage(const std::string& name) {
  return "assets/images/" + name;
}

}  // namespace qm::field
