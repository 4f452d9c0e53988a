// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/personal_set.h"

#include <QDir>
#include <algorithm>

#include "core/paths.h"
#include "klas/class_model.h"
#include "klas/command_line.h"
#include "klas/pupil_record.h"
#include "workshop/problem_set_format.h"
#include "workshop/reset_memory_writes.h"

namespace hpm::klas {

namespace {

// Makes practice sets fitted to one pupil, and moves pupils onto such a set and back to the class
// set. personal_sums() turns the pupil's record into a diagnosis and an aim, personal_request()
// turns those into digit ranges and a property, and the generator makes the sums. The sums are
// either saved to a chosen file or assigned, which changes the pupil's settings through
// write_planned_pupils(). The reset memory carries the class set's place from the assignment to
// the return.
const QString sommen = QStringLiteral("sommen");

// Zero has one digit, and a negative number counts as zero.
int digits_of(int64_t n) {
    int d = 1;
    for (n = std::max<int64_t>(0, n); n >= 10; n /= 10) ++d;
    return d;
}

// The quotient's digits a property needs at the least.
int quotient_digits(SumProperty p) {
    switch (p) {
        case SumProperty::three_non_zero_digits:
        case SumProperty::zero_between_non_zero:
            return 3;
        case SumProperty::tens_or_hundreds_5_to_9:
            return 2;
        default:
            return 1;
    }
}

}  // namespace

ProblemSetRequest personal_request(const PersonalAim& aim, const Diagnosis& advice,
                                   const std::vector<TrailSum>& trail, int count, quint32 seed) {
    ProblemSetRequest q;
    q.count = count;
    q.seed = seed;
    // The digits the pupil worked lately.
    int dividend_low = max_dividend_digits;
    // The bounds start crossed, so the first sum read sets both ends, and a low still above its
    // high afterwards means that no sum was read.
    int dividend_high = 1;
    int divisor_low = max_divisor_digits;
    int divisor_high = 1;
    // The stretch is cut to the trail: with 50 sums, a first sum of 40 and a length of 20, only 40
    // to 49 are read.
    const int end = std::min(static_cast<int>(trail.size()), advice.first_sum + advice.sums);
    for (int i = std::max(0, advice.first_sum); i < end; ++i) {
        const TrailSum& t = trail[static_cast<size_t>(i)];
        dividend_low = std::min(dividend_low, digits_of(t.dividend));
        dividend_high = std::max(dividend_high, digits_of(t.dividend));
        divisor_low = std::min(divisor_low, digits_of(t.divisor));
        divisor_high = std::max(divisor_high, digits_of(t.divisor));
    }
    // With no recent sums the request's own default ranges apply. Testing the dividend is enough,
    // since the loop updates both pairs together.
    if (dividend_low > dividend_high) {
        dividend_low = q.dividend_digits.low;
        dividend_high = q.dividend_digits.high;
        divisor_low = q.divisor_digits.low;
        divisor_high = q.divisor_digits.high;
    }
    // The divisor is capped here and not at the end, because the shortest dividend is worked out
    // from it below.
    divisor_low = std::min(divisor_low, max_divisor_digits);
    divisor_high = std::min(divisor_high, max_divisor_digits);
    if (!aim.difficulty) {
        // Without a difficulty to practise, the sums get one digit longer than the longest recent
        // one: after dividends of 2 and 3 digits, all get 4, if the maximum allows.
        dividend_low = dividend_high = std::min(dividend_high + 1, max_dividend_digits);
    } else {
        q.property = difficulty_row(*aim.difficulty).property;
        if (q.property == SumProperty::two_digit_divisor) {
            divisor_low = divisor_high = 2;
            // A two-digit divisor into two digits leaves a quotient below 10: no bite to choose.
            dividend_low = std::max(dividend_low, 3);
        }
        if (q.property == SumProperty::rest_not_0)
            q.rest = ProblemSetRequest::Rest::always;
        // The shortest dividend that can give enough quotient digits: a two-digit divisor and a
        // three-digit quotient need 2 + 3 - 1 = 4 digits, as in 1000 : 10. It makes such a
        // quotient possible, not certain.
        dividend_low = std::max(dividend_low, divisor_low + quotient_digits(q.property) - 1);
    }
    // The low end is settled first, as the high end is clamped against it. If the low end was
    // raised to 4 and the pupil's longest was 2, both become 4.
    q.dividend_digits.low = std::min(dividend_low, max_dividend_digits);
    q.dividend_digits.high = std::clamp(dividend_high, q.dividend_digits.low, max_dividend_digits);
    q.divisor_digits.low = divisor_low;
    q.divisor_digits.high = std::max(divisor_low, divisor_high);
    return q;
}

// An empty result means failure, with the reason in *problem, which must point to a string.
std::vector<Sum> personal_sums(const QString& folder, const QString& key, int count, quint32 seed,
                               QString* problem) {
    const PupilRecord pupil = read_pupil(folder, key);
    const std::optional<ResetPoint> reset = read_reset_memory(folder).point(key);
    const Diagnosis advice = diagnose(pupil.trail.sums, sums_before_reset(pupil, reset));
    const std::optional<PersonalAim> aim = personal_aim(advice);
    if (!aim) {
        *problem =
            key + QStringLiteral(" heeft nog te weinig sommen gemaakt voor een advies (minstens ") +
            QString::number(advice_min_sums) + QStringLiteral(").");
        return {};
    }
    const GeneratedSet set =
        generate_problem_set(personal_request(*aim, advice, pupil.trail.sums, count, seed));
    *problem = set.problem;
    return set.sums;
}

// The name depends on the key alone, so assign_personal_sets() can tell from it that a pupil
// already has a personal set.
QString personal_set_file_name(const QString& key) {
    return QStringLiteral("oefen-") + key + QStringLiteral(".hpm");
}

// Nothing is saved until the pupil is known and there are sums. *message ends up empty on success;
// a file that cannot be saved counts as a usage error, like a faulty command.
int run_make_for_pupil(const QString& folder, const MakeCommand& command, QString* message) {
    if (!command.error.isEmpty()) {
        *message = command.error;
        return exit_usage;
    }
    *message = unknown_pupil_problem(folder, command.for_pupil);
    if (!message->isEmpty())
        return exit_failed;
    const std::vector<Sum> sums = personal_sums(folder, command.for_pupil, command.request.count,
                                                command.request.seed, message);
    if (sums.empty())
        return exit_failed;
    QStringList lines;
    for (const Sum& s : sums) lines << sum_line(s.dividend, s.divisor);
    *message = save_problem_set(command.file, lines);
    return message->isEmpty() ? exit_ok : exit_usage;
}

// `sets` runs parallel to `keys`. A key listed twice gets the set of its first place, and a key
// without a set or with an empty one fails without a file being written.
PupilWrites assign_personal_sets(const QString& folder, const QStringList& keys,
                                 const std::vector<std::vector<Sum>>& sets, PupilGate* gate) {
    auto plan = [&](const QString& key) {
        PupilPlan p;
        const auto at = std::find(keys.begin(), keys.end(), key) - keys.begin();
        if (static_cast<size_t>(at) >= sets.size() || sets[static_cast<size_t>(at)].empty()) {
            p.failure = key + QStringLiteral(": er is geen oefenset; er is niets geschreven.");
            return p;
        }
        const QString file = personal_set_file_name(key);
        QStringList lines;
        for (const Sum& s : sets[static_cast<size_t>(at)]) lines << sum_line(s.dividend, s.divisor);
        // The file is saved before the settings are planned, so a pupil is not pointed to a set
        // that could not be saved.
        p.failure = save_problem_set(join_path(folder, file), lines);
        if (!p.failure.isEmpty())
            return p;
        // Read under the pupil's lock: what the pupil's last session left.
        const PupilIni now = read_pupil_ini(join_path(folder, key + QStringLiteral(".ini")));
        // A second set for the same pupil keeps the class's place remembered the first time.
        if (now.sommenbestand.compare(file, Qt::CaseInsensitive) != 0 &&
            !remember_class_set(folder, key,
                                {now.volgende_som, now.maxsomeff, now.sommenbestand})) {
            // Giving up here leaves the planned values empty. Once the settings named the practice
            // set, the class's place in them would be gone, and back_to_class_set() could not
            // restore it.
            p.failure = QStringLiteral("Het bestand ") +
                        QDir::toNativeSeparators(join_path(folder, reset_memory_file_name())) +
                        QStringLiteral(" kan niet geschreven worden; ") + key +
                        QStringLiteral(" houdt de klassenset.");
            return p;
        }
        // maxsomeff 0: the trainer counts the new set's sums itself when it loads it.
        p.values = {{sommen, QStringLiteral("sommenbestand"), file},
                    {sommen, QStringLiteral("volgende_som"), QStringLiteral("1")},
                    {sommen, QStringLiteral("maxsomeff"), QStringLiteral("0")}};
        return p;
    };
    return write_planned_pupils(folder, keys, plan, gate);
}

// Works only for pupils whose class set was remembered by an assignment; the others get a failure
// text.
PupilWrites back_to_class_set(const QString& folder, const QStringList& keys, PupilGate* gate) {
    const ResetMemory memory = read_reset_memory(folder);
    auto plan = [&](const QString& key) {
        PupilPlan p;
        const std::optional<ClassSetPoint> was = memory.class_set(key);
        if (!was) {
            p.failure = key + QStringLiteral(
                                  ": er is geen klassenset bewaard (geen oefenset toegewezen); "
                                  "er is niets geschreven.");
            return p;
        }
        // The same three settings that the assignment replaced, with the values they had then.
        p.values = {{sommen, QStringLiteral("sommenbestand"), was->sommenbestand},
                    {sommen, QStringLiteral("volgende_som"), QString::number(was->volgende_som)},
                    {sommen, QStringLiteral("maxsomeff"), QString::number(was->maxsomeff)}};
        return p;
    };
    // The remembered place is dropped in this separate step and not in the plan, which only
    // prepares values: forgotten there, it would be lost if the writing then failed. An empty text
    // means success.
    return write_planned_pupils(folder, keys, plan, gate, [&folder](const QString& key) -> QString {
        if (forget_class_set(folder, key))
            return QString();
        return QStringLiteral("Het bestand ") +
               QDir::toNativeSeparators(join_path(folder, reset_memory_file_name())) +
               QStringLiteral(" kan niet geschreven worden; ") + key +
               QStringLiteral(" is wel terug bij de klassenset.");
    });
}

QString assign_question(const QString& name, const QString& file_name, int sums, bool locked) {
    // File name and pupil name go in with one call, which fills %2 and %3 in a single pass. In two
    // calls, a file name holding "%3" would have the pupil's name put into it.
    return QStringLiteral(
               "De oefenset van %1 sommen opslaan als %2 en aan %3 toewijzen? %3 begint "
               "er bij de volgende sessie aan, bij som 1; scores en werktijd blijven.\n")
               .arg(sums)
               .arg(file_name, name) +
           without_lock_note(locked);
}

QString back_question(const QString& name, bool locked) {
    return QStringLiteral("%1 terug naar de klassenset, bij de som waar %1 was?\n").arg(name) +
           without_lock_note(locked);
}

}  // namespace hpm::klas
