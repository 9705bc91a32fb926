// The desktop program: reads its command line, then opens the game's window and runs the game
// until the window is closed (app/command_line.h).
#include "app/command_line.h"

int main(int argc, char** argv) {
  return qm::runProgram(argc, argv);
}
