#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestSupport.h"

using namespace wallcalc;

class TextFileTest : public QObject
{
    Q_OBJECT

private slots:
    void decodeTextLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QString brick = QStringLiteral("Кирпич");
        QTest::newRow("UTF-8 mark skipped") << QByteArray("\xEF\xBB\xBF") + brick.toUtf8() + "\r\n"
                                            << QStringList{brick};
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE\x1A\x04\x38\x04\r\0\n\0", 10)
                                        << QStringList{QStringLiteral("Ки")};
        QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\x04\x1A\x04\x38\0\n", 8)
                                        << QStringList{QStringLiteral("Ки")};
        QTest::newRow("no mark, valid UTF-8") << brick.toUtf8() + "\n1" << QStringList{brick, QStringLiteral("1")};
        QTest::newRow("no mark, Windows-1251")
            << QByteArray("\xCA\xE8\xF0\xEF\xE8\xF7\t\xEC\xB9") << QStringList{brick + QStringLiteral("\tм№")};
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd") << Texts({"a", "b", "c", "d"});
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << Texts({"a", "", "b"});
        QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << Texts({"a", "", "", "b"});
        QTest::newRow("final break adds no line") << QByteArray("a\r\n") << Texts({"a"});
        QTest::newRow("lone final CR") << QByteArray("a\r") << Texts({"a"});
        QTest::newRow("only a break") << QByteArray("\r\n") << Texts({""});
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        QTest::newRow("second UTF-8 mark is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringList{QStringLiteral("\uFEFFx")};
        QTest::newRow("second UTF-16 mark is text")
            << QByteArray("\xFE\xFF\xFE\xFF\xFE\xFF", 6) << QStringList{QStringLiteral("\uFEFF\uFEFF")};
        QTest::newRow("NUL ends the text") << QByteArray("ab\ncd\0ef\ngh", 11) << Texts({"ab", "cd"});
        QTest::newRow("NUL in UTF-16") << QByteArray("\xFF\xFEx\0\0\0y\0", 8) << Texts({"x"});
        QTest::newRow("spaces kept") << QByteArray("  a \t\n") << Texts({"  a \t"});
    }
    void decodeTextLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(DecodeTextLines(bytes), lines);
    }

    void encodeTextLines_markAndCrLfAfterEveryLine()
    {
        QCOMPARE(EncodeTextLines({}), QByteArray("\xEF\xBB\xBF"));
        QCOMPARE(EncodeTextLines({QStringLiteral("м² "), QString()}),
                 QByteArray("\xEF\xBB\xBF\xD0\xBC\xC2\xB2 \r\n\r\n"));
    }

    void writeThenRead_roundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wall.txt"));
        // A first line that starts with U+FEFF keeps it: only the file's own mark is skipped.
        const QStringList lines{QStringLiteral("\uFEFFКирпич, М100, 250 мм  "), QString(),
                                QStringLiteral("Работа: Кладка")};
        WriteTextLines(path, lines);
        QCOMPARE(ReadTextLines(path), lines);
        WriteTextLines(path, {});
        QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF"));
    }

    void readTextLines_failures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QStringLiteral("missing.txt") << QStringLiteral("No such file or directory");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("Is a directory");
    }
    void readTextLines_failures()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(name);
        try {
            ReadTextLines(path);
            QFAIL("no error raised");
        } catch (const FileOpenError &error) {
            QCOMPARE(error.message(), QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
        }
    }

    void writeTextLines_failures_leaveNothingBehind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder in the way") << QStringLiteral("folder") << QStringLiteral("Is a directory");
        QTest::newRow("missing parent folder")
            << QStringLiteral("nowhere/wall.txt") << QStringLiteral("No such file or directory");
        QTest::newRow("file as parent folder") << QStringLiteral("plain/wall.txt") << QStringLiteral("Not a directory");
    }
    void writeTextLines_failures_leaveNothingBehind()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(WriteBytes(dir.filePath(QStringLiteral("plain")), QByteArrayLiteral("keep")));
        const QString path = dir.filePath(name);
        try {
            WriteTextLines(path, {QStringLiteral("x")});
            QFAIL("no error raised");
        } catch (const FileCreateError &error) {
            QCOMPARE(error.message(), QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
        }
        const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("keep"));
    }

    void writeTextLines_replacesExistingFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        QVERIFY(WriteBytes(path, QByteArray(5000, 'x')));
        WriteTextLines(path, {QStringLiteral("a\tb")});
        QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF"
                                             "a\tb\r\n"));
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
