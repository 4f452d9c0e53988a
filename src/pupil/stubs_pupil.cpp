// Temporary stand-ins so that the whole program links while its parts are written. The owner
// of these functions deletes this file once they are implemented.
#include "pupil/identity.h"
#include "pupil/session_control.h"
#include "pupil/start_window.h"

namespace hpm {
void StartWindowLogic::loaded() {}
void StartWindowLogic::pressed(Control&) {}
void StartWindowLogic::focused(Control&) {}
void StartWindowLogic::typed(Control&) {}
void StartWindowLogic::menu_opened(const QString&) {}
void StartWindowLogic::menu_chosen(Control&) {}
QString derive_pupil_key(const QString&, const QString&) { return {}; }
QString derive_hele_naam(const QString&, const QString&) { return {}; }
void set_pupil_paths(Session&, const QString&, const QString&) {}
bool name_is_unsafe_for_files(const QString&) { return false; }
int16_t compute_level(const Settings&) { return 0; }
void set_level_and_marks(Session&) {}
void start_real_work(Session&, Ports&) {}
}  // namespace hpm
