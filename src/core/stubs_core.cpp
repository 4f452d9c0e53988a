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
Settings read_settings_section(const QString&) { return {}; }
int16_t read_ini_int(const QString&, const QString&, const QString&) { return 0; }
int32_t read_ini_long(const QString&, const QString&, const QString&) { return 0; }
QString read_ini_string(const QString&, const QString&, const QString&) { return QStringLiteral("Unknown"); }
bool write_ini_string(const QString&, const QString&, const QString&, const QString&) { return false; }
QString decode_text(const QByteArray& b) { return QString::fromUtf8(b); }
QStringList split_lines(const QString& t) { return t.split(QLatin1Char('\n')); }
TextFileRead read_text_lines(const QString&, qint64) { return {}; }
bool append_text_file(const QString&, const QString&) { return false; }
bool replace_text_file(const QString&, const QString&) { return false; }
void load_sum_table(Session&, Dialogs&) {}
void advance_to_valid_sum(Session&, Dialogs&, bool) {}
void reset_session_state(Session&) {}
bool reset_session(Session&, Ports&) { return true; }
void set_init_path(Session&) {}
void set_problem_set_path(Session&) {}
void set_help_paths(Session&) {}
}  // namespace hpm
