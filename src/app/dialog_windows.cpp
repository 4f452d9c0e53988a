#include "dialog_windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "core/ini_file.h"
#include "core/paths.h"
#include "core/text_file.h"
#include "pupil/pupil_lock.h"

namespace hpm {

namespace {

const QString instellingen = QStringLiteral("instellingen");

int16_t box_number(const Control& box) {
    bool ok = false;
    const int value = box.text.toInt(&ok);
    if (!ok)
        return 0;  // empty, or a lone minus sign
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

int16_t flag(const Control& c) {
    return c.down ? int16_t{-1} : int16_t{0};
}

constexpr qint64 viewer_max_bytes = 64 * 1024 * 1024;

// Every line of text followed by CR LF, whether it ended in CR LF, LF, a lone CR or nothing.
QString with_crlf_line_ends(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] != QLatin1Char('\r') && in[i] != QLatin1Char('\n'))
            continue;
        out.append(in + start, i - start);
        out += crlf;
        if (in[i] == QLatin1Char('\r') && i + 1 < n && in[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n) {
        out.append(in + start, n - start);
        out += crlf;
    }
    return out;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

SettingsWindow::SettingsWindow() : WindowModel("instfrm") {
    caption = QStringLiteral("Instellingen");
    for (Control* c :
         {&divbutyesno, &halfyesno, &vermbaryesno,    &listleftyesno, &randsomyesno, &Frame3D1,
          &dispdots,    &dispslash, &Frame3D2,        &timetext,      &Label5,       &Label6,
          &Frame3D3,    &Label2,    &demospeedscroll, &Label3,        &SSFrame3,     &consyesno,
          &cons1,       &cons10,    &cons100,         &Beperkaanvang, &Label4,       &constext,
          &Label1,      &Label7,    &instok,          &instcancel}) {
        add(*c);
    }
    dispdots.group = dispslash.group = QStringLiteral("Frame3D1");
    for (Control* c : {&consyesno, &cons1, &cons10, &cons100})
        c->group = QStringLiteral("SSFrame3");
    // The boxes take only what they can store: at most four characters, digits and a leading
    // minus, so every text they hold is a 16-bit whole number or empty.
    for (Control* box : {&timetext, &constext}) {
        box->max_length = 4;
        box->numeric = true;
    }
    demospeedscroll.minimum = 0;
    demospeedscroll.maximum = 10;
}

ResultsWindow::ResultsWindow() : WindowModel("resfrm") {
    caption = QStringLiteral("Resultaten");
    for (Control* c : {&Text1, &Label1, &sluitres}) add(*c);
    Text1.read_only = true;
}

HelpWindow::HelpWindow() : WindowModel("helpfrm") {
    caption = QStringLiteral("Help");
    for (Control* c : {&Text1, &sluithelp}) add(*c);
    Text1.read_only = true;
}

AboutWindow::AboutWindow() : WindowModel("aboutfrm") {
    for (Control* c : {&aboutpanel, &aboutok}) add(*c);
}

ViewerText read_viewer_text(const QString& path) {
    // A session log grows by a block each session and may run to many megabytes: it is read
    // and decoded in one piece and its line ends are made CR LF in one pass, not split into a
    // string for every line.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, {}};
    const qint64 size = file.size();
    if (size > viewer_max_bytes) {
        // Beyond what a viewer shows in one go: the line reader cuts it at a line end.
        const TextFileRead read = read_text_lines(path, viewer_max_bytes);
        if (!read.ok)
            return {false, {}};
        return {true, read.lines.join(crlf) + (read.lines.isEmpty() ? QString() : crlf)};
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < size && file.error() != QFileDevice::NoError)
        return {false, {}};
    return {true, with_crlf_line_ends(decode_text(bytes))};
}

void SettingsWindowLogic::loaded() {
    io_.shell.set_busy(true);
    const Settings& st = s_.settings;
    w_.consyesno.down = st.constraints < 1 || st.constraints > 3;
    w_.cons1.down = st.constraints == 1;
    w_.cons10.down = st.constraints == 2;
    w_.cons100.down = st.constraints == 3;
    w_.divbutyesno.down = st.div_buttons != 0;
    w_.halfyesno.down = st.quotient_weergave != 0;
    w_.vermbaryesno.down = st.vermenigvuldigbalk != 0;
    w_.listleftyesno.down = st.lijst_links != 0;
    w_.randsomyesno.down = st.klassiek_algoritme != 0;
    w_.dispdots.down = st.somweergave != 0;
    w_.dispslash.down = !w_.dispdots.down;
    w_.timetext.text = QString::number(st.tijdslimiet);
    w_.constext.text = QString::number(st.aanvang_beperkingen);
    // A hand-edited pupil file may hold a speed outside 0..10: the bar then opens at its
    // nearest end.
    w_.demospeedscroll.value = std::clamp(10 - int{st.demo_snelheid}, 0, 10);
    io_.shell.set_busy(false);
}

void SettingsWindowLogic::pressed(Control& c) {
    if (&c == &w_.instcancel) {
        io_.shell.close_window(WindowId::instfrm);
        return;
    }
    if (&c != &w_.instok)
        return;
    const bool yes = io_.dialogs.ask(
        QStringLiteral("Weet je zeker dat je de defaultinstellingen wilt veranderen?") + crlf +
        QStringLiteral("Klik dan op [ja]."));
    if (yes) {
        Settings& st = s_.settings;
        st.constraints = w_.cons1.down ? 1 : w_.cons10.down ? 2 : w_.cons100.down ? 3 : 0;
        st.quotient_weergave = flag(w_.halfyesno);
        st.somweergave = w_.dispdots.down ? int16_t{-1} : int16_t{0};
        st.aanvang_beperkingen = box_number(w_.constext);
        st.tijdslimiet = box_number(w_.timetext);
        st.vermenigvuldigbalk = flag(w_.vermbaryesno);
        st.lijst_links = flag(w_.listleftyesno);
        st.div_buttons = flag(w_.divbutyesno);
        st.demo_snelheid = static_cast<int16_t>(10 - w_.demospeedscroll.value);
        st.klassiek_algoritme = flag(w_.randsomyesno);

        const std::pair<const char*, int16_t> keys[] = {
            {"constraints", st.constraints},
            {"quotient_weergave", st.quotient_weergave},
            {"klassiek_algoritme", st.klassiek_algoritme},
            {"somweergave", st.somweergave},
            {"tijdslimiet", st.tijdslimiet},
            {"aanvang_beperkingen", st.aanvang_beperkingen},
            {"lijst_links", st.lijst_links},
            {"div_buttons", st.div_buttons},
            {"vermenigvuldigbalk", st.vermenigvuldigbalk},
            {"demo_snelheid", st.demo_snelheid},
        };
        std::vector<IniValue> values;
        for (const auto& [key, value] : keys) {
            values.push_back({instellingen, QString::fromLatin1(key), QString::number(value)});
        }
        // Under the pupil's lock, as every write of the pupil's file; without it the settings
        // hold for this run only, and the pupil has been told why.
        const bool locked = keep_pupil_lock(s_, io_.dialogs);
        const bool saved = !locked || write_ini_strings(values, s_.pupil_ini_path);
        if (!saved) {
            // The settings hold for this run, but the pupil must know they will be gone next time.
            io_.dialogs.message(Icon::warning,
                                QStringLiteral("De instellingen konden niet bewaard worden in:") +
                                    crlf + native(s_.pupil_ini_path) + crlf +
                                    QStringLiteral("Roep de begeleider!"));
        }
    }
    io_.shell.close_window(WindowId::instfrm);
}

bool ResultsWindowLogic::opening() {
    w_.Label1.text = QStringLiteral("Resultaten van:") + crlf + s_.hele_naam;
    w_.Text1.text.clear();
    if (!QFileInfo::exists(s_.pupil_log_path)) {
        io_.dialogs.message(Icon::warning, QStringLiteral("Resultaten bestand bestaat niet !"));
        return true;
    }
    io_.shell.set_busy(true);
    ViewerText log = read_viewer_text(s_.pupil_log_path);
    io_.shell.set_busy(false);
    if (!log.ok) {
        io_.dialogs.message(
            Icon::warning, QStringLiteral("Het resultatenbestand kan niet gelezen worden:") + crlf +
                               native(s_.pupil_log_path));
        return true;
    }
    w_.Text1.text = std::move(log.text);
    return true;
}

void ResultsWindowLogic::pressed(Control& c) {
    if (&c == &w_.sluitres)
        io_.shell.close_window(WindowId::resfrm);
}

bool HelpWindowLogic::opening() {
    const int n = std::clamp(s_.help_file, 1, 3);
    const QString& path = s_.help_paths[static_cast<size_t>(n - 1)];
    w_.Text1.text.clear();
    if (!QFileInfo::exists(path)) {
        io_.dialogs.message(Icon::info, QStringLiteral("Geen hulp beschikbaar"));
        return false;
    }
    io_.shell.set_busy(true);
    ViewerText help = read_viewer_text(path);
    io_.shell.set_busy(false);
    if (!help.ok) {
        io_.dialogs.message(
            Icon::warning,
            QStringLiteral("Het helpbestand kan niet gelezen worden:") + crlf + native(path));
        return true;
    }
    w_.Text1.text = std::move(help.text);
    return true;
}

void HelpWindowLogic::pressed(Control& c) {
    if (&c == &w_.sluithelp)
        io_.shell.close_window(WindowId::helpfrm);
}

bool AboutWindowLogic::opening() {
    w_.aboutpanel.text = QStringLiteral("Hapmolen ") + program_version();
    return true;
}

void AboutWindowLogic::pressed(Control& c) {
    if (&c == &w_.aboutok)
        io_.shell.close_window(WindowId::aboutfrm);
}

}  // namespace hpm
