#include "ui/app/ProgramClaim.h"

#include "core/lang/Language.h"
#include "support/SystemFacts.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

constexpr int kWaitMs = 30000; // only how long a broken run takes to fail

// Makes a file look last written `seconds` ago.
bool SetAge(const QString &path, int seconds)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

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

    // The lock file of a claim this test process holds.
    static QByteArray ownClaim()
    {
        return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QSysInfo::machineHostName().toUtf8() +
               '\n' + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n';
    }

    // A claim another computer's program made, renewed `age` seconds ago.
    bool writeOtherComputersClaim(int age) const
    {
        return WriteBytes(sharedLock(), kOtherComputersClaim) && SetAge(sharedLock(), age);
    }
    static inline const QByteArray kOtherComputersClaim{"4242\nPC-1\nwallcalc.exe\n"};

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

    // The folder's one lock file, whichever computer holds it.
    QString sharedLock() const { return dataPath() + QStringLiteral("/.wallcalc.lock"); }

    // The program as another computer runs it: a host name and a network of its own (a UTS and a
    // network namespace), the same data folder. Its settings start empty, so it speaks Russian.
    void startOnComputer(QProcess &process, const QString &host)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config-") + host));
        process.setProcessEnvironment(environment);
        // unshare and sh exec: the process started is the program itself.
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("-u"), QStringLiteral("-n"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("hostname \"$0\" && exec \"$1\""), host,
                       m_dir->filePath(QStringLiteral("wallcalc"))});
    }

    // Root and unshare: only then can a test give a program a computer of its own.
    static QString missingNamespaces()
    {
        if (!kLinuxTools)
            return QStringLiteral("no unshare on this system");
        QProcess probe;
        probe.start(QStringLiteral("unshare"), {QStringLiteral("-u"), QStringLiteral("-n"), QStringLiteral("true")});
        if (!probe.waitForFinished(kWaitMs))
            return QStringLiteral("unshare cannot be run here: ") + probe.errorString();
        if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
            return QStringLiteral("unshare -u -n does not run here (it needs root): ") +
                   QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
        return {};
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

    // Two computers sharing one data folder: the second start says which computer holds it and
    // takes nothing; once the holder died and its claim went unrefreshed for two minutes, a start
    // there takes the folder over, and only then clears what killed saves left.
    void anotherComputer_isToldWhoHoldsTheFolder_andTakesItOverOnlyOnceTheClaimIsStale()
    {
        const QString reason = missingNamespaces();
        if (!reason.isEmpty())
            QSKIP(qPrintable(reason));
        const QString leftover = dataPath() + QStringLiteral("/.wallcalc-5f3a.tmp");
        QVERIFY(WriteBytes(leftover, QByteArray("half a catalogue")));

        QProcess first;
        startOnComputer(first, QStringLiteral("PC-1"));
        QVERIFY(first.waitForStarted(kWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(leftover), kWaitMs); // it holds the folder
        const QByteArray firstClaim = QByteArray::number(first.processId()) + QByteArray("\nPC-1\nwallcalc\n");
        QCOMPARE(ReadBytes(sharedLock()), firstClaim);
        // A save of the first's in the middle: nobody else may take its temporary file for a leftover.
        QVERIFY(WriteBytes(leftover, QByteArray("a save under way")));

        QProcess second;
        startOnComputer(second, QStringLiteral("PC-2"));
        QVERIFY(second.waitForStarted(kWaitMs));
        const QByteArray told =
            QStringLiteral("wallcalc: Папка данных \"%1\" занята программой на компьютере \"PC-1\". Закройте "
                           "программу там и запустите эту снова. Если тот компьютер выключился, не закрыв "
                           "программу, папка освободится через 2 минуты.\n")
                .arg(QDir::toNativeSeparators(dataPath()))
                .toUtf8();
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += second.readAllStandardError()).contains(told), kWaitMs);
        // The same words wait in the error box for the user's OK; it went no further.
        QCOMPARE(second.state(), QProcess::Running);
        QCOMPARE(ReadBytes(sharedLock()), firstClaim);
        QCOMPARE(ReadBytes(leftover), QByteArray("a save under way"));
        QCOMPARE(QDir(dataPath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral(".wallcalc-5f3a.tmp"), QStringLiteral(".wallcalc.lock")}));
        stop(second);

        // The first computer goes down without closing the program; its claim stays two minutes
        // (here its process number, which no other computer could check, names no process).
        stop(first);
        QCOMPARE(ReadBytes(sharedLock()), firstClaim);
        QVERIFY(SetAge(sharedLock(), 110));
        QProcess early;
        startOnComputer(early, QStringLiteral("PC-2"));
        QVERIFY(early.waitForStarted(kWaitMs));
        said.clear();
        QTRY_VERIFY_WITH_TIMEOUT((said += early.readAllStandardError()).contains(told), kWaitMs);
        QCOMPARE(ReadBytes(sharedLock()), firstClaim);
        stop(early);
        QVERIFY(SetAge(sharedLock(), 125));

        QProcess third;
        startOnComputer(third, QStringLiteral("PC-2"));
        QVERIFY(third.waitForStarted(kWaitMs));
        const QByteArray thirdClaim = QByteArray::number(third.processId()) + QByteArray("\nPC-2\nwallcalc\n");
        QTRY_COMPARE_WITH_TIMEOUT(ReadBytes(sharedLock()), thirdClaim, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(leftover), kWaitMs);
        QCOMPARE(third.state(), QProcess::Running);
        stop(third);
        // The test's own start clears the socket the killed programs left (cleanup()).
        QVERIFY(QFile::remove(sharedLock()));
    }

    // Another computer's claim holds while it is renewed, and this start ends naming that
    // computer; left unrenewed for two minutes, the claim is this start's.
    void claimOfAnotherComputer_holdsUntilTwoMinutesUnrenewed_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<ProgramClaim::Outcome>("outcome");
        QTest::newRow("renewed just now") << 0 << ProgramClaim::Outcome::HeldElsewhere;
        QTest::newRow("renewed 110 s ago") << 110 << ProgramClaim::Outcome::HeldElsewhere;
        QTest::newRow("unrenewed for 130 s") << 130 << ProgramClaim::Outcome::Claimed;
    }
    void claimOfAnotherComputer_holdsUntilTwoMinutesUnrenewed()
    {
        QFETCH(int, age);
        QFETCH(ProgramClaim::Outcome, outcome);
        QVERIFY(writeOtherComputersClaim(age));
        const QString leftover = dataPath() + QStringLiteral("/.wallcalc-5f3a.tmp");
        QVERIFY(WriteBytes(leftover, QByteArray("a save under way")));
        {
            ProgramClaim claim(place());
            QCOMPARE(claim.claim(), outcome);
            const bool held = outcome == ProgramClaim::Outcome::HeldElsewhere;
            QCOMPARE(claim.holderHost(), held ? QStringLiteral("PC-1") : QString());
            QCOMPARE(ReadBytes(claim.lockPath()), held ? kOtherComputersClaim : ownClaim());
            // Claimed or not, the claim itself clears no save's file (main does, once it holds).
            QCOMPARE(ReadBytes(leftover), QByteArray("a save under way"));
        }
        // A claim made is given up again with the program.
        QCOMPARE(QFileInfo::exists(sharedLock()), outcome == ProgramClaim::Outcome::HeldElsewhere);
        QFile::remove(sharedLock());
    }

    void heldElsewhere_saysWhichComputerAndWhatToDo_inTheUsersLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Russian") << Language::Russian
                                 << QStringLiteral(
                                        "Папка данных \"%1\" занята программой на компьютере \"PC-1\". "
                                        "Закройте программу там и запустите эту снова. Если тот компьютер "
                                        "выключился, не закрыв программу, папка освободится через 2 минуты.");
        QTest::newRow("Ukrainian") << Language::Ukrainian
                                   << QStringLiteral("Папка даних \"%1\" зайнята програмою на комп’ютері \"PC-1\". "
                                                     "Закрийте програму там і запустіть цю знову. Якщо той комп’ютер "
                                                     "вимкнувся, не закривши програму, папка звільниться через 2 "
                                                     "хвилини.");
    }
    void heldElsewhere_saysWhichComputerAndWhatToDo_inTheUsersLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, text);
        QVERIFY(writeOtherComputersClaim(0));
        ProgramClaim claim(place());
        QCOMPARE(claim.claim(), ProgramClaim::Outcome::HeldElsewhere);
        InstallLanguage(language);
        const QString told = claim.heldElsewhereText();
        InstallLanguage(Language::Russian);
        QCOMPARE(told, text.arg(QDir::toNativeSeparators(dataPath())));
        QVERIFY(QFile::remove(claim.lockPath()));
    }

    // The holder renews its claim while it runs, so that other computers see it alive.
    void holder_renewsItsClaim_everyRefreshInterval()
    {
        ProgramClaim::Timing timing;
        timing.refresh = std::chrono::milliseconds(100);
        ProgramClaim claim(place(), timing);
        QCOMPARE(claim.claim(), ProgramClaim::Outcome::Claimed);
        QVERIFY(SetAge(claim.lockPath(), 3600));
        QCOMPARE(QFileInfo(claim.lockPath()).lastModified().secsTo(QDateTime::currentDateTime()), 3600);
        // Renewed at the next interval, not before: the event loop runs the renewal.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(claim.lockPath()).lastModified().secsTo(QDateTime::currentDateTime()) < 5,
                                 kWaitMs);
        QCOMPARE(ReadBytes(claim.lockPath()), ownClaim());
        // A claim removed by hand is made again at the next renewal.
        QVERIFY(QFile::remove(claim.lockPath()));
        QTRY_COMPARE_WITH_TIMEOUT(ReadBytes(claim.lockPath()), ownClaim(), kWaitMs);
    }

    // A running process of the number a claim on this computer names, which does not answer and
    // no longer renews the claim, is not the program (its number was given to another process):
    // its claim is taken over after the wait. One that renews stays, and the start goes unclaimed.
    void silentProcessHere_keepsItsClaimOnlyWhileItRenewsIt_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<ProgramClaim::Outcome>("outcome");
        QTest::newRow("renewed just now") << 0 << ProgramClaim::Outcome::Unclaimed;
        QTest::newRow("unrenewed for 130 s") << 130 << ProgramClaim::Outcome::Claimed;
    }
    void silentProcessHere_keepsItsClaimOnlyWhileItRenewsIt()
    {
        QFETCH(int, age);
        QFETCH(ProgramClaim::Outcome, outcome);
        // This test process: running, and listening for no later start.
        const QString lock = sharedLock();
        const QByteArray silent = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + QByteArray("\nwallcalc\n");
        QVERIFY(WriteBytes(lock, silent));
        QVERIFY(SetAge(lock, age));
        ProgramClaim::Timing timing;
        timing.answerWait = std::chrono::milliseconds(200);
        {
            ProgramClaim claim(place(), timing);
            QCOMPARE(claim.claim(), outcome);
            QCOMPARE(ReadBytes(lock), outcome == ProgramClaim::Outcome::Claimed ? ownClaim() : silent);
        }
        QFile::remove(lock);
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
