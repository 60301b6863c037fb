#include "ui/app/ProgramClaim.h"

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

constexpr int kWaitMs = 30000; // only how long a broken run takes to fail

// The pid a lock file names (its first line), or 0.
qint64 LockOwner(const QString &lockPath)
{
    return ReadBytes(lockPath).split('\n').front().toLongLong();
}

} // namespace

// The real program, copied with a data folder of its own into a temporary folder, so that its
// DataFolder is that copy's "data".
class ProgramClaimTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString dataPath() const { return m_dir->filePath(QStringLiteral("data")); }
    // The build tree's kind of place: nothing to seed it with.
    DataFolderPlace place() const { return {dataPath(), QString()}; }

    void startProgram(QProcess &process)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProgram(m_dir->filePath(QStringLiteral("wallcalc")));
        process.start();
    }

    // A first program that holds the data folder.
    bool startHolder(QProcess &first, const ProgramClaim &claim)
    {
        startProgram(first);
        return first.waitForStarted(kWaitMs) &&
               QTest::qWaitFor([&] { return LockOwner(claim.lockPath()) == first.processId(); }, kWaitMs);
    }

    static bool ended(QProcess &process)
    {
        // The event loop runs meanwhile: the test itself may have to answer the process.
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kWaitMs);
    }

    static void stop(QProcess &process)
    {
        process.kill();
        process.waitForFinished(kWaitMs);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QFile::copy(QStringLiteral(WALLCALC), m_dir->filePath(QStringLiteral("wallcalc"))));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("data")));
    }

    // A killed program leaves its socket in the temporary folder; a claim made and given up
    // again clears it.
    void cleanup() { ProgramClaim(place()).claim(); }

    void laterStart_asksTheHolderForTheFront_andEnds()
    {
        ProgramClaim claim(place());
        QCOMPARE(claim.claim(), ProgramClaim::Outcome::Claimed);
        QSignalSpy requests(&claim, &ProgramClaim::frontRequested);

        QProcess later;
        startProgram(later);
        QVERIFY(ended(later));

        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, kWaitMs);
        QCOMPARE(LockOwner(claim.lockPath()), QCoreApplication::applicationPid());
        QCOMPARE(QDir(dataPath()).entryList(QDir::Files), QStringList()); // it read and wrote nothing
    }

    // A save killed before its rename leaves its temporary file; the next start removes it once
    // the folder is its own, and nothing else. A start that hands over removes nothing: the
    // running program may be in the middle of a save.
    void start_removesWhatKilledSavesLeft_onlyOnceItHoldsTheFolder()
    {
        const QString leftover = dataPath() + QStringLiteral("/.wallcalc-5f3a.tmp");
        const QString wall = dataPath() + QStringLiteral("/.wallcalc-x.txt");
        QVERIFY(WriteBytes(leftover, QByteArray("half a catalogue")));
        QVERIFY(WriteBytes(wall, QByteArray("\xEF\xBB\xBF")));

        {
            ProgramClaim held(place());
            QCOMPARE(held.claim(), ProgramClaim::Outcome::Claimed);
            QProcess later;
            startProgram(later);
            QVERIFY(ended(later));
            QCOMPARE(later.exitCode(), 0);
            QCOMPARE(ReadBytes(leftover), QByteArray("half a catalogue"));
        }

        const ProgramClaim claim(place());
        QProcess first;
        QVERIFY(startHolder(first, claim));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(leftover), kWaitMs);
        QCOMPARE(ReadBytes(wall), QByteArray("\xEF\xBB\xBF"));
        stop(first);
    }

    void secondProgram_endsAtOnce_theFirstRunsOn_andItsLockOutlivesItOnlyUntilTheNextStart()
    {
        ProgramClaim claim(place());
        QProcess first;
        QVERIFY(startHolder(first, claim));

        QProcess second;
        startProgram(second);
        QVERIFY(ended(second));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // Killed, the first leaves its lock file behind; the next start takes it over at once.
        const qint64 firstPid = first.processId();
        stop(first);
        QCOMPARE(LockOwner(claim.lockPath()), firstPid);
        QCOMPARE(claim.claim(), ProgramClaim::Outcome::Claimed);
        QCOMPARE(LockOwner(claim.lockPath()), QCoreApplication::applicationPid());
    }

    // Where the file system does not lock files (a network share), only the lock file tells:
    // a live owner's lock stays its own however old the file is.
    void liveOwner_oldLockOnAFolderWithoutFileLocks_isNotTakenOver()
    {
        ProgramClaim claim(place());
        QProcess first;
        QVERIFY(startHolder(first, claim));
        // The same content in a file of its own, which the first does not hold locked.
        if (!kOpenFilesRemovable)
            QSKIP("a file another program holds open cannot be removed here");
        const QByteArray content = ReadBytes(claim.lockPath());
        QVERIFY(QFile::remove(claim.lockPath()));
        QVERIFY(WriteBytes(claim.lockPath(), content));
        QFile lock(claim.lockPath());
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        lock.close();

        QCOMPARE(claim.claim(), ProgramClaim::Outcome::HandedOver);
        QCOMPARE(ReadBytes(claim.lockPath()), content);
        stop(first);
    }

    void missingFolder_isMade_anUnusableOneStopsNoStart_data()
    {
        QTest::addColumn<bool>("fileInTheWay");
        QTest::addColumn<ProgramClaim::Outcome>("outcome");
        QTest::newRow("missing folder made") << false << ProgramClaim::Outcome::Claimed;
        QTest::newRow("a file where the folder goes") << true << ProgramClaim::Outcome::Unclaimed;
    }
    void missingFolder_isMade_anUnusableOneStopsNoStart()
    {
        QFETCH(bool, fileInTheWay);
        QFETCH(ProgramClaim::Outcome, outcome);
        QVERIFY(QDir(dataPath()).removeRecursively());
        if (fileInTheWay)
            QVERIFY(WriteBytes(dataPath(), QByteArray("x")));
        ProgramClaim claim(place());
        QCOMPARE(claim.claim(), outcome);
        QCOMPARE(QFileInfo(dataPath()).isDir(), !fileInTheWay);
        QCOMPARE(QFileInfo::exists(claim.lockPath()), !fileInTheWay);
    }
};

QTEST_GUILESS_MAIN(ProgramClaimTest)
#include "tst_programclaim.moc"
