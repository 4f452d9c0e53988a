#include "demo_player.h"

namespace hpm {

void play_demo(Machine&, StartWindow&) {}

}  // namespace hpm
