/*
 * Checks the file of one wall: the path built from a folder and a wall name, the name taken back
 * from a path, and the lines written and read in between. The tests that touch files use a
 * QTemporaryDir of their own, and the name test works on strings alone, so no test depends on
 * another.
 */
#include "core/io/WallFile.h"
#include "core/model/Errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"

using namespace wallcalc;

class WallFileTest : public QObject
{
    Q_OBJECT

private slots:
    void saveThenLoad_roundTripKeepsEverySpace()
    {
        QTemporaryDir dir;
        const QString path = WallFilePath(dir.path(), QStringLiteral("Стена 1"));
        QCOMPARE(path, dir.path() + QStringLiteral("/Стена 1.txt"));
        // The spaces at the line ends catch trimming in the write or the read.
        const QStringList lines{QStringLiteral("  Кирпич, М100, 250 мм  "), QStringLiteral("Работа: Кладка "),
                                QStringLiteral("Кирпич, 250 мм")};
        WriteWallFile(path, lines);
        QCOMPARE(ReadWallFile(path), lines);
        QCOMPARE(WallNameFromPath(path), QStringLiteral("Стена 1"));
    }

    void emptyWall_isTheMarkAlone()
    {
        QTemporaryDir dir;
        // An empty name is accepted: the file is then called .txt, and its name reads back as
        // empty.
        const QString path = WallFilePath(dir.path(), QString());
        QCOMPARE(path, dir.path() + QStringLiteral("/.txt"));
        WriteWallFile(path, {});
        // Reads the raw bytes, since ReadWallFile drops the mark and could not show that it was
        // written.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(ReadWallFile(path), QStringList());
        QCOMPARE(WallNameFromPath(path), QString());
    }

    void missingFile_cannotBeOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("нет.txt"));
        try {
            ReadWallFile(path);
            QFAIL("no error raised");
        } catch (const FileOpenError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot open file \"%1\". %2").arg(path, SystemReason(FileFailure::Missing)));
        }
    }

    void wallNameFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder and .txt") << QStringLiteral("/home/u/Стены/Стена 1.txt") << QStringLiteral("Стена 1");
        // Four characters are cut whatever they are: abcdef becomes ab, and a.text loses text but
        // keeps the point.
        QTest::newRow("no extension: last 4 characters go anyway")
            << QStringLiteral("/w/abcdef") << QStringLiteral("ab");
        QTest::newRow("a.text keeps the point") << QStringLiteral("/w/a.text") << QStringLiteral("a.");
        QTest::newRow("no folder") << QStringLiteral("plan.txt") << QStringLiteral("plan");
        QTest::newRow("four characters or fewer") << QStringLiteral(".txt") << QString();
        // A backslash is part of a name on Linux and separates folders on Windows.
        QTest::newRow("backslash") << QStringLiteral("/w/a\\b.txt")
                                   << (kBackslashSeparates ? QStringLiteral("b") : QStringLiteral("a\\b"));
        QTest::newRow("a Windows path") << QStringLiteral("C:\\Стены\\Дом №1.txt")
                                        << (kBackslashSeparates ? QStringLiteral("Дом №1")
                                                                : QStringLiteral("C:\\Стены\\Дом №1"));
        // Shows the order of the two cuts: /w/ab/c.t first loses its last four characters, /c.t,
        // leaving /w/ab, and then the folder, leaving ab. Cutting the folder first would leave
        // c.t, which is shorter than four characters.
        QTest::newRow("slash inside the last 4 characters") << QStringLiteral("/w/ab/c.t") << QStringLiteral("ab");
    }
    void wallNameFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(WallNameFromPath(path), name);
    }
};

QTEST_GUILESS_MAIN(WallFileTest)
#include "tst_wallfile.moc"
