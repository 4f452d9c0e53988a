// Temporary stand-ins so that the whole program links while its parts are written. The owner
// of these functions deletes this file once they are implemented.
#include "machine/checks.h"
#include "machine/dispatcher.h"
#include "machine/machine_window_logic.h"
#include "machine/setup.h"

namespace hpm {
void dispatch_machine_button(Machine&, MachineButton) {}
void apply_step(Machine&, StepDirection) {}
void record_action(Session&, const QString&) {}
QString time_item(double) { return {}; }
int check_empty_bite(Machine&) { return 2; }
int check_bite_size(Machine&, BiteButton) { return 0; }
int check_classic_bite(Machine&) { return 0; }
int check_constraints(Machine&) { return 0; }
void refuse_tenth_press(Machine&, int) {}
int check_sum_finished(Machine&) { return 0; }
int check_quotient_answer(Machine&) { return 0; }
int check_rest_answer(Machine&) { return 0; }
void discard_bite(Machine&) {}
void close_refused_step(Machine&, const QString&) {}
void flush_trails(Machine&) {}
void MachineWindowLogic::loaded() {}
void MachineWindowLogic::pressed(Control&) {}
void MachineWindowLogic::menu_chosen(Control&) {}
}  // namespace hpm
