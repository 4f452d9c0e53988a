// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/problem_set_generator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "klas/problem_set_check.h"
#include "workshop/problem_set_format.h"

namespace hpm::klas {
namespace {

using Rest = ProblemSetRequest::Rest;

// Both digit ranges include their ends. The property keeps its default, and the fixed default seed
// makes a case that names none repeatable.
ProblemSetRequest request(int count, int dmin, int dmax, int vmin, int vmax, Rest rest,
                          quint32 seed = 1) {
    ProblemSetRequest q;
    q.count = count;
    q.dividend_digits = {dmin, dmax};
    q.divisor_digits = {vmin, vmax};
    q.rest = rest;
    q.seed = seed;
    return q;
}

// Counts the characters of the decimal text, so 0 has one digit and a minus sign would count as
// one too. The sums here are positive.
int digits(int32_t n) {
    return static_cast<int>(QString::number(n).size());
}

// Writes the sums as a set file in the default form, CR LF after every line, so that the checker
// and the pinned bytes below see what a file would hold.
QByteArray set_bytes(const GeneratedSet& set) {
    QStringList lines;
    for (const Sum& s : set.sums) lines << sum_line(s.dividend, s.divisor);
    return problem_set_bytes(lines, ProblemSetForm{});
}

// Checks each sum against its request by plain arithmetic, then the order of neighbouring sums,
// and last the whole set through the checker that judges set files.
TEST(ProblemSetGenerator, MeetsTheRequestInOrderAndTheTrainerWorksEverySum) {
    const ProblemSetRequest requests[] = {
        request(60, 2, 3, 1, 1, Rest::either),
        request(40, 3, 4, 1, 2, Rest::never, 7),
        request(40, 3, 4, 1, 2, Rest::always, 7),
        request(200, 5, 6, 1, 1, Rest::either, 99),  // where the quotient outgrows the machine
        request(30, 4, 6, 3, 4, Rest::either, 3),
    };
    for (const ProblemSetRequest& q : requests) {
        SCOPED_TRACE(testing::Message()
                     << q.dividend_digits.low << "-" << q.dividend_digits.high << " / "
                     << q.divisor_digits.low << "-" << q.divisor_digits.high << " rest "
                     << static_cast<int>(q.rest));
        const GeneratedSet set = generate_problem_set(q);
        // A refused request leaves its reason in `problem`. It is asserted first, so that a
        // failure shows that reason and not just a wrong count.
        ASSERT_TRUE(set.problem.isEmpty()) << set.problem.toStdString();
        ASSERT_EQ(set.sums.size(), static_cast<size_t>(q.count));
        // The pair is what must be unique: 84,4 and 84,2 may stand in one set, 84,4 twice may not.
        std::set<std::pair<int32_t, int32_t>> seen;
        for (size_t i = 0; i < set.sums.size(); ++i) {
            const Sum& s = set.sums[i];
            SCOPED_TRACE(testing::Message() << s.dividend << "," << s.divisor);
            EXPECT_TRUE(seen.insert({s.dividend, s.divisor}).second) << "twice";
            EXPECT_GE(digits(s.dividend), q.dividend_digits.low);
            EXPECT_LE(digits(s.dividend), q.dividend_digits.high);
            EXPECT_GE(digits(s.divisor), q.divisor_digits.low);
            EXPECT_LE(digits(s.divisor), q.divisor_digits.high);
            // The dividend is never smaller than the divisor, so a sum such as 3,7 with quotient 0
            // does not belong in a set, whatever the digit ranges allow.
            EXPECT_GE(s.dividend / s.divisor, 1);
            if (q.rest == Rest::never) {
                EXPECT_EQ(s.dividend % s.divisor, 0);
            }
            if (q.rest == Rest::always) {
                EXPECT_NE(s.dividend % s.divisor, 0);
            }
            // The set runs from few bites to many, and sums with equally many bites run by
            // quotient. If 84,4 and 95,4 need the same number, 84,4 comes first, because 21 is
            // less than 23. Sums equal in both may stand in either order.
            if (i > 0) {
                const Sum& p = set.sums[i - 1];
                const int bites = trainer_min_bites(s.dividend, s.divisor);
                const int before = trainer_min_bites(p.dividend, p.divisor);
                EXPECT_LE(before, bites);
                if (before == bites) {
                    EXPECT_LE(p.dividend / p.divisor, s.dividend / s.divisor);
                }
            }
        }
        // The checker reads bytes, not sums, so this also shows that the written form of the set
        // is accepted.
        EXPECT_TRUE(check_problem_set(set_bytes(set)).clean());
    }
}

TEST(ProblemSetGenerator, TheSameSeedGivesTheSameSet) {
    const ProblemSetRequest q = request(50, 2, 4, 1, 2, Rest::either, 12345);
    const GeneratedSet a = generate_problem_set(q);
    EXPECT_EQ(a.sums, generate_problem_set(q).sums);
    // Only the seed differs, by one, so a different set can come from nothing else.
    ProblemSetRequest other = q;
    other.seed = 12346;
    EXPECT_NE(a.sums, generate_problem_set(other).sums);
    // Pinned, so that a change of generator or reduction shows: sets made before stay the
    // sets a seed names.
    EXPECT_EQ(set_bytes(generate_problem_set(request(5, 2, 2, 1, 1, Rest::either, 1))),
              QByteArray("13,7\r\n18,8\r\n60,4\r\n81,3\r\n95,3\r\n"));
}

// Counts the possible sums by brute force and then asks for exactly that many and for one more.
// The first request must use up every sum, the second must be refused.
TEST(ProblemSetGenerator, AsksForNoMoreSumsThanTheRangesHold) {
    // Counted by asking the trainer about every pair the ranges allow.
    const ProblemSetRequest ranges[] = {
        request(0, 1, 2, 1, 1, Rest::either),
        request(0, 1, 2, 1, 1, Rest::always),
        request(0, 1, 1, 1, 1, Rest::never),
        request(0, 2, 3, 2, 2, Rest::never),
    };
    // Taken by value, because the count is filled in below. The 0 in the table is only a
    // placeholder.
    for (ProblemSetRequest q : ranges) {
        int held = 0;
        // Starts at the smallest divisor of the lowest length, which is 1 or 10; a range starting
        // at three digits would need another start here. The dividend starts at the divisor to
        // keep the quotient at 1 or more, and stops at the first number that is too long, such as
        // 100 for a highest length of 2.
        for (int32_t v = q.divisor_digits.low == 1 ? 1 : 10; digits(v) <= q.divisor_digits.high;
             ++v)
            for (int32_t d = v; digits(d) <= q.dividend_digits.high; ++d) {
                if (digits(d) < q.dividend_digits.low || !trainer_works_sum(d, v))
                    continue;
                // The same rest rule as the request: `never` drops pairs that leave a rest,
                // `always` drops pairs that divide evenly, and `either` drops nothing here.
                if ((q.rest == Rest::never && d % v != 0) || (q.rest == Rest::always && d % v == 0))
                    continue;
                ++held;
            }
        SCOPED_TRACE(held);
        q.count = held;
        // This is the hardest count that can still be met: a generator that gave up after a number
        // of unlucky draws would fall short of it.
        EXPECT_EQ(generate_problem_set(q).sums.size(), static_cast<size_t>(held));
        q.count = held + 1;
        const GeneratedSet too_many = generate_problem_set(q);
        // No partial set is given. The message names both numbers, the sums there are and the sums
        // asked for, so the user can see how far off the request is.
        EXPECT_TRUE(too_many.sums.empty());
        EXPECT_EQ(too_many.problem, QStringLiteral("Binnen deze grenzen zijn er maar ") +
                                        QString::number(held) +
                                        QStringLiteral(" verschillende sommen; er zijn er ") +
                                        QString::number(held + 1) + QStringLiteral(" gevraagd."));
    }
}

TEST(ProblemSetGenerator, SumProperties) {
    using P = SumProperty;
    // Apart from the divisor and rest properties, the digits looked at are those of the quotient.
    // So 2142:2 has a zero between other digits because its quotient is 1071, and 2:3 has no units
    // because its quotient is 0. For 949 the hundreds digit 9 is enough although the tens digit is
    // 4, while 1449 has a 4 in both places.
    struct Case {
        P property;
        int dividend;
        int divisor;
        bool has;
    } cases[] = {
        {P::two_digit_divisor, 500, 10, true},
        {P::two_digit_divisor, 500, 99, true},
        {P::two_digit_divisor, 500, 9, false},
        {P::two_digit_divisor, 500, 100, false},
        {P::three_non_zero_digits, 1234, 1, true},
        {P::three_non_zero_digits, 1200, 1, false},
        {P::three_non_zero_digits, 99, 9, false},
        {P::tens_or_hundreds_5_to_9, 50, 1, true},
        {P::tens_or_hundreds_5_to_9, 949, 1, true},
        {P::tens_or_hundreds_5_to_9, 1449, 1, false},
        {P::tens_or_hundreds_5_to_9, 9, 1, false},
        {P::units_not_0, 93, 3, true},
        {P::units_not_0, 90, 3, false},
        {P::units_not_0, 2, 3, false},
        {P::zero_between_non_zero, 105, 1, true},
        {P::zero_between_non_zero, 1005, 1, true},
        {P::zero_between_non_zero, 100, 1, false},
        {P::zero_between_non_zero, 1050, 1, true},
        {P::zero_between_non_zero, 1100, 1, false},
        {P::zero_between_non_zero, 2142, 2, true},
        {P::rest_not_0, 85, 4, true},
        {P::rest_not_0, 84, 4, false},
        {P::none, 84, 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(has_property(c.property, c.dividend, c.divisor), c.has)
            << static_cast<int>(c.property) << " " << c.dividend << ":" << c.divisor;
    // A divisor of 0 has to be answered before any division, since dividing an integer by zero is
    // undefined in C++.
    EXPECT_FALSE(has_property(P::units_not_0, 5, 0));

    // Few enough sums to list, and too many (drawn until enough have it): every sum has the
    // property, and the seed decides.
    for (const int digits : {3, 6}) {
        SCOPED_TRACE(digits);
        ProblemSetRequest q;
        q.count = 20;
        // Setting both ends fixes the length: three digits in the first round, six in the second.
        q.dividend_digits.low = q.dividend_digits.high = digits;
        q.divisor_digits.high = 2;
        q.property = P::zero_between_non_zero;
        const GeneratedSet set = generate_problem_set(q);
        ASSERT_EQ(set.sums.size(), 20U) << set.problem.toStdString();
        // 20 sums were asked for and 20 came, so the property has to narrow the choice itself and
        // not merely thin out a finished set.
        for (const Sum& s : set.sums) EXPECT_TRUE(has_property(q.property, s.dividend, s.divisor));
        EXPECT_EQ(generate_problem_set(q).sums, set.sums);
    }
    // A property no sum of the ranges has.
    ProblemSetRequest none;
    // A dividend of at most two digits gives a quotient of at most 99, which never has three
    // digits. The answer is therefore a count of 0, in the same message as for any other shortage.
    none.count = 1;
    none.dividend_digits.high = 2;
    none.property = P::three_non_zero_digits;
    EXPECT_TRUE(generate_problem_set(none).problem.startsWith(
        QStringLiteral("Binnen deze grenzen zijn er maar 0 ")));
}

// A digit range the generator will not draw from is refused, naming the option to mend; its
// edges are taken.
TEST(ProblemSetGenerator, RefusesADigitRangeItCannotDrawFrom) {
    // A range is refused when it starts below 1, runs backwards as 4-3 does, or ends above 6
    // digits for the dividend or 4 for the divisor. The last two rows take the outer lengths
    // themselves.
    const struct {
        DigitRange dividend;
        DigitRange divisor;
        const char* refused;  // the start of the problem; empty: a set is made
    } cases[] = {
        {{0, 3}, {1, 1}, "--deeltal:"}, {{4, 3}, {1, 1}, "--deeltal:"},
        {{1, 7}, {1, 1}, "--deeltal:"}, {{2, 3}, {0, 1}, "--deler:"},
        {{2, 3}, {2, 1}, "--deler:"},   {{2, 3}, {1, 5}, "--deler:"},
        {{1, 6}, {1, 1}, ""},           {{6, 6}, {4, 4}, ""},
    };
    for (const auto& c : cases) {
        ProblemSetRequest q;
        // One sum is the smallest useful request, so the accepted rows do not depend on how many
        // sums a range holds.
        q.count = 1;
        q.dividend_digits = c.dividend;
        q.divisor_digits = c.divisor;
        SCOPED_TRACE(::testing::Message() << c.dividend.low << "-" << c.dividend.high << " / "
                                          << c.divisor.low << "-" << c.divisor.high);
        const GeneratedSet set = generate_problem_set(q);
        // The first character of an empty C string is its closing zero, so this picks the rows
        // where a set must be made.
        if (*c.refused == 0) {
            EXPECT_TRUE(set.problem.isEmpty()) << set.problem.toStdString();
            EXPECT_EQ(set.sums.size(), 1U);
        } else {
            EXPECT_TRUE(set.problem.startsWith(QString::fromUtf8(c.refused)))
                << set.problem.toStdString();
            EXPECT_TRUE(set.sums.empty());
        }
    }
}

// Each rejected row has one mistake, and its message names the option or the part to mend. The
// values are what follows the option that asks for a set: the count first, then the options in
// pairs, and the file last.
TEST(ProblemSetGenerator, CommandLine) {
    // The second row is also used after the loop by its index, so new rows belong below it. "1-"
    // is refused as a broken range, though a single "1" is a valid one, as the next test uses.
    const struct Case {
        QStringList values;
        const char* error;  // empty: accepted
    } cases[] = {
        {{QStringLiteral("10"), QStringLiteral("uit.hpm")}, ""},
        {{QStringLiteral("10"), QStringLiteral("--deeltal"), QStringLiteral("3-4"),
          QStringLiteral("--deler"), QStringLiteral("1-2"), QStringLiteral("--rest"),
          QStringLiteral("nee"), QStringLiteral("--zaad"), QStringLiteral("8"),
          QStringLiteral("uit.hpm")},
         ""},
        {{}, "--maak: geef het aantal sommen en het bestand."},
        {{QStringLiteral("tien"), QStringLiteral("uit.hpm")},
         "--maak: \"tien\" is geen aantal sommen."},
        {{QStringLiteral("10")}, "--maak: geef het bestand waarin de sommen komen."},
        {{QStringLiteral("10"), QStringLiteral("--rest"), QStringLiteral("soms"),
          QStringLiteral("uit.hpm")},
         "--rest: kies ja of nee."},
        {{QStringLiteral("10"), QStringLiteral("--deler"), QStringLiteral("1-"),
          QStringLiteral("uit.hpm")},
         "--deler: geef aantallen cijfers van 1 tot 4, zoals 2-3."},
        {{QStringLiteral("10"), QStringLiteral("--zaad"), QStringLiteral("-1"),
          QStringLiteral("uit.hpm")},
         "--zaad: geef een geheel getal van 0 tot 4294967295."},
        {{QStringLiteral("10"), QStringLiteral("--kleur"), QStringLiteral("rood"),
          QStringLiteral("uit.hpm")},
         "--maak: onbekende keuze --kleur."},
        {{QStringLiteral("10"), QStringLiteral("uit.hpm"), QStringLiteral("--zaad")},
         "--maak: het bestand komt als laatste."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(parse_make_command(c.values).error, QString::fromUtf8(c.error));
    }
    // An accepted line must also fill in the request. In this row `nee` for the rest becomes
    // `never`, and the seed and both digit ranges come out as numbers.
    const MakeCommand full = parse_make_command(cases[1].values);
    EXPECT_EQ(full.request.dividend_digits.low, 3);
    EXPECT_EQ(full.request.divisor_digits.high, 2);
    EXPECT_EQ(full.request.rest, Rest::never);
    EXPECT_EQ(full.request.seed, 8u);
    EXPECT_EQ(full.file, QStringLiteral("uit.hpm"));
}

// Runs the whole command, from arguments to file, and compares bytes, so a difference in the order
// of sums or in line ends would show as well.
TEST(ProblemSetGenerator, MakeWritesTheSameFileForTheSameArguments) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uit.hpm"));
    // Reads the file the run left and then removes it, so each run starts without one and cannot
    // pass on the bytes of the run before. A run that writes no file gives empty bytes.
    const auto make = [&](const QStringList& options, QByteArray* bytes) {
        QString message;
        const int status =
            run_make(QStringList{QStringLiteral("25")} + options + QStringList{path}, &message);
        QFile f(path);
        *bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QFile::remove(path);
        return std::make_pair(status, message);
    };
    QByteArray first, second;
    const QStringList options = {QStringLiteral("--deeltal"), QStringLiteral("3-4"),
                                 QStringLiteral("--zaad"), QStringLiteral("5")};
    EXPECT_EQ(make(options, &first).first, 0);
    EXPECT_EQ(make(options, &second).first, 0);
    EXPECT_EQ(first, second);
    // 25 sums give 25 line ends, the last line included.
    EXPECT_EQ(first.count("\r\n"), 25);
    EXPECT_TRUE(check_problem_set(first).clean());

    // One-digit numbers give 45 pairs with a quotient of at least 1. Of these 23 divide evenly,
    // which leaves at most 22 with a rest, fewer than the 25 that `make` asks for.
    const auto [status, message] =
        make({QStringLiteral("--deeltal"), QStringLiteral("1-1"), QStringLiteral("--deler"),
              QStringLiteral("1"), QStringLiteral("--rest"), QStringLiteral("ja")},
             &first);
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Binnen deze grenzen zijn er maar ")));
    // `first` held the good file until this run replaced it, so empty bytes here mean that the
    // refused request wrote no sums.
    EXPECT_TRUE(first.isEmpty());
}

}  // namespace
}  // namespace hpm::klas
