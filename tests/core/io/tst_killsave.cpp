// Saves that survive a kill: a child process saves a large catalogue, wall or house file over an
// old one and is killed with SIGKILL at a spread of moments during the save. Afterwards the
// file holds exactly the old bytes or exactly the new ones, and nothing is left in the folder
// that the program would read later.

#include "KillSaveContent.h"

#include "core/io/CatalogueFile.h"
#include "core/io/HouseFile.h"
#include "core/io/TextFile.h"
#include "core/io/WallFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "support/TestSupport.h"

using namespace wallcalc;

namespace
{

constexpr int kKillPoints = 30;

// Waits until the child has said `word` on a line of its own.
bool WaitForWord(QProcess &child, const QByteArray &word, QByteArray &said)
{
    while (!said.contains(word + '\n')) {
        if (!child.waitForReadyRead(60000))
            return false;
        // Lines end in CR LF where the C runtime writes text so (Windows).
        said += child.readAllStandardOutput().replace('\r', QByteArray());
    }
    return true;
}

// Starts the child and waits until it says that the save begins.
bool StartSaving(QProcess &child, const QString &kind, const QString &path, int lines)
{
    child.start(QStringLiteral(KILLSAVE_CHILD), {kind, path, QString::number(lines)});
    QByteArray said;
    return child.waitForStarted(30000) && WaitForWord(child, "saving", said);
}

// Kill moments from the start of the save to past its usual end (a loaded machine stretches
// it): half spread over the whole save, half around its end, where the file is written and
// put in place.
qint64 KillDelay(int point, qint64 saveMicroseconds)
{
    const int half = kKillPoints / 2;
    if (point < half)
        return saveMicroseconds * point / half;
    return saveMicroseconds * 7 / 10 + saveMicroseconds * 6 / 10 * (point - half) / (kKillPoints - half - 1);
}

} // namespace

class KillSaveTest : public QObject
{
    Q_OBJECT

private slots:
    void killedSave_leavesOldOrNewFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("lines");
        QTest::newRow("catalogue") << QStringLiteral("catalogue") << QString(kMaterialsFileName) << 80000;
        QTest::newRow("wall") << QStringLiteral("wall") << QStringLiteral("Стена.txt") << 150000;
        QTest::newRow("house") << QStringLiteral("house") << QStringLiteral("Дом.house") << 60000;
    }
    void killedSave_leavesOldOrNewFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fileName);
        QFETCH(int, lines);
        const KillSaveKind saved = KillSaveKindNamed(kind);

        // The new file as a save that is not killed leaves it, and how long that save takes.
        QTemporaryDir whole;
        QProcess child;
        QVERIFY(StartSaving(child, kind, whole.filePath(fileName), lines));
        QElapsedTimer timer;
        timer.start();
        QByteArray said;
        QVERIFY(WaitForWord(child, "saved", said));
        const qint64 saveMicroseconds = timer.nsecsElapsed() / 1000;
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QByteArray newBytes = ReadBytes(whole.filePath(fileName));
        QCOMPARE(newBytes, EncodeTextLines(KillSaveLines(saved, true, lines))); // already in sorted order

        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        const QStringList oldLines = KillSaveLines(saved, false, lines / 10);
        if (saved == KillSaveKind::Catalogue)
            SaveCatalogueLines(path, oldLines);
        else if (saved == KillSaveKind::House)
            WriteHouseFile(path, HouseFromLines(oldLines));
        else
            WriteWallFile(path, oldLines);
        const QByteArray oldBytes = ReadBytes(path);
        QVERIFY(oldBytes != newBytes);

        int leftOld = 0;
        int leftNew = 0;
        int leftovers = 0;
        for (int point = 0; point < kKillPoints; ++point) {
            const qint64 delay = KillDelay(point, saveMicroseconds);
            QProcess victim;
            QVERIFY(StartSaving(victim, kind, path, lines));
            QThread::usleep(static_cast<unsigned long>(delay));
            victim.kill();
            QVERIFY(victim.waitForFinished(60000));

            const QByteArray bytes = ReadBytes(path);
            QVERIFY2(bytes == oldBytes || bytes == newBytes,
                     qPrintable(QStringLiteral("kill after %1 us left %2 bytes").arg(delay).arg(bytes.size())));
            ++(bytes == oldBytes ? leftOld : leftNew);

            // A save that was cut off may leave its temporary file; the program reads only
            // materials.txt, works.txt and the walls the user picks among the .txt files, and
            // removes such leftovers at its next start: afterwards only the file is there.
            const QStringList removed = RemoveSaveLeftovers(dir.path());
            leftovers += static_cast<int>(removed.size());
            for (const QString &entry : removed)
                QVERIFY2(!entry.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive), qPrintable(entry));
            QCOMPARE(QDir(dir.path())
                         .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
                     QStringList{fileName});
            // Every point starts from the old file again.
            if (bytes != oldBytes)
                QVERIFY(WriteBytes(path, oldBytes));
        }
        qInfo("%s: save of %d lines takes %lld us; %d kill points: %d left the old file, %d the new one, "
              "%d temporary files left behind",
              qPrintable(kind), lines, static_cast<long long>(saveMicroseconds), kKillPoints, leftOld, leftNew,
              leftovers);
        QCOMPARE(leftOld + leftNew, kKillPoints);
    }
};

QTEST_GUILESS_MAIN(KillSaveTest)

#include "tst_killsave.moc"
