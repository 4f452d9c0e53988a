// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/problem_set_generator.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <set>

#include "core/ports.h"
#include "core/quiet_ports.h"
#include "core/session.h"
#include "core/sum_table.h"
#include "klas/problem_set_check.h"
#include "machine/setup.h"
#include "workshop/problem_set_format.h"

namespace hpm::klas {

namespace {

// A session whose problem set is this one sum, at sum 1.
void hold_one_sum(Session& s, int32_t dividend, int32_t divisor) {
    SumRecord r;
    r.dividend = dividend;
    r.divisor = divisor;
    r.rest = dividend;
    r.rest_before_step = dividend;
    s.sum_table.assign(1, r);
    s.sum_count = 1;
    s.sum_index = 1;
}

int64_t power_of_ten(int n) {
    int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// The dividends of one divisor that the request allows: [low, high], with the rest rule.
struct DivisorRange {
    int32_t divisor = 0;
    int64_t low = 0;
    int64_t high = -1;
    int64_t count = 0;
    int64_t first = 0;  // index of its first sum among all of the request's sums
};

int64_t multiples_up_to(int64_t x, int64_t d) {
    return x >= 0 ? x / d : -((-x + d - 1) / d);
}

int64_t count_in(const DivisorRange& r, ProblemSetRequest::Rest rest) {
    if (r.high < r.low)
        return 0;
    const int64_t all = r.high - r.low + 1;
    const int64_t exact =
        multiples_up_to(r.high, r.divisor) - multiples_up_to(r.low - 1, r.divisor);
    switch (rest) {
        case ProblemSetRequest::Rest::either:
            return all;
        case ProblemSetRequest::Rest::never:
            return exact;
        case ProblemSetRequest::Rest::always:
            return all - exact;
    }
    return all;
}

// The k-th (from 0) dividend of the range under the rest rule.
int32_t nth_dividend(const DivisorRange& r, ProblemSetRequest::Rest rest, int64_t k) {
    const int64_t d = r.divisor;
    switch (rest) {
        case ProblemSetRequest::Rest::either:
            return static_cast<int32_t>(r.low + k);
        case ProblemSetRequest::Rest::never:
            return static_cast<int32_t>((multiples_up_to(r.low - 1, d) + 1 + k) * d);
        case ProblemSetRequest::Rest::always: {
            // The smallest x whose count of non-multiples in [low, x] is k + 1.
            int64_t lo = r.low;
            int64_t hi = r.high;
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                const int64_t below =
                    (mid - r.low + 1) - (multiples_up_to(mid, d) - multiples_up_to(r.low - 1, d));
                if (below >= k + 1)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            return static_cast<int32_t>(lo);
        }
    }
    return 0;
}

// The largest dividend in [low, high] the trainer works with this divisor, or low - 1 when it
// works none. The sums the trainer works with a divisor run from 0 up to a bound, so a search
// over the dividend finds that bound by asking the trainer alone.
int64_t largest_worked_dividend(int32_t divisor, int64_t low, int64_t high) {
    if (low > high || !trainer_works_sum(static_cast<int32_t>(low), divisor))
        return low - 1;
    while (low < high) {
        const int64_t mid = low + (high - low + 1) / 2;
        if (trainer_works_sum(static_cast<int32_t>(mid), divisor))
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// A whole number in [0, n), the same for the same generator state on every platform: the
// generator's 64-bit output with the values beyond the last whole multiple of n drawn again.
uint64_t below(QRandomGenerator& random, uint64_t n) {
    const uint64_t threshold = (0 - n) % n;
    for (;;) {
        const uint64_t r = random.generate64();
        if (r >= threshold)
            return r % n;
    }
}

// Floyd's choice of count distinct indices out of total: one draw per sum, no retries.
std::set<int64_t> choose_distinct(QRandomGenerator& random, int64_t total, int count) {
    std::set<int64_t> chosen;
    for (int64_t j = total - count; j < total; ++j) {
        const auto t = static_cast<int64_t>(below(random, static_cast<uint64_t>(j + 1)));
        if (!chosen.insert(t).second)
            chosen.insert(j);
    }
    return chosen;
}

// The sums of a request with a property are listed up to this many.
constexpr int64_t max_enumerated_sums = 2'000'000;

QString digits_problem(const QString& option, int most) {
    return option + QStringLiteral(": geef aantallen cijfers van 1 tot ") + QString::number(most) +
           QStringLiteral(", zoals 2-3.");
}

}  // namespace

bool trainer_works_sum(int32_t dividend, int32_t divisor) {
    // The generator asks this many thousand times; a session is far bigger than a sum.
    thread_local Session s;
    QuietDialogs quiet;
    hold_one_sum(s, dividend, divisor);
    advance_to_valid_sum(s, quiet, false);
    return s.sum_index == 1;
}

int trainer_min_bites(int32_t dividend, int32_t divisor) {
    thread_local Session s;
    s.settings.div_buttons = 0;
    hold_one_sum(s, dividend, divisor);
    decompose_quotient(s);
    return s.sum_table.front().min_bites;
}

GeneratedSet generate_problem_set(const ProblemSetRequest& q) {
    GeneratedSet set;
    if (q.count < 1 || q.count > max_sum_lines) {
        set.problem = QStringLiteral("Het aantal sommen moet 1 tot en met ") +
                      QString::number(max_sum_lines) + QStringLiteral(" zijn.");
        return set;
    }
    if (!q.dividend_digits.drawable(max_dividend_digits)) {
        set.problem = digits_problem(QStringLiteral("--deeltal"), max_dividend_digits);
        return set;
    }
    if (!q.divisor_digits.drawable(max_divisor_digits)) {
        set.problem = digits_problem(QStringLiteral("--deler"), max_divisor_digits);
        return set;
    }
    const int64_t dividend_low =
        q.dividend_digits.low == 1 ? 0 : power_of_ten(q.dividend_digits.low - 1);
    const int64_t dividend_high = power_of_ten(q.dividend_digits.high) - 1;
    const int64_t divisor_low = power_of_ten(q.divisor_digits.low - 1);
    const int64_t divisor_high = power_of_ten(q.divisor_digits.high) - 1;

    std::vector<DivisorRange> ranges;
    int64_t total = 0;
    for (int64_t d = divisor_low; d <= divisor_high; ++d) {
        DivisorRange r;
        r.divisor = static_cast<int32_t>(d);
        // A quotient of at least 1: a sum with nothing to bite off is no exercise.
        r.low = std::max(dividend_low, d);
        r.high = largest_worked_dividend(r.divisor, r.low, dividend_high);
        r.count = count_in(r, q.rest);
        if (r.count == 0)
            continue;
        r.first = total;
        total += r.count;
        ranges.push_back(r);
    }
    if (total < q.count) {
        set.problem = QStringLiteral("Binnen deze grenzen zijn er maar ") + QString::number(total) +
                      QStringLiteral(" verschillende sommen; er zijn er ") +
                      QString::number(q.count) + QStringLiteral(" gevraagd.");
        return set;
    }

    auto sum_at = [&](int64_t index) {
        const auto range =
            std::upper_bound(ranges.begin(), ranges.end(), index,
                             [](int64_t i, const DivisorRange& r) { return i < r.first; }) -
            1;
        return Sum{nth_dividend(*range, q.rest, index - range->first), range->divisor};
    };
    QRandomGenerator random(q.seed);
    std::set<int64_t> chosen;
    if (q.property == SumProperty::none) {
        chosen = choose_distinct(random, total, q.count);
    } else if (total <= max_enumerated_sums) {
        // Few enough to list those with the property, so the choice is as fair and as sure
        // as without it.
        std::vector<int64_t> with;
        for (const DivisorRange& r : ranges)
            for (int64_t k = 0; k < r.count; ++k)
                if (has_property(q.property, nth_dividend(r, q.rest, k), r.divisor))
                    with.push_back(r.first + k);
        if (static_cast<int64_t>(with.size()) < q.count) {
            set.problem =
                QStringLiteral("Binnen deze grenzen zijn er maar ") + QString::number(with.size()) +
                QStringLiteral(" verschillende sommen met de gevraagde eigenschap; er zijn er ") +
                QString::number(q.count) + QStringLiteral(" gevraagd.");
            return set;
        }
        for (const int64_t i : choose_distinct(random, static_cast<int64_t>(with.size()), q.count))
            chosen.insert(with[static_cast<size_t>(i)]);
    } else {
        // Too many to list: draw until enough have the property.
        const int64_t most_draws = std::max<int64_t>(100000, int64_t{1000} * q.count);
        for (int64_t draws = 0; static_cast<int>(chosen.size()) < q.count && draws < most_draws;
             ++draws) {
            const auto t = static_cast<int64_t>(below(random, static_cast<uint64_t>(total)));
            const Sum sum = sum_at(t);
            if (has_property(q.property, sum.dividend, sum.divisor))
                chosen.insert(t);
        }
        if (static_cast<int>(chosen.size()) < q.count) {
            set.problem = QStringLiteral(
                "Binnen deze grenzen zijn te weinig sommen met de gevraagde eigenschap.");
            return set;
        }
    }

    struct Graded {
        Sum sum;
        int bites;
        int32_t quotient;
    };
    std::vector<Graded> graded;
    graded.reserve(chosen.size());
    for (const int64_t index : chosen) {
        const Sum sum = sum_at(index);
        graded.push_back(
            {sum, trainer_min_bites(sum.dividend, sum.divisor), sum.dividend / sum.divisor});
    }
    // Ties keep the order of the indices, so the result does not depend on the sort's inner
    // workings.
    std::stable_sort(graded.begin(), graded.end(), [](const Graded& a, const Graded& b) {
        return a.bites != b.bites ? a.bites < b.bites : a.quotient < b.quotient;
    });
    set.sums.reserve(graded.size());
    for (const Graded& g : graded) set.sums.push_back(g.sum);
    return set;
}

MakeCommand parse_make_command(const QStringList& values) {
    MakeCommand c;
    const auto fail = [&](const QString& why) {
        c.error = why;
        return c;
    };
    if (values.isEmpty())
        return fail(QStringLiteral("--maak: geef het aantal sommen en het bestand."));
    bool ok = false;
    c.request.count = values.front().toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--maak: \"") + values.front() +
                    QStringLiteral("\" is geen aantal sommen."));
    static const QRegularExpression range_form(QStringLiteral(R"(^(\d{1,2})(?:-(\d{1,2}))?$)"));
    for (qsizetype i = 1; i < values.size(); ++i) {
        const QString& option = values[i];
        const bool last = i + 1 == values.size();
        if (!option.startsWith(QLatin1String("--"))) {
            if (!last)
                return fail(QStringLiteral("--maak: het bestand komt als laatste."));
            c.file = option;
            break;
        }
        if (last)
            return fail(option + QStringLiteral(": er ontbreekt een waarde."));
        const QString& value = values[++i];
        if (option == QLatin1String("--deeltal") || option == QLatin1String("--deler")) {
            const bool dividend = option == QLatin1String("--deeltal");
            const auto m = range_form.match(value);
            const int most = dividend ? max_dividend_digits : max_divisor_digits;
            if (!m.hasMatch())
                return fail(digits_problem(option, most));
            const int low = m.captured(1).toInt();
            const int high = m.captured(2).isEmpty() ? low : m.captured(2).toInt();
            (dividend ? c.request.dividend_digits : c.request.divisor_digits) = {low, high};
        } else if (option == QLatin1String("--rest")) {
            if (value == QLatin1String("ja"))
                c.request.rest = ProblemSetRequest::Rest::always;
            else if (value == QLatin1String("nee"))
                c.request.rest = ProblemSetRequest::Rest::never;
            else
                return fail(QStringLiteral("--rest: kies ja of nee."));
        } else if (option == QLatin1String("--voor")) {
            c.for_pupil = value;
        } else if (option == QLatin1String("--zaad")) {
            const qulonglong seed = value.toULongLong(&ok);
            if (!ok || seed > std::numeric_limits<quint32>::max())
                return fail(QStringLiteral("--zaad: geef een geheel getal van 0 tot ") +
                            QString::number(std::numeric_limits<quint32>::max()) +
                            QStringLiteral("."));
            c.request.seed = static_cast<quint32>(seed);
        } else {
            return fail(QStringLiteral("--maak: onbekende keuze ") + option + QLatin1Char('.'));
        }
    }
    if (c.file.isEmpty())
        return fail(QStringLiteral("--maak: geef het bestand waarin de sommen komen."));
    if (!c.for_pupil.isEmpty() &&
        (values.contains(QStringLiteral("--deeltal")) ||
         values.contains(QStringLiteral("--deler")) || values.contains(QStringLiteral("--rest"))))
        return fail(QStringLiteral(
            "--voor: de sommen volgen uit het advies van de leerling; laat --deeltal, --deler en "
            "--rest weg."));
    return c;
}

QString save_generated_set(const ProblemSetRequest& request, const QString& file) {
    const GeneratedSet set = generate_problem_set(request);
    if (!set.problem.isEmpty())
        return set.problem;
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(set.sums.size()));
    for (const Sum& s : set.sums) lines << sum_line(s.dividend, s.divisor);
    return save_problem_set(file, lines);
}

int run_make(const QStringList& values, QString* message) {
    const MakeCommand command = parse_make_command(values);
    *message =
        command.error.isEmpty() ? save_generated_set(command.request, command.file) : command.error;
    return message->isEmpty() ? 0 : 2;
}

}  // namespace hpm::klas
