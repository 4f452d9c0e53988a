// Temporary stand-ins so that the whole program links while its parts are written. Each part's
// owner deletes the stand-ins of the functions it implements.
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/sum_table.h"
#include "core/text_file.h"
#include "core/text_layout.h"

namespace hpm {
void normalise_settings(Settings&) {}
Settings read_settings_section(const QString&) {
    return {};
}
void reset_session_state(Session&) {}
bool reset_session(Session&, Ports&) {
    return true;
}
void set_init_path(Session&) {}
void set_problem_set_path(Session&) {}
void set_help_paths(Session&) {}
}  // namespace hpm
