/*
 * Drives FolderLock against real lock files in a temporary folder renewed before each test row,
 * and checks its answers together with the bytes and modification time it leaves on disk. A claim
 * is three lines, process number, computer and program, and the file's modification time says when
 * it was last renewed. The computers are host names handed to the locks, so rivals can live in one
 * process. Except in the last test, the locks read a clock the test supplies, which makes an age
 * of 120 or 121 seconds exact without waiting. The last test races eight threads on the real
 * clock.
 */
#include "core/io/FolderLock.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace wallcalc;

namespace
{

// The moment the tests' clocks read, whatever the real time.
const QDateTime kNow(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// The exact bytes expected of a lock created here: each part ends in a line feed, the last one
// too. Process number and program are those of this test, so claims of two locks differ by host
// alone.
QByteArray ClaimOf(const QString &host)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + host.toUtf8() + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n';
}

// The file must be written before this is called: ReadWrite keeps the bytes already there, where
// WriteOnly would empty the file, but it also creates a missing one. QFile sets times only on an
// open file.
bool SetTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Builds a new QFileInfo on each call, because one that is kept may answer from its cache after
// the lock has touched the file.
QDateTime FileTime(const QString &path)
{
    return QFileInfo(path).lastModified().toUTC();
}

} // namespace

// How a claim's holder is judged. Holder kinds: another computer's (whose process number no one
// here can check), a running process of this computer, an ended one, a file cut short.
enum class Found { OtherComputer, RunningHere, EndedHere, HalfWritten };

