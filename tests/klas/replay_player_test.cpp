// SPDX-FileCopyrightText: 2026 Hapmolen developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The replay player without a screen, on the class folder the trainer made: played to the end
// at a speed with the waits fired by the test, stepped, sought back and forth, each pupil's
// place kept by the places it is given, and every verdict in its words.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "replay/replay_player.h"
#include "replay_class_suite.h"

namespace hpm::klas {
namespace {

const QString& key = hpm::testing::replay_pupil_key;

class FakeTimer : public ReplayTimer {
  public:
    void start(int milliseconds, std::function<void()> due) override {
        waits.push_back(milliseconds);
        due_ = std::move(due);
    }
    void stop() override { due_ = nullptr; }
    bool pending() const { return static_cast<bool>(due_); }
    void fire() { std::exchange(due_, nullptr)(); }
    std::vector<int> waits;

  private:
    std::function<void()> due_;
};

class ReplayPlayerTest : public hpm::testing::ReplayClassSuite {
  protected:
    static void SetUpTestSuite() {
        ReplayClassSuite::SetUpTestSuite();
        replay_ = std::make_unique<PupilReplay>(
            replay_pupil(read_pupil(folder_->path(), key, LogText::kept)));
        ASSERT_EQ(replay_->sums.size(), 9u);
    }
    static void TearDownTestSuite() {
        replay_.reset();
        ReplayClassSuite::TearDownTestSuite();
    }

