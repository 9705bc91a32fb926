// The desktop program: opens the game's window and runs the game until the window is closed.
#include "app/app.h"

int main(int, char**) {
  return qm::runGame();
}