// Qt Test calls init() before each row, and a slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class FolderLockTest : public QObject
{
    Q_OBJECT

private:
    // Replacing the pointer in init() deletes the previous row's folder with whatever that row
    // left in it, so no claim carries over.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString lockPath() const { return m_dir->filePath(QStringLiteral(".wallcalc.lock")); }

    // The number of a process that ran and ended: this test program, started to list its tests.
    static qint64 endedProcess()
    {
        QProcess process;
        // With -functions the program prints the names of its tests and exits without running
        // them, so the child does not start children of its own.
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-functions")});
        if (!process.waitForStarted(30000))
            return -1;
        // Must be read before the wait below: QProcess gives 0 once the process has finished.
        const qint64 pid = process.processId();
        // The wait also collects the child. On Unix an ended child that is not yet collected still
        // has its process number and could pass for a running one.
        return process.waitForFinished(30000) ? pid : -1;
    }

    // Clocks the tests move by hand.
    static FolderLock::Clock clockAt(const std::shared_ptr<QDateTime> &now)
    {
        // The lambda holds a share of the pointer, not a copy of the time: assigning through the
        // pointer moves the lock's clock, and the time lives as long as the lock may ask for it.
        return [now] { return *now; };
    }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void freeFolder_isTaken_andTheFileNamesProcessComputerAndProgram()
    {
        {
            FolderLock lock(lockPath(), QStringLiteral("PC-2"), [] { return kNow; });
            QCOMPARE(lock.tryLock(), FolderLock::Attempt::Taken);
            QVERIFY(lock.isLocked());
            QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-2")));
            // The time comes from the lock's own clock. A plain write would have left the real
            // time here, not kNow.
            QCOMPARE(FileTime(lockPath()), kNow);
            QCOMPARE(lock.tryLock(), FolderLock::Attempt::Taken); // already its own
        }
        QVERIFY(!QFileInfo::exists(lockPath())); // released with the lock
    }

    // The limit is strict: a claim 120 s old is still held and one of 121 s is stale. Age decides
    // for another computer's claim and for one cut short; for a process of this computer it is
    // whether the process still runs.
    void claimFound_isTakenOverOnlyWhenStale_data()
    {
        QTest::addColumn<Found>("found");
        QTest::addColumn<int>("age"); // seconds since the claim was last renewed
        QTest::addColumn<FolderLock::Attempt>("attempt");
        const auto held = FolderLock::Attempt::Held;
        const auto taken = FolderLock::Attempt::Taken;
        QTest::newRow("another computer's, renewed 119 s ago") << Found::OtherComputer << 119 << held;
        QTest::newRow("another computer's, renewed exactly 120 s ago") << Found::OtherComputer << 120 << held;
        QTest::newRow("another computer's, unrenewed for 121 s") << Found::OtherComputer << 121 << taken;
        // An age of -3600 sets the file's time to 13:00 while the lock's clock reads 12:00. A
        // claim from the future counts as fresh, so a computer whose clock runs ahead keeps its
        // folder.
        QTest::newRow("another computer's, an hour ahead of this clock") << Found::OtherComputer << -3600 << held;
        QTest::newRow("a running process's here, an hour old") << Found::RunningHere << 3600 << held;
        QTest::newRow("an ended process's here, renewed just now") << Found::EndedHere << 0 << taken;
        QTest::newRow("cut short, written 1 s ago") << Found::HalfWritten << 1 << held;
        QTest::newRow("cut short, 121 s ago") << Found::HalfWritten << 121 << taken;
    }
    void claimFound_isTakenOverOnlyWhenStale()
    {
        QFETCH(Found, found);
        QFETCH(int, age);
        QFETCH(FolderLock::Attempt, attempt);
        // Another computer's process number names an ended process here too: never checked.
        const qint64 ended = endedProcess();
        QVERIFY(ended > 0);
        // The other computer's rows carry an ended number on purpose: if the lock looked it up
        // here, the rows at 119 and 120 s would come out as taken instead of held.
        QByteArray claim = QByteArray::number(found == Found::RunningHere ? QCoreApplication::applicationPid() : ended);
        claim +=
            found == Found::OtherComputer ? QByteArray("\nPC-1\nwallcalc.exe\n") : QByteArray("\nPC-2\nwallcalc\n");
        // Ends inside the host line, so neither computer nor program can be read from it.
        if (found == Found::HalfWritten)
            claim = QByteArray("4242\nPC");
        QVERIFY(WriteBytes(lockPath(), claim));
        QVERIFY(SetTime(lockPath(), kNow.addSecs(-age)));

        FolderLock lock(lockPath(), QStringLiteral("PC-2"), [] { return kNow; });
        QCOMPARE(lock.tryLock(), attempt);
        if (attempt == FolderLock::Attempt::Taken) {
            QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-2")));
            QCOMPARE(FileTime(lockPath()), kNow);
            return;
        }
        QVERIFY(!lock.isLocked());
        // A refused attempt must leave the holder's claim as it was, byte for byte.
        QCOMPARE(ReadBytes(lockPath()), claim);
        QCOMPARE(lock.holder().refreshed.toUTC(), kNow.addSecs(-age));
        // A claim cut short still has a renewal time, which is the file's, but its host, number
        // and program are reported as empty, 0 and empty. The conditions below also keep at(2)
        // from reaching past the two parts such a claim splits into.
        const bool readable = found != Found::HalfWritten;
        const QString host = found == Found::OtherComputer ? QStringLiteral("PC-1") : QStringLiteral("PC-2");
        QCOMPARE(lock.holder().host, readable ? host : QString());
        QCOMPARE(lock.holder().pid, readable ? claim.split('\n').front().toLongLong() : 0);
        QCOMPARE(lock.holder().program, readable ? QString::fromUtf8(claim.split('\n').at(2)) : QString());
        QVERIFY(!QFileInfo::exists(lockPath() + QStringLiteral(".takeover")));
    }

    // A running process here that must renew (it did not answer) holds only while it does.
    void runningProcessHere_thatMustRenew_holdsOnlyWhileItRenews()
    {
        const QByteArray claim = QByteArray::number(QCoreApplication::applicationPid()) + "\nPC-2\nwallcalc\n";
        QVERIFY(WriteBytes(lockPath(), claim));
        QVERIFY(SetTime(lockPath(), kNow.addSecs(-120)));
        FolderLock lock(lockPath(), QStringLiteral("PC-2"), [] { return kNow; });
        QCOMPARE(lock.tryLock(FolderLock::LiveHolderHere::MustRenew), FolderLock::Attempt::Held);
        // One second past the limit. The attempt with Holds has to come before the one with
        // MustRenew, because after a successful takeover the claim is the lock's own and a further
        // attempt would prove nothing.
        QVERIFY(SetTime(lockPath(), kNow.addSecs(-121)));
        QCOMPARE(lock.tryLock(FolderLock::LiveHolderHere::Holds), FolderLock::Attempt::Held);
        QCOMPARE(lock.tryLock(FolderLock::LiveHolderHere::MustRenew), FolderLock::Attempt::Taken);
        QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-2")));
    }

    // Renewals keep a claim past the stale time; one that stops is taken over two minutes after
    // its last renewal, and its holder, back again, finds the claim lost and leaves the new one.
    void renewals_keepTheClaim_untilTheyStop()
    {
        const auto firstNow = std::make_shared<QDateTime>(kNow);
        const auto secondNow = std::make_shared<QDateTime>(kNow);
        // Held by pointer so that it can be destroyed midway, while the second lock's claim is in
        // place.
        auto first = std::make_unique<FolderLock>(lockPath(), QStringLiteral("PC-1"), clockAt(firstNow));
        FolderLock second(lockPath(), QStringLiteral("PC-2"), clockAt(secondNow));
        QCOMPARE(first->tryLock(), FolderLock::Attempt::Taken);

        *firstNow = kNow.addSecs(100);
        QVERIFY(first->refresh());
        QCOMPARE(FileTime(lockPath()), kNow.addSecs(100));
        *secondNow = kNow.addSecs(200);
        // 200 s after the claim was made but 100 s after its renewal. The next steps are 220 - 100
        // = 120 s, still held, and 221 - 100 = 121 s, taken.
        QCOMPARE(second.tryLock(), FolderLock::Attempt::Held);
        *secondNow = kNow.addSecs(220);
        QCOMPARE(second.tryLock(), FolderLock::Attempt::Held);
        QCOMPARE(second.holder().host, QStringLiteral("PC-1"));
        *secondNow = kNow.addSecs(221);
        QCOMPARE(second.tryLock(), FolderLock::Attempt::Taken);
        QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-2")));

        *firstNow = kNow.addSecs(400);
        // Both locks have this process's number and program, so it is the host in the file that
        // tells the first lock the claim is no longer its own.
        QVERIFY(!first->refresh());
        QVERIFY(!first->isLocked());
        QCOMPARE(first->holder().host, QStringLiteral("PC-2"));
        QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-2")));
        // Still the second lock's time: a renewal that wrote before looking would have left 400 s
        // here.
        QCOMPARE(FileTime(lockPath()), kNow.addSecs(221));
        first.reset(); // releases nothing of the other's
        QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-2")));
        QVERIFY(second.refresh());
    }

    // A missing file differs from a file with someone else's claim: refresh() writes the claim
    // anew and reports success, where the other case loses the lock.
    void claimRemovedByHand_isMadeAgainAtTheNextRenewal()
    {
        const auto now = std::make_shared<QDateTime>(kNow);
        FolderLock lock(lockPath(), QStringLiteral("PC-1"), clockAt(now));
        QCOMPARE(lock.tryLock(), FolderLock::Attempt::Taken);
        QVERIFY(QFile::remove(lockPath()));
        *now = kNow.addSecs(30);
        QVERIFY(lock.refresh());
        QCOMPARE(ReadBytes(lockPath()), ClaimOf(QStringLiteral("PC-1")));
        QCOMPARE(FileTime(lockPath()), kNow.addSecs(30));
    }

    void noLockFilePossible_isSaidSo_data()
    {
        QTest::addColumn<QString>("inTheWay"); // what stands where the lock file or its folder goes
        // The value is both the name to put in the way and what the test branches on.
        QTest::newRow("a folder where the lock file goes") << QStringLiteral(".wallcalc.lock");
        QTest::newRow("a file where the folder goes") << QStringLiteral("data");
    }
    void noLockFilePossible_isSaidSo()
    {
        QFETCH(QString, inTheWay);
        QString path = lockPath();
        if (inTheWay == QStringLiteral("data")) {
            QVERIFY(WriteBytes(m_dir->filePath(QStringLiteral("data")), QByteArray("x")));
            path = m_dir->filePath(QStringLiteral("data/.wallcalc.lock"));
        } else {
            QVERIFY(QDir(m_dir->path()).mkdir(inTheWay));
        }
        FolderLock lock(path, QStringLiteral("PC-1"), [] { return kNow; });
        // Impossible is kept apart from Held, since here there is no holder to wait for or to
        // name.
        QCOMPARE(lock.tryLock(), FolderLock::Attempt::Impossible);
        QVERIFY(!lock.isLocked());
    }

    // Starts on eight computers at once, on a free folder or over a stale claim: exactly one
    // takes it, round after round.
    void startsAtOnce_onlyOneTakesTheFolder_data()
    {
        QTest::addColumn<bool>("stale");
        QTest::newRow("free folder") << false;
        QTest::newRow("claim of a computer gone for an hour") << true;
    }
    void startsAtOnce_onlyOneTakesTheFolder()
    {
        QFETCH(bool, stale);
        constexpr int kComputers = 8;
        for (int round = 0; round < 40; ++round) {
            QFile::remove(lockPath());
            if (stale) {
                // These locks are given no clock, so the claim is aged against the real time. PC-0
                // is none of the racing hosts PC-1 to PC-8, which leaves the claim's age to
                // decide.
                QVERIFY(WriteBytes(lockPath(), QByteArray("4242\nPC-0\nwallcalc\n")));
                QVERIFY(SetTime(lockPath(), QDateTime::currentDateTimeUtc().addSecs(-3600)));
            }
            std::vector<std::unique_ptr<FolderLock>> locks;
            for (int computer = 1; computer <= kComputers; ++computer)
                locks.push_back(std::make_unique<FolderLock>(lockPath(), QStringLiteral("PC-%1").arg(computer)));
            std::atomic<int> ready = 0;
            std::vector<std::thread> starts;
            for (const auto &lock : locks) {
                // Capturing by reference is sound because the vector of locks does not change
                // while the threads run, and they are joined before it or the counter goes out of
                // scope.
                starts.emplace_back([&ready, &lock] {
                    ++ready;
                    // A starting gate: each thread waits until all eight have counted themselves
                    // in, so the attempts overlap instead of following the order in which the
                    // threads were created.
                    while (ready < kComputers)
                        std::this_thread::yield();
                    lock->tryLock();
                });
            }
            for (std::thread &start : starts)
                start.join();
            QStringList winners;
            for (const auto &lock : locks) {
                if (lock->isLocked())
                    winners.append(lock->host());
            }
            // Exactly one, so a round in which the rivals block each other and nobody wins fails
            // as well.
            QCOMPARE(winners.size(), 1);
            QCOMPARE(ReadBytes(lockPath()), ClaimOf(winners.front()));
            QVERIFY(!QFileInfo::exists(lockPath() + QStringLiteral(".takeover")));
        }
    }
};

QTEST_GUILESS_MAIN(FolderLockTest)
#include "tst_folderlock.moc"
