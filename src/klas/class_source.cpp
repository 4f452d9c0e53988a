// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "klas/class_source.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

namespace hpm::klas {

ClassSource::ClassSource(QObject* parent)
    : QObject(parent), model_(std::make_unique<ClassModel>()) {
    model_->replay_places = replay_places_;
    poll_.setInterval(poll_ms);
    connect(&poll_, &QTimer::timeout, this, &ClassSource::check_for_changes);
    settle_.setSingleShot(true);
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, &ClassSource::check_for_changes);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
}

ClassSource::~ClassSource() {
    ++generation_;
    if (running_ && running_->joinable())
        running_->join();
}

void ClassSource::set_folder(const QString& folder) {
    folder_ = folder;
    signature_.clear();
    ++generation_;  // what is being read now is of the old folder
    // The trainer replaces a pupil's INI file when a session ends: the folder itself changes.
    const QStringList watched = watcher_.directories();
    if (!watched.isEmpty())
        watcher_.removePaths(watched);
    if (QFileInfo(folder).isDir())
        watcher_.addPath(folder);
    poll_.start();
    reload();
}

void ClassSource::reload() {
    if (running_) {
        again_ = true;
        return;
    }
    start(false);
}

void ClassSource::check_for_changes() {
    if (folder_.isEmpty())
        return;
    if (running_) {
        again_ = true;
        return;
    }
    start(true);
}

// Everything that touches the folder runs on the reading thread, the look at the file sizes
// and times too: on a slow network share even that takes a moment.
void ClassSource::start(bool only_if_changed) {
    const quint64 generation = ++generation_;
    const QString folder = folder_;
    const QString known = signature_;
    const QString problem_set = model_->problem_set.file_name;
    const QDateTime at = now();
    QPointer<ClassSource> self(this);
    again_ = false;
    running_ = std::make_unique<std::thread>([=, this] {
        // The signature first: a change during the reading shows at the next look.
        QString signature = folder_signature(folder, problem_set);
        std::shared_ptr<ClassModel> model;
        if (!only_if_changed || signature != known) {
            model = std::make_shared<ClassModel>(load_class(folder, at, [&](int done, int total) {
                QMetaObject::invokeMethod(
                    this,
                    [self, generation, done, total] {
                        if (self && self->generation_ == generation)
                            Q_EMIT self->progress(done, total);
                    },
                    Qt::QueuedConnection);
            }));
        }
        // A folder new to us may have a problem set of another name; its look counts too.
        if (model && model->problem_set.file_name != problem_set)
            signature = folder_signature(folder, model->problem_set.file_name);
        QMetaObject::invokeMethod(
            this,
            [self, generation, model, signature] {
                if (self)
                    self->finish(generation, model, signature);
            },
            Qt::QueuedConnection);
    });
}

void ClassSource::finish(quint64 generation, const std::shared_ptr<ClassModel>& model,
                         QString signature) {
    if (running_ && running_->joinable())
        running_->join();
    running_.reset();
    if (generation != generation_) {  // read for a folder no longer shown
        start(false);
        return;
    }
    if (model) {
        // The old class lives until every view has moved on to the new one.
        const std::unique_ptr<ClassModel> old = std::move(model_);
        model_ = std::make_unique<ClassModel>(std::move(*model));
        model_->replay_places = replay_places_;
        signature_ = std::move(signature);
        Q_EMIT loaded();
    }
    if (again_)
        check_for_changes();
}

}  // namespace hpm::klas
