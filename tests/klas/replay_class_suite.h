// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "replay_class.h"

namespace hpm::testing {

// A suite of tests over one replay class folder, made by the real trainer once for the suite
// (the scenario runner is slow to run for every test).
class ReplayClassSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "klas_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        folder_ = std::make_unique<QTemporaryDir>();
        const QString problem = make_replay_class(folder_->path());
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    static void TearDownTestSuite() { folder_.reset(); }

    inline static std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace hpm::testing
