// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target's body over saved inputs, without libFuzzer: the normal build replays the
// seed corpus and every regression input this way. Arguments are files or folders (every file
// in a folder, in name order). A broken invariant or a sanitizer report ends the program.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool replay_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::fprintf(stderr, "replay: %s (%lld bytes)\n", qPrintable(path),
                 static_cast<long long>(bytes.size()));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           static_cast<size_t>(bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(argument);
        if (info.isDir()) {
            const QStringList names =
                QDir(argument).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
            for (const QString& name : names) {
                ok = replay_file(QDir(argument).filePath(name)) && ok;
                ++replayed;
            }
        } else if (info.exists()) {
            ok = replay_file(argument) && ok;
            ++replayed;
        }
        // A folder that does not exist is an empty one: a target without regressions yet.
    }
    std::fprintf(stderr, "replay: %d inputs\n", replayed);
    return ok ? 0 : 1;
}
