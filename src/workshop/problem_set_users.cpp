// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/problem_set_users.h"

#include <QDir>
#include <QFileInfo>

#include "core/paths.h"
#include "core/settings.h"
#include "klas/class_model.h"
#include "klas/problem_set_check.h"
#include "klas/pupil_record.h"

namespace hpm::klas {

namespace {

// The trainer joins the folder and the name; two names are one file when they lead there.
bool same_file(const QString& folder, const QString& name, const QString& path) {
    const QFileInfo a(join_path(folder, name));
    const QFileInfo b(path);
    // canonicalFilePath() follows symbolic links but is empty for a file that does not exist, so
    // two different missing files would compare as equal. It is therefore used only when both
    // exist.
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    // Otherwise the cleaned absolute paths decide, ignoring case, so "sets/../Sommen.txt" and
    // "sommen.txt" in one folder count as the same file.
    return QDir::cleanPath(a.absoluteFilePath())
               .compare(QDir::cleanPath(b.absoluteFilePath()), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList pupils_working_through(const QString& folder, const QString& path) {
    const QString init = join_path(folder, QStringLiteral("init.ini"));
    const QString class_set = QFileInfo(init).isFile() ? read_settings_section(init).sommenbestand
                                                       : Settings{}.sommenbestand;
    // Counts the lines of the file as it is on disk now, so this has to run before the new set is
    // saved.
    const ProblemSetCheck check = check_problem_set_file(path);
    const int sum_count = static_cast<int>(check.lines.size());
    QStringList keys;
    for (const QString& key : candidate_keys(folder)) {
        const PupilIni p = read_pupil_ini(join_path(folder, key + QStringLiteral(".ini")));
        if (!p.is_pupil)
            continue;
        const bool uses =
            same_file(folder, class_set, path) || same_file(folder, p.sommenbestand, path);
        // volgende_som counts from 1. With 20 lines a pupil at 20 still has a sum to do and is
        // listed, while one at 21 is past the end and is not. When the check yields no lines,
        // nobody is listed.
        if (uses && p.volgende_som >= 1 && p.volgende_som <= sum_count)
            keys << key;
    }
    return keys;
}

QString overwrite_question(int pupils) {
    // An empty text means there is nothing to ask.
    if (pupils <= 0)
        return {};
    const QString who = pupils == 1
                            ? QStringLiteral("1 leerling werkt")
                            : QString::number(pupils) + QStringLiteral(" leerlingen werken");
    return who + QStringLiteral(
                     " nog aan dit sommenbestand. Als het verandert, krijgen ze "
                     "vanaf hun volgende som de nieuwe sommen.\nToch opslaan?");
}

}  // namespace hpm::klas
