// Temporary stand-ins so that the whole program links while its parts are written. The owner
// of these functions deletes this file once they are implemented.
#include "pupil/pupil_files.h"

namespace hpm {
bool create_new_pupil_file(const Session&) { return false; }
void read_returning_pupil(Session&) {}
void write_pupil_files(Session&, Ports&) {}
QString session_log_block(const Session&) { return {}; }
QString total_time_text(double) { return {}; }
QString score_text(float) { return {}; }
}  // namespace hpm