    static QByteArray bytes(const QString& name) {
        QFile f(QDir(folder_->path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The pupil replayed from a copy of the folder with its log and trail as given.
    static PupilReplay replay_with(const QByteArray& log, const QByteArray& dat) {
        QTemporaryDir copy;
        for (const QString& name : QDir(folder_->path()).entryList(QDir::Files))
            QFile::copy(QDir(folder_->path()).filePath(name), QDir(copy.path()).filePath(name));
        const std::pair<QString, QByteArray> files[] = {{QStringLiteral(".log"), log},
                                                        {QStringLiteral(".dat"), dat}};
        for (const auto& [suffix, content] : files) {
            QFile f(QDir(copy.path()).filePath(key + suffix));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        return replay_pupil(read_pupil(copy.path(), key, LogText::kept));
    }

    // A player on the pupil's sums, waiting on the test's timer.
    struct Played {
        explicit Played(std::shared_ptr<ReplayPlaces> places = {}, const PupilReplay& r = *replay_,
                        const QString& who = key) {
            auto owned = std::make_unique<FakeTimer>();
            timer = owned.get();
            player = std::make_unique<ReplayPlayer>(std::move(places), std::move(owned));
            player->set_replay(folder_->path(), who, r);
        }
        FakeTimer* timer = nullptr;
        std::unique_ptr<ReplayPlayer> player;
    };

    inline static std::unique_ptr<PupilReplay> replay_;
};

TEST_F(ReplayPlayerTest, PlaysToTheEndAtTheChosenSpeed) {
    // The first action of the first sum came two seconds after its start.
    for (const auto& [speed, first_wait] :
         std::initializer_list<std::pair<int, int>>{{0, 2000}, {1, 1000}, {2, 500}, {3, 0}}) {
        Played p;
        p.player->set_speed(speed);
        p.player->toggle_play();
        ASSERT_TRUE(p.player->playing());
        ASSERT_EQ(p.timer->waits, std::vector<int>{first_wait}) << speed;
    }

    Played p;
    p.player->choose_sum(4);  // the classic algorithm on 402 : 7
    p.player->set_speed(2);
    int changes = 0;
    QObject::connect(p.player.get(), &ReplayPlayer::changed, [&changes] { ++changes; });
    p.player->toggle_play();
    // A change of speed while playing waits again, at the new speed.
    p.player->set_speed(3);
    EXPECT_EQ(p.timer->waits.back(), 0);
    int fired = 0;
    while (p.timer->pending() && fired <= p.player->total()) {
        p.timer->fire();
        ++fired;
    }
    EXPECT_FALSE(p.player->playing());
    EXPECT_EQ(p.player->position(), p.player->total());
    EXPECT_FALSE(p.player->can_play());
    EXPECT_FALSE(p.player->can_step());
    EXPECT_GE(changes, fired);
    EXPECT_EQ(p.player->shown().worksheet_list.items.last(),
              QStringLiteral("             3        57"));
    EXPECT_EQ(p.player->verdict(),
              QStringLiteral("Het naspelen geeft precies wat het logboek zegt."));

    // A pause before the first wait is over keeps the machine where it was.
    Played paused;
    paused.player->toggle_play();
    paused.player->toggle_play();
    EXPECT_FALSE(paused.player->playing());
    EXPECT_FALSE(paused.timer->pending());
    EXPECT_EQ(paused.player->position(), 0);
    EXPECT_TRUE(paused.player->can_play());
}

TEST_F(ReplayPlayerTest, StepsAndSeeksBackAndForth) {
    Played p;
    ReplayPlayer& player = *p.player;
    EXPECT_EQ(player.shown().sum_heading.text, QStringLiteral("      100 :    7 =           "));
    EXPECT_EQ(player.action_text(), QStringLiteral("Nog geen actie van 40."));
    EXPECT_EQ(player.log_row(), -1);
    EXPECT_EQ(player.log_rows().value(0), QStringLiteral("  1  ") + replay_->sums[0].lines.first());

    player.step();
    EXPECT_EQ(player.position(), 1);
    EXPECT_EQ(player.action_text(),
              QStringLiteral("Actie 1 van 40, na 2 seconden: nog geen hap gemaakt (\" leeg \")"));
    EXPECT_EQ(player.log_row(), 3);

    player.seek(25);
    const QStringList after_bite = player.shown().worksheet_list.items;
    ASSERT_EQ(after_bite.size(), 3);
    EXPECT_EQ(after_bite[2], QStringLiteral("tk     40"));
    player.seek(0);
    EXPECT_TRUE(player.shown().worksheet_list.items.isEmpty());
    EXPECT_EQ(player.position(), 0);
    player.seek(25);
    EXPECT_EQ(player.shown().worksheet_list.items, after_bite);

    // Seeking while playing pauses; past the end is the end.
    player.toggle_play();
    player.seek(1000);
    EXPECT_FALSE(player.playing());
    EXPECT_FALSE(p.timer->pending());
    EXPECT_EQ(player.position(), player.total());
    player.step();
    EXPECT_EQ(player.position(), player.total());
}

TEST_F(ReplayPlayerTest, EachPupilComesBackWhereItWas) {
    const auto places = std::make_shared<ReplayPlaces>();
    {
        Played first(places);
        first.player->choose_sum(4);
        first.player->seek(12);
    }
    Played again(places);
    EXPECT_EQ(again.player->chosen(), 4);
    EXPECT_EQ(again.player->position(), 12);
    Played other_pupil(places, *replay_, QStringLiteral("ander"));
    EXPECT_EQ(other_pupil.player->chosen(), 0);
    EXPECT_EQ(other_pupil.player->position(), 0);
    Played own_places;
    EXPECT_EQ(own_places.player->chosen(), 0);

    // A log that lost sums since shows its last one.
    places->remember(folder_->path(), key, {99, 3});
    Played shorter(places);
    EXPECT_EQ(shorter.player->chosen(), 8);
    EXPECT_EQ(shorter.player->position(), 3);

    // A sum asked for before the sums are read is shown once they are.
    auto timer = std::make_unique<FakeTimer>();
    ReplayPlayer waiting(places, std::move(timer));
    waiting.show_trail_sum(replay_->sums[6].header);
    waiting.set_replay(folder_->path(), key, *replay_);
    EXPECT_EQ(waiting.chosen(), 6);
}

TEST_F(ReplayPlayerTest, EveryVerdictInTheWordsOfItsPlace) {
    QByteArray changed = bytes(key + QStringLiteral(".log"));
    changed.replace("  tgrh   nkl ", " tgrnh   nkl ");
    const PupilReplay differs = replay_with(changed, bytes(key + QStringLiteral(".dat")));
    const QByteArray dat = bytes(key + QStringLiteral(".dat"));
    // The trail keeps only its first sum.
    const PupilReplay headless =
        replay_with(bytes(key + QStringLiteral(".log")), dat.left(dat.indexOf("testLee", 10)));
    const QString no_header = QStringLiteral("Het spoorbestand heeft geen kopregel voor deze som.");
    const struct {
        const PupilReplay& replay;
        int sum;
        QString report;
        QString listed;
        QString shown;
    } cases[] = {
        {*replay_, 0, QStringLiteral("sessie 1 som 1: gelijk"), QStringLiteral("sessie 1 som 1"),
         QStringLiteral("Het naspelen geeft precies wat het logboek zegt.")},
        {differs, 0, QStringLiteral("sessie 1 som 1: wijkt af bij regel 7"),
         QStringLiteral("sessie 1 som 1 \u2013 Naspelen wijkt af bij regel 7"),
         QStringLiteral("Naspelen wijkt af bij regel 7 (regel 19 van het logboek): ") +
             differs.sums[0].reason},
        {headless, 1, QStringLiteral("sessie 1 som 2: niet na te spelen (") + no_header + u')',
         QStringLiteral("sessie 1 som 2 \u2013 niet na te spelen"),
         QStringLiteral("Niet na te spelen: ") + no_header},
    };
    for (const auto& c : cases) {
        const SumReplay& sum = c.replay.sums[static_cast<size_t>(c.sum)];
        EXPECT_EQ(replay_line(sum), c.report);
        Played p({}, c.replay);
        p.player->choose_sum(c.sum);
        EXPECT_EQ(p.player->sum_titles().value(c.sum), c.listed);
        EXPECT_EQ(p.player->verdict(), c.shown);
    }

    // Replayed up to the difference, the words add both lines; they stay when going back.
    Played p({}, differs);
    p.player->seek(p.player->total());
    const QString met = p.player->verdict();
    EXPECT_TRUE(met.startsWith(cases[1].shown + QStringLiteral("\nlogboek:  "))) << qPrintable(met);
    EXPECT_TRUE(met.contains(QStringLiteral("\nnaspelen: ")));
    EXPECT_EQ(p.player->log_row(), 6);
    EXPECT_FALSE(p.player->can_step());
    p.player->seek(0);
    EXPECT_EQ(p.player->verdict(), met);

    // A sum without its header has nothing to play.
    Played q({}, headless);
    q.player->choose_sum(1);
    EXPECT_FALSE(q.player->has_sum());
    EXPECT_FALSE(q.player->can_play());
    EXPECT_EQ(q.player->action_text(), QString());

    // And a pupil with nothing to replay says why.
    PupilReplay none;
    none.readable = true;
    EXPECT_EQ(Played({}, none).player->verdict(),
              QStringLiteral("Deze leerling heeft nog geen som afgemaakt."));
    none.readable = false;
    none.problem = QStringLiteral("Er is geen leerling niemand in deze map.");
    EXPECT_EQ(Played({}, none).player->verdict(), none.problem);
}

}  // namespace
}  // namespace hpm::klas
