/*
 * Saves, loads and copies catalogue files in a fresh temporary folder per test, so that no test
 * sees another's files. The save tests compare raw bytes where the format matters and reload the
 * lines where the sort order does. The load tests put bytes on disk themselves, which checks
 * reading apart from the program's own writing. Failures come in two kinds that callers must tell
 * apart: an absent file is an ordinary result, while a folder in the file's place raises an
 * exception.
 */
#include "core/io/CatalogueFile.h"
#include "core/model/Errors.h"
#include "support/NameReferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

using namespace wallcalc;

class CatalogueFileTest : public QObject
{
    Q_OBJECT

private slots:
    void takeField_data()
    {
        QTest::addColumn<QString>("line");
        // Fewer than three fields in the line still give three entries, the later ones empty.
        QTest::addColumn<QStringList>("fields"); // three calls in a row
        QTest::addColumn<QString>("rest");
        QTest::newRow("long line keeps the rest")
            << QStringLiteral(" Кирпич \t120,250\t0.56\t800")
            << QStringList{QStringLiteral("Кирпич"), QStringLiteral("120,250"), QStringLiteral("0.56")}
            << QStringLiteral("800");
        QTest::newRow("short line gives empty fields")
            << QStringLiteral("Кирпич") << QStringList{QStringLiteral("Кирпич"), QString(), QString()} << QString();
        QTest::newRow("empty line") << QString() << QStringList{QString(), QString(), QString()} << QString();
        // The first two calls each meet a tab at once and return an empty string, and the third
        // takes "x" and leaves nothing.
        QTest::newRow("empty fields between tabs")
            << QStringLiteral("\t\tx") << QStringList{QString(), QString(), QStringLiteral("x")} << QString();
        // QString::trimmed() would fail this row both ways: it drops the no-break space U+00A0 and
        // leaves U+0001 and U+001F in place.
        QTest::newRow("control characters trimmed, no-break space kept")
            << QStringLiteral("\x01 a\u00A0\x1F\tb")
            << QStringList{QStringLiteral("a\u00A0"), QStringLiteral("b"), QString()} << QString();
    }
    void takeField()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QString, rest);
        QStringList taken;
        // TakeField cuts the field and its tab off the variable it is given, so the loop walks
        // along the line and "line" ends up holding what is left.
        for (int i = 0; i < 3; ++i)
            taken.append(TakeField(line));
        QCOMPARE(taken, fields);
        QCOMPARE(line, rest);
    }

    void saveCatalogueLines_workedExample_byteForByte()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("materials.txt"));
        // The lines go in against the sort order, so the expected bytes also show that saving
        // sorts them.
        SaveCatalogueLines(path, {QStringLiteral("Штукатурка цементная\t20\t0.93\t\t1\t36.5\t95.50\tм²"),
                                  QStringLiteral("Кирпич керамический\t120,250,380\t0.56\t800\t0\t\t950\tм³")});
        // The file opens with the three-byte UTF-8 mark, and every line ends in CR LF, the last
        // one too.
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") + QStringLiteral("Кирпич керамический\t120,250,380\t0.56\t800\t0\t\t950\tм³\r\n"
                                                        "Штукатурка цементная\t20\t0.93\t\t1\t36.5\t95.50\tм²\r\n")
                                             .toUtf8();
        QCOMPARE(ReadBytes(path), expected);
        // Checks the expected text itself: after the 3-byte mark come five Cyrillic letters of two
        // bytes each. Had the compiler read this source in another encoding, both sides above
        // could be wrong in the same way and still match.
        QCOMPARE(expected.mid(3, 10), QByteArray("\xD0\x9A\xD0\xB8\xD1\x80\xD0\xBF\xD0\xB8"));
    }

    void saveCatalogueLines_sortsIgnoringCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        SaveCatalogueLines(path, {QStringLiteral("штукатурка\t1"), QStringLiteral("Монтаж кладки\t180"),
                                  QStringLiteral("b\t2"), QStringLiteral("A\t3"), QStringLiteral("  пробел\t4")});
        // Leading spaces survive the round trip and take part in the sorting. The star relies on
        // the save having made the file, since an absent one gives an empty optional.
        QCOMPARE(*LoadCatalogueLines(path),
                 (QStringList{QStringLiteral("  пробел\t4"), QStringLiteral("A\t3"), QStringLiteral("b\t2"),
                              QStringLiteral("Монтаж кладки\t180"), QStringLiteral("штукатурка\t1")}));
    }

    // Tabs and spaces sort alike on every system: before every other character, by code, and a
    // shorter run of them before letters where a longer one goes on.
    void saveCatalogueLines_blanksBeforeEverythingElse_alikeEverywhere()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        SaveCatalogueLines(path, {QStringLiteral("Монтаж кладки\t180"), QStringLiteral(" Армирование \t95.5"),
                                  QStringLiteral("Армирование\t3"), QStringLiteral("\t"), QStringLiteral("Монтаж\t100"),
                                  QStringLiteral("  Бетон\t1"), QStringLiteral("армирование\t2"),
                                  QStringLiteral("Монтажник\t5")});
        // Ignoring case puts "армирование" ahead of "Монтаж"; by plain code it would come later,
        // as "а" is U+0430 and "М" is U+041C. After the shared "Монтаж" the next character
        // decides: tab (9), then space (32), then the letter "н".
        QCOMPARE(*LoadCatalogueLines(path),
                 (QStringList{QStringLiteral("\t"), QStringLiteral("  Бетон\t1"), QStringLiteral(" Армирование \t95.5"),
                              QStringLiteral("армирование\t2"), QStringLiteral("Армирование\t3"),
                              QStringLiteral("Монтаж\t100"), QStringLiteral("Монтаж кладки\t180"),
                              QStringLiteral("Монтажник\t5")}));
    }

    void saveCatalogueLines_emptyListWritesTheMarkAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        SaveCatalogueLines(path, {});
        QCOMPARE(ReadBytes(path), QByteArray("\xEF\xBB\xBF"));
        // A file holding just the mark loads as a list with no lines, which is not the same result
        // as the empty optional for an absent file.
        QCOMPARE(*LoadCatalogueLines(path), QStringList());
    }

    void saveCatalogueLines_folderInTheWay_reportsAndKeepsIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("materials.txt"));
        // A folder under the file's own name makes the save fail without depending on permissions,
        // which would not stop a privileged user.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("materials.txt")));
        try {
            SaveCatalogueLines(path, {QStringLiteral("a")});
            QFAIL("no error raised");
        } catch (const FileCreateError &error) {
            // The whole message is compared, with the system's part taken from the test support.
            // Passing both values to one arg() call keeps a percent sign in the path from being
            // taken for a placeholder.
            QCOMPARE(
                error.message(),
                QStringLiteral("Cannot create file \"%1\". %2").arg(path, SystemReason(FileFailure::FolderInTheWay)));
        }
        // A failed save must not clear away what stood in its place.
        QVERIFY(QFileInfo(path).isDir());
    }

    void loadCatalogueLines_absentFileIsNoError()
    {
        QTemporaryDir dir;
        QVERIFY(!LoadCatalogueLines(dir.filePath(QStringLiteral("materials.txt"))).has_value());
    }

    void loadCatalogues_recordsAsRead_missingFileEmpty()
    {
        QTemporaryDir dir;
        // U+FEFF at the start turns into the bytes EF BB BF. The second line has a name with
        // blanks around it and no tabs, and works.txt is not written at all.
        QVERIFY(
            WriteBytes(dir.filePath(QStringLiteral("materials.txt")),
                       QStringLiteral("\uFEFFКирпич\t120,250\t0.56\t1800\t0\t\t4200\tм³\r\n Газобетон \r\n").toUtf8()));
        const Catalogues catalogues = LoadCatalogues(dir.path());
        QCOMPARE(catalogues.materials.size(), 2);
        // Numbers stay as the text that was read, and the members beyond the line's eight columns
        // keep empty or false values.
        QVERIFY(catalogues.materials.at(0) ==
                (Material{QStringLiteral("Кирпич"), QStringLiteral("120,250"), QStringLiteral("0.56"),
                          QStringLiteral("1800"), QStringLiteral("0"), QString(), QStringLiteral("4200"),
                          QStringLiteral("м³"), QString(), false, QString(), QString(), QString(), false}));
        QCOMPARE(catalogues.materials.at(1).name, QStringLiteral("Газобетон"));
        // Writing the short record back gives the trimmed name followed by the tabs of its empty
        // columns, so it no longer equals the line that was read.
        QCOMPARE(catalogues.materials.at(1).toLine(), QStringLiteral("Газобетон\t\t\t\t\t\t\t"));
        // The same missing file looks different at the two levels: LoadCatalogues gives an empty
        // list, LoadWorks an empty optional.
        QVERIFY(catalogues.works.isEmpty());
        QVERIFY(!LoadWorks(dir.filePath(QStringLiteral("works.txt"))).has_value());

        // Now the name exists but cannot be opened as a file, and that must not pass for a missing
        // catalogue.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("works.txt")));
        QVERIFY_THROWS_EXCEPTION(FileOpenError, LoadCatalogues(dir.path()));
    }

    void loadCatalogueLines_foreignFile_readsLikeOurOwn()
    {
        // A file from another tool: no mark, Windows-1251, LF line ends, a short line.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes are not valid UTF-8: CC opens a two-byte sequence that EE cannot continue.
        // The second line has no tab, so its whole text is the name.
        file.write("\xCC\xEE\xED\xF2\xE0\xE6\t180\n\xCA\xF0\xE0\xF1\xEA\xE0\n");
        file.close();
        QCOMPARE(*LoadCatalogueLines(path), (QStringList{QStringLiteral("Монтаж\t180"), QStringLiteral("Краска")}));
        QCOMPARE(CatalogueNames(*LoadCatalogueLines(path)),
                 (QStringList{QStringLiteral("Монтаж"), QStringLiteral("Краска")}));
    }

    void keepConflictCopy_takesTheFirstFreeName_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        // The stamp is the time given to KeepConflictCopy below, 5 March 2024 at 07:08:09, with
        // zeros filling each part to full width.
        const QString base = QStringLiteral("works.txt.conflict-20240305-070809");
        QTest::newRow("name free") << QStringList() << base;
        QTest::newRow("name taken") << QStringList{base} << base + QStringLiteral("-2");
        QTest::newRow("name and -2 taken")
            << QStringList{base, base + QStringLiteral("-2")} << base + QStringLiteral("-3");
        // The closing slash is a sign for the test body to make a folder instead of a file.
        QTest::newRow("a folder takes the name too")
            << QStringList{base + QStringLiteral("/")} << base + QStringLiteral("-2");
    }
    void keepConflictCopy_takesTheFirstFreeName()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("works.txt"));
        // The length is given because the text holds zero bytes, at which a plain C string would
        // end. The literal is in two pieces because "a" is a hex digit and would otherwise join
        // the escape before it.
        const QByteArray bytes("\xFF\xFE"
                               "a\0\r\0",
                               6); // any bytes, kept as they are
        QVERIFY(WriteBytes(path, bytes));
        for (const QString &name : taken) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
            else
                QVERIFY(WriteBytes(dir.filePath(name), QByteArray("older copy")));
        }

        const QString copy = KeepConflictCopy(path, QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));

        QCOMPARE(copy, dir.filePath(expected));
        QCOMPARE(ReadBytes(copy), bytes);
        // The conflict copy is a copy and not a move: the original stays with the same bytes.
        QCOMPARE(ReadBytes(path), bytes);
        // Names already taken are passed over, so older copies keep their contents.
        for (const QString &name : taken) {
            if (!name.endsWith(QLatin1Char('/')))
                QCOMPARE(ReadBytes(dir.filePath(name)), QByteArray("older copy"));
        }
    }
};

QTEST_GUILESS_MAIN(CatalogueFileTest)
#include "tst_cataloguefile.moc"
