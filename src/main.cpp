/*
 * Hands the command line to RunProgram and returns its result as the exit code.
 */
#include "app/Runner.h"

int main(int argc, char** argv) {
  return nubo::RunProgram(argc, argv);
}
