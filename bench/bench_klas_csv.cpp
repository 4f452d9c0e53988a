// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The supervisor's class table of a large class: `hapmolen-begeleider --csv klas` on 200 pupils
// whose trails are 0.5 MB each, start-up included, beside a plain line count (`wc -l`) of the
// same files. Both run as processes on a warm cache; the counter "ratio" is csv / wc and should
// stay at most 8 on a machine of many cores.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {

// Generates a class folder of pupils with settings, logs and trails, and times two outside
// programs on it: the supervisor's table export and a line count. The folder is made once, on
// first use, and shared by the three benchmarks. Each measurement starts a process, waits for its
// end and hands the wall time to the library as manual time, so that making the class and the
// untimed first runs stay out of the figures. A failure while making the folder or running a
// program ends the benchmark with an error.
constexpr int pupils = 200;
// A lower bound: sums are added until the trail reaches it. A generated sum takes 1083 bytes (a
// header of 78 and 15 rows of 67), so a trail ends at 485 sums.
constexpr qint64 trail_bytes = 512 * 1024;

QByteArray number(int value, int width) {
    // Pads on the left and adds one space, so number(7, 6) takes seven characters. A value wider
    // than its field is not cut but makes the row longer.
    return QByteArray::number(value).rightJustified(width, ' ') + ' ';
}

// One completed sum as the trainer appends it: a header and fifteen step rows.
QByteArray trail_sum(const QByteArray& key, int sum) {
    QByteArray h = key.leftJustified(8, ' ') + ' ';
    h += number(0, 2) + number(-1, 2) + number(-1, 2) + number(0, 2) + number(1200, 4) +
         number(9, 4) + number(0, 2) + number(-1, 2) + number(-1, 2) + number(sum % 60 + 1, 2) +
         number(1000 + sum, 7) + number(7, 6) + number(3, 2) + number(4, 2) + number(sum % 3, 2) +
         number(sum % 2, 2) + number(20 + sum % 30, 4);
    QByteArray text = h + "\r\n";
    for (int r = 0; r < 15; ++r) {
        QByteArray row;
        // Only the first four rows hold presses, in a pattern of 0, 1 and 2 that shifts with the
        // row and the sum; the other eleven are zeros of the same width.
        for (int i = 0; i < 20; ++i) row += number(r < 4 ? (i + r + sum) % 3 : 0, 2);
        text += row + QByteArray::number(r < 4 ? 5 : 0).rightJustified(4, '0') + " \r\n";
    }
    return text;
}

QByteArray log_sum(int sum) {
    return "\r\n     1000 :    7 =   142\r\n\r\n       700            100        0004s 0002s \r\n"
           "   ------- -                     100x  eraf \r\n       300\r\n\r\n"
           "                                  0005s 0003s \r\n"
           "                                    qnh somaf \r\n\r\nduur som " +
           QByteArray::number(sum) + ": 27   sec. \r\nscore som : 2/2=100 %\r\n\r\n";
}

