#include "ui/disk_sync.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace hpm {
namespace {

TEST(DiskSync, SyncsAFileThatExistsAndRefusesOneThatDoesNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("janVri.log"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sessie\r\n");
    f.close();
    EXPECT_TRUE(sync_file_to_disk(path));
    EXPECT_FALSE(sync_file_to_disk(dir.filePath(QStringLiteral("geen.log"))));
}

}  // namespace
}  // namespace hpm
