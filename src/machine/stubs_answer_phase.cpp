// Temporary stand-ins so that the whole program links while its parts are written. The owner
// of these functions deletes this file once they are implemented.
#include "machine/answer_phase.h"

namespace hpm {
void confirm_answer(Machine&) {}
void complete_sum(Machine&) {}
void record_stop(Machine&) {}
void end_session_from_menu(Machine&) {}
}  // namespace hpm