QByteArray log_session(const QByteArray& name, int day, int first_sum, int sums) {
    // The remainder keeps the day between 1 and 28, so the date is valid however many sessions
    // there are: day 0 gives 1-11-2026, and day 28 gives it again.
    QByteArray b = "nieuwe sessie van: " + name +
                   "\r\nsessie gestart op: " + QByteArray::number(day % 28 + 1) +
                   "-11-2026 09:00:00\r\nconstraints (1,2 of 3=aan 0=uit): 0\r\n"
                   "tot. tijd tot nu: 0    sec.\r\nLevel: 1++\r\n\r\n";
    for (int s = 0; s < sums; ++s) b += log_sum(first_sum + s);
    b += "sessie gestopt op: 1-11-2026 09:30:00\r\nduur sessie      : 1800 sec.\r\n"
         "accscore :  80 %\r\ntijdscore :  70 %\r\neff1score :  90 %\r\neff2score :  85 %\r\n" +
         QByteArray(78, '-') + "\r\n\r\n";
    return b;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Class {
    // HAPMOLEN_BENCH_FOLDER=DIR makes the class there and keeps it, to look at or profile.
    QTemporaryDir dir{qEnvironmentVariableIsEmpty("HAPMOLEN_BENCH_FOLDER")
                          ? QDir::tempPath() + QStringLiteral("/hapmolen-klas-XXXXXX")
                          : qEnvironmentVariable("HAPMOLEN_BENCH_FOLDER")};
    // Without the variable the folder is removed when the static Class is destroyed at program
    // exit.
    Class() { dir.setAutoRemove(qEnvironmentVariableIsEmpty("HAPMOLEN_BENCH_FOLDER")); }
    QStringList files;
    bool ok = false;
};

const Class& large_class() {
    // The lambda runs on the first call only. Later calls get the same folder, also when making it
    // failed, so callers must look at ok first.
    static const std::unique_ptr<Class> made = [] {
        auto c = std::make_unique<Class>();
        const QDir dir(c->dir.path());
        c->ok = c->dir.isValid() && write(dir.filePath(QStringLiteral("init.ini")),
                                          "[instellingen]\r\nsommenbestand=sommen.hpm\r\n");
        for (int p = 0; c->ok && p < pupils; ++p) {
            const QByteArray key = "pup" + QByteArray::number(p).rightJustified(3, '0') + "Kla";
            const QByteArray name = "leerling " + QByteArray::number(p) + " klaas";
            QByteArray trail;
            int sums = 0;
            while (trail.size() < trail_bytes) trail += trail_sum(key, ++sums);
            QByteArray log;
            // Splits the sums into sessions of 20, with numbering that runs on. For 485 sums the
            // 25th session starts at 481 and gets min(20, 485 - 481 + 1) = 5.
            for (int first = 1, day = 0; first <= sums; first += 20, ++day)
                log += log_session(name, day, first, std::min(20, sums - first + 1));
            const QByteArray ini = "[instellingen]\r\nhele_naam=" + name +
                                   "\r\n[sommen]\r\nvolgende_som=" + QByteArray::number(sums + 1) +
                                   "\r\nsomcnteff=" + QByteArray::number(sums + 1) +
                                   "\r\ntot.tijd=12000\r\nsommenbestand=sommen.hpm\r\n[score]\r\n"
                                   "accscore= 80\r\n";
            for (const auto& [suffix, bytes] :
                 {std::pair{".ini", ini}, {".log", log}, {".dat", trail}}) {
                const QString path =
                    dir.filePath(QString::fromLatin1(key) + QString::fromLatin1(suffix));
                // After one failed write the && skips the others, and ok ends the pupil loop too.
                // The path is still listed, but measuring stops on ok before the list is used.
                c->ok = c->ok && write(path, bytes);
                c->files << path;
            }
        }
        return c;
    }();
    return *made;
}

// Runs a program to its end; the wall time in seconds, or a negative value when it failed.
double run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // Started before the process, so the cost of launching it counts.
    timer.start();
    process.start(program, arguments);
    // False when the program could not start or runs longer than two minutes. A crash and a
    // non-zero exit code count as failures too, since the time of an unfinished job would look
    // like a good one.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double csv_klas() {
    const Class& c = large_class();
    // The table is written beside the class folder, not in it, so the input stays the same for
    // every run.
    return run(QStringLiteral(HAPMOLEN_BEGELEIDER),
               {QStringLiteral("--map"), c.dir.path(), QStringLiteral("--csv"),
                QStringLiteral("klas"), c.dir.path() + QStringLiteral("-klas.csv")});
}

double wc_l() {
    return run(QStringLiteral("wc"), QStringList{QStringLiteral("-l")} + large_class().files);
}

void measure(benchmark::State& state, double (*what)()) {
    // The first call makes the class here, before any timing.
    if (!large_class().ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    what();  // a warm cache
    for (auto _ : state) {
        const double seconds = what();
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_csv_klas_200_pupils(benchmark::State& state) {
    measure(state, &csv_klas);
}
void BM_wc_l_200_pupils(benchmark::State& state) {
    measure(state, &wc_l);
}

// Both in one run, alternating, so the ratio compares like with like.
void BM_csv_klas_over_wc_l(benchmark::State& state) {
    if (!large_class().ok) {
        state.SkipWithError("could not make the class folder");
        return;
    }
    // One untimed run of each, so that neither program pays for reading the files from disk.
    csv_klas(), wc_l();
    double csv = 0, wc = 0;
    for (auto _ : state) {
        const double a = csv_klas();
        const double b = wc_l();
        if (a < 0 || b < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        csv += a;
        wc += b;
        // Only the export's time is the benchmark's own; the line count shows up in the counters.
        state.SetIterationTime(a);
    }
    state.counters["csv_s"] = csv / static_cast<double>(state.iterations());
    state.counters["wc_s"] = wc / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of ratios, so one odd short run weighs little: 4 s against 1 s
    // gives 4. The test avoids dividing by zero when no time was summed.
    state.counters["ratio"] = wc > 0 ? csv / wc : 0;
}

}  // namespace

// The count is fixed at 10 because each iteration runs a whole process over all the files; the
// library would otherwise choose the number itself.
BENCHMARK(BM_csv_klas_200_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_wc_l_200_pupils)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_csv_klas_over_wc_l)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
