// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A class folder written as the trainer would leave it after some weeks: each pupil with an
// INI, a log of sessions of 20 sums and a trail of the same sums. For the supervisor's tests
// and benchmarks of a large class.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

namespace hpm::testing {

struct ClassShape {
    int pupils = 0;
    int sums = 0;            // completed sums per pupil; 0: as many as trail_bytes holds
    qint64 trail_bytes = 0;  // with sums 0: the size each trail grows to
    // The pupil's full name; by default "leerling N klaas".
    std::function<QByteArray(int pupil)> name;
};

namespace generated {

inline QByteArray number(int value, int width) {
    return QByteArray::number(value).rightJustified(width, ' ') + ' ';
}

// One completed sum as the trainer appends it: a header and fifteen step rows.
inline QByteArray trail_sum(const QByteArray& key, int sum) {
    QByteArray h = key.leftJustified(8, ' ') + ' ';
    h += number(0, 2) + number(-1, 2) + number(-1, 2) + number(0, 2) + number(1200, 4) +
         number(9, 4) + number(0, 2) + number(-1, 2) + number(-1, 2) + number(sum % 60 + 1, 2) +
         number(1000 + sum, 7) + number(7, 6) + number(3, 2) + number(4, 2) + number(sum % 3, 2) +
         number(sum % 2, 2) + number(20 + sum % 30, 4);
    QByteArray text = h + "\r\n";
    for (int r = 0; r < 15; ++r) {
        QByteArray row;
        for (int i = 0; i < 20; ++i) row += number(r < 4 ? (i + r + sum) % 3 : 0, 2);
        text += row + QByteArray::number(r < 4 ? 5 : 0).rightJustified(4, '0') + " \r\n";
    }
    return text;
}

inline QByteArray log_sum(int sum) {
    return "\r\n     1000 :    7 =   142\r\n\r\n       700            100        0004s 0002s \r\n"
           "   ------- -                     100x  eraf \r\n       300\r\n\r\n"
           "                                  0005s 0003s \r\n"
           "                                    qnh somaf \r\n\r\nduur som " +
           QByteArray::number(sum) + ": 27   sec. \r\nscore som : 2/2=100 %\r\n\r\n";
}

inline QByteArray log_session(const QByteArray& name, int day, int first_sum, int sums) {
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

inline bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace generated

// Writes the class into folder; the pupils' files in *files when given. False when a write
// failed.
inline bool write_class(const QString& folder, const ClassShape& shape,
                        QStringList* files = nullptr) {
    using namespace generated;
    const QDir dir(folder);
    bool ok = write(dir.filePath(QStringLiteral("init.ini")),
                    "[instellingen]\r\nsommenbestand=sommen.hpm\r\n");
    for (int p = 0; ok && p < shape.pupils; ++p) {
        const QByteArray key = "pup" + QByteArray::number(p).rightJustified(3, '0') + "Kla";
        const QByteArray name =
            shape.name ? shape.name(p) : "leerling " + QByteArray::number(p) + " klaas";
        QByteArray trail;
        int sums = 0;
        while (shape.sums > 0 ? sums < shape.sums : trail.size() < shape.trail_bytes)
            trail += trail_sum(key, ++sums);
        QByteArray log;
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
            ok = ok && write(path, bytes);
            if (files != nullptr)
                *files << path;
        }
    }
    return ok;
}

}  // namespace hpm::testing
