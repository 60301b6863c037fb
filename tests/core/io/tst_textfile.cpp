/*
 * Checks how raw bytes become lines of text and back, how files of such lines are read and
 * written, and which leftovers of an interrupted save get deleted. The decoding and encoding tests
 * work on bytes in memory; the rest put real files into a QTemporaryDir local to the test, so the
 * tests share no state. A slot ending in _data fills a table, and Qt Test runs the slot of the
 * same name once per row, reading the columns with QFETCH.
 */
#include "core/io/TextFile.h"
#include "core/model/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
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
        // The length is passed because the one-argument constructor would stop at the first zero
        // byte. 2 bytes of mark, 4 for the two letters and 4 for CR LF make 10; 1A 04 read low
        // byte first is U+041A, the letter К.
        QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE\x1A\x04\x38\x04\r\0\n\0", 10)
                                        << QStringList{QStringLiteral("Ки")};
        QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\x04\x1A\x04\x38\0\n", 8)
                                        << QStringList{QStringLiteral("Ки")};
        QTest::newRow("no mark, valid UTF-8") << brick.toUtf8() + "\n1" << QStringList{brick, QStringLiteral("1")};
        // Byte CA opens a two-byte UTF-8 sequence, but E8 cannot continue it, so the input is not
        // valid UTF-8 and is read as Windows-1251, where CA is К and B9 is №.
        QTest::newRow("no mark, Windows-1251")
            << QByteArray("\xCA\xE8\xF0\xEF\xE8\xF7\t\xEC\xB9") << QStringList{brick + QStringLiteral("\tм№")};
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd") << Texts({"a", "b", "c", "d"});
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << Texts({"a", "", "b"});
        QTest::newRow("empty lines kept") << QByteArray("a\n\n\nb\n") << Texts({"a", "", "", "b"});
        QTest::newRow("final break adds no line") << QByteArray("a\r\n") << Texts({"a"});
        QTest::newRow("lone final CR") << QByteArray("a\r") << Texts({"a"});
        // A break ends a line even when nothing precedes it: one empty line here, against no lines
        // for an empty file or a mark alone.
        QTest::newRow("only a break") << QByteArray("\r\n") << Texts({""});
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("mark alone") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        QTest::newRow("second UTF-8 mark is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringList{QStringLiteral("\uFEFFx")};
        QTest::newRow("second UTF-16 mark is text")
            << QByteArray("\xFE\xFF\xFE\xFF\xFE\xFF", 6) << QStringList{QStringLiteral("\uFEFF\uFEFF")};
        // Text stops at the first NUL: cd still counts as a line without a break after it, while
        // ef and gh are dropped. The explicit length, 11, keeps the bytes after the NUL in the
        // input.
        QTest::newRow("NUL ends the text") << QByteArray("ab\ncd\0ef\ngh", 11) << Texts({"ab", "cd"});
        // The zero high byte of x is no terminator; the search must go by 16-bit units, and the
        // unit 00 00 after x is the one that ends the text.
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
        // No lines still produce the mark, which decodes back to no lines.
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
        QTest::newRow("missing file") << QStringLiteral("missing.txt") << SystemReason(FileFailure::Missing);
        QTest::newRow("a folder") << QStringLiteral("folder") << SystemReason(FileFailure::FolderAsFile);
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
            // The two-argument arg() fills both places in one pass, so a percent sign in the path
            // is not mistaken for a placeholder.
            QCOMPARE(error.message(), QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
        }
    }

    void writeTextLines_failures_leaveNothingBehind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder in the way") << QStringLiteral("folder") << SystemReason(FileFailure::FolderInTheWay);
        QTest::newRow("missing parent folder")
            << QStringLiteral("nowhere/wall.txt") << SystemReason(FileFailure::MissingFolder);
        QTest::newRow("file as parent folder")
            << QStringLiteral("plain/wall.txt") << SystemReason(FileFailure::FileAsFolder);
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
        // The extra parentheses are needed: the preprocessor splits macro arguments at commas
        // inside braces.
        QCOMPARE(left, (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
        QVERIFY(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
        QCOMPARE(ReadBytes(dir.filePath(QStringLiteral("plain"))), QByteArray("keep"));
    }

    void writeTextLines_replacesExistingFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        // The old content is far longer than the new 8 bytes, so overwriting without cutting the
        // file would leave a tail of x.
        QVERIFY(WriteBytes(path, QByteArray(5000, 'x')));
        WriteTextLines(path, {QStringLiteral("a\tb")});
        // The literal is split because a is a hex digit: in one piece, the escape for BF would
        // swallow it.
        QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF"
                                             "a\tb\r\n"));
    }

    // What a killed save leaves beside the catalogue goes at the next start, and nothing else:
    // each entry stands in a folder beside a catalogue file.
    void removeSaveLeftovers_removesOnlyTemporaryFiles_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind"); // file, folder, link (to a file), nested (in a sub-folder)
        QTest::addColumn<bool>("removed");
        // Converts to QString here because a row's values must have exactly the column types
        // declared above.
        const auto row = [](const char *name, const char *entry, const char *kind, bool removed) {
            QTest::newRow(name) << QString::fromUtf8(entry) << QString::fromUtf8(kind) << removed;
        };
        // The names accepted are .wallcalc-, one to eight lower-case hex digits and .tmp; eight
        // digits hold the largest 32-bit number. The rows marked false break that pattern or are
        // not a plain file directly in the folder.
        row("a save's temporary file", ".wallcalc-1a2b3c4d.tmp", "file", true);
        row("one hex digit", ".wallcalc-0.tmp", "file", true);
        row("the largest number", ".wallcalc-ffffffff.tmp", "file", true);
        // Wall files end in .txt, so a wall whose name imitates a temporary file must not be
        // deleted.
        row("a wall named .wallcalc-x", ".wallcalc-x.txt", "file", false);
        row("a wall named .wallcalc-1a", ".wallcalc-1a.txt", "file", false);
        row("a wall named .wallcalc-1a.tmp", ".wallcalc-1a.tmp.txt", "file", false);
        row("another program's .tmp", "x.tmp", "file", false);
        row("not hidden", "wallcalc-1a.tmp", "file", false);
        row("the claim's lock file", ".wallcalc-host.lock", "file", false);
        row("another hidden file", ".hidden", "file", false);
        row("no digits", ".wallcalc-.tmp", "file", false);
        row("nine digits", ".wallcalc-123456789.tmp", "file", false);
        row("upper-case digits", ".wallcalc-1A.tmp", "file", false);
        row("not hex", ".wallcalc-1g.tmp", "file", false);
        row("a folder of that name", ".wallcalc-2b.tmp", "folder", false);
        row("a link of that name", ".wallcalc-3c.tmp", "link", false);
        row("inside a sub-folder", ".wallcalc-4d.tmp", "nested", false);
    }
    void removeSaveLeftovers_removesOnlyTemporaryFiles()
    {
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString catalogue = dir.filePath(QStringLiteral("materials.txt"));
        const QByteArray catalogueBytes("\xEF\xBB\xBF"
                                        "A\t100\r\n");
        QVERIFY(WriteBytes(catalogue, catalogueBytes));
        QString path = dir.filePath(entry);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("link")) {
            if (!kSymbolicLinks)
                QSKIP("a link here is a shortcut, an ordinary file");
            QVERIFY(QFile::link(catalogue, path));
        } else if (kind == QLatin1String("nested")) {
            QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("sub"))));
            path = dir.filePath(QStringLiteral("sub/") + entry);
            QVERIFY(WriteBytes(path, QByteArray("left")));
        } else {
            QVERIFY(WriteBytes(path, QByteArray("left")));
        }

        QCOMPARE(RemoveSaveLeftovers(dir.path()), removed ? QStringList{entry} : QStringList{});
        // exists() follows a link and is false if the target is gone, so isSymLink() is asked too;
        // otherwise a link left dangling would look removed.
        QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
        // For the link row this also shows that the link was not followed to its target, the
        // catalogue.
        QCOMPARE(ReadBytes(catalogue), catalogueBytes);
    }

    void removeSaveLeftovers_takesEveryLeftoverAtOnce_andAMissingFolderIsNoError()
    {
        QTemporaryDir dir;
        for (const char *name : {".wallcalc-b.tmp", ".wallcalc-a.tmp", "Стена.txt", ".wallcalc-c.tmp"})
            QVERIFY(WriteBytes(dir.filePath(QString::fromUtf8(name)), QByteArray("x")));
        // Written as b, a, c but expected as a, b, c: the returned list is sorted by name.
        QCOMPARE(RemoveSaveLeftovers(dir.path()), Texts({".wallcalc-a.tmp", ".wallcalc-b.tmp", ".wallcalc-c.tmp"}));
        // Hidden is required in the filter: on Linux, names that start with a point are left out
        // otherwise, and a surviving temporary file would go unnoticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), Texts({"Стена.txt"}));
        QCOMPARE(RemoveSaveLeftovers(dir.filePath(QStringLiteral("missing"))), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
