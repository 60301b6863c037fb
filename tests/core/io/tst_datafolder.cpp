/*
 * Checks where the program keeps its data and how that folder is first made. The choosing
 * functions get the program's folder, the environment value and the home folder as arguments, so
 * both the Linux and the Windows rules run on one system against a tree built once in a temporary
 * root. Their result pairs the data folder with the starter data to copy, empty where there is
 * none. Creating the folder is tested apart, with such a pair put together by hand and a new home
 * for each row.
 */
#include "core/io/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "support/TestSupport.h"

using namespace wallcalc;

// An installed program's tree (<root>/usr/bin, its starter data in
// <root>/usr/share/wallcalc/examples) and a home folder, in a temporary folder.
class DataFolderTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all the tests and deleted with its contents when the test object goes. After the
    // set-up the tests here use it as a fixed layout and put their own files elsewhere.
    QTemporaryDir m_root;

    // An empty argument gives the root with a slash after it, not an empty string, so an expected
    // empty path has to be written as QString().
    QString path(const QString &relative) const { return m_root.path() + QLatin1Char('/') + relative; }

    // Serves both to write the installed file and to check its copy, so the two cannot drift
    // apart.
    static QByteArray starterMaterials()
    {
        return QByteArray("\xEF\xBB\xBF") + QStringLiteral("Кирпич\t120\t0.56\t800\t0\t\t950\tм³\r\n").toUtf8();
    }
    static QByteArray starterWall()
    {
        return QByteArray("\xEF\xBB\xBF") + QStringLiteral("M\tКирпич\t120\r\n").toUtf8();
    }

private slots:
    // Qt Test runs this once before the other tests and skips them if it fails, so they can take
    // the tree for granted.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("usr/bin"))));
        // No share/wallcalc/examples is made under build, in contrast to usr; the rows for
        // build/bin expect data beside the program and no starter data.
        QVERIFY(QDir().mkpath(path(QStringLiteral("build/bin"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("usr/share/wallcalc/examples"))));
        // Windows: an installed program with its starter data beside it, and a portable copy.
        QVERIFY(QDir().mkpath(path(QStringLiteral("Program Files/wallcalc/examples"))));
        // Left without an examples folder, which sets it apart from the installed Windows program
        // above.
        QVERIFY(QDir().mkpath(path(QStringLiteral("portable"))));
        QVERIFY(WriteBytes(path(QStringLiteral("usr/share/wallcalc/examples/materials.txt")), starterMaterials()));
        QVERIFY(WriteBytes(path(QStringLiteral("usr/share/wallcalc/examples/Стена.txt")), starterWall()));
        // Installed files are read-only for the user; the copies must not be.
        QVERIFY(QFile::setPermissions(path(QStringLiteral("usr/share/wallcalc/examples/Стена.txt")),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    void chooseDataFolder_data()
    {
        QTest::addColumn<QString>("program"); // relative to the root
        QTest::addColumn<QString>("xdgDataHome");
        QTest::addColumn<QString>("folder"); // relative to the root
        QTest::addColumn<bool>("seeded");
        QTest::newRow("build tree: data beside the program")
            << QStringLiteral("build/bin") << QString() << QStringLiteral("build/bin/data") << false;
        QTest::newRow("build tree ignores XDG_DATA_HOME")
            << QStringLiteral("build/bin") << QStringLiteral("/xdg") << QStringLiteral("build/bin/data") << false;
        QTest::newRow("installed, XDG_DATA_HOME unset")
            << QStringLiteral("usr/bin") << QString() << QStringLiteral("home/.local/share/wallcalc") << true;
        // The slash at the end of the value must not be doubled in the result: "@/xdg/" gives
        // "xdg/wallcalc" under the root.
        QTest::newRow("installed, XDG_DATA_HOME set")
            << QStringLiteral("usr/bin") << QStringLiteral("@/xdg/") << QStringLiteral("xdg/wallcalc") << true;
        // A value without a leading slash counts as unset, so the folder falls back to the one
        // under home.
        QTest::newRow("installed, relative XDG_DATA_HOME ignored")
            << QStringLiteral("usr/bin") << QStringLiteral("xdg") << QStringLiteral("home/.local/share/wallcalc")
            << true;
    }
    void chooseDataFolder()
    {
        QFETCH(QString, program);
        QFETCH(QString, xdgDataHome);
        QFETCH(QString, folder);
        QFETCH(bool, seeded);
        // "@" stands for the temporary root, which turns "@/xdg/" into an absolute path; plain
        // "xdg" has no such sign and stays relative.
        xdgDataHome.replace(QStringLiteral("@"), m_root.path());
        // The set-up makes no home folder, so the choice has to work for a place that does not
        // exist yet.
        const DataFolderPlace place = ChooseDataFolder(path(program), xdgDataHome, path(QStringLiteral("home")));
        QCOMPARE(place.folder, path(folder));
        QCOMPARE(place.starterData, seeded ? path(QStringLiteral("usr/share/wallcalc/examples")) : QString());
    }

    void chooseWindowsDataFolder_data()
    {
        QTest::addColumn<QString>("program"); // relative to the root
        QTest::addColumn<QString>("localAppData");
        QTest::addColumn<QString>("folder");      // relative to the root
        QTest::addColumn<QString>("starterData"); // relative to the root, or empty
        // LOCALAPPDATA is set here and still has no say, because a portable copy keeps its data
        // with it.
        QTest::newRow("portable: data beside the program")
            << QStringLiteral("portable") << QStringLiteral("@/Local") << QStringLiteral("portable/data") << QString();
        // Covers a user name outside Latin letters and a closing slash in one row.
        QTest::newRow("installed: in LOCALAPPDATA")
            << QStringLiteral("Program Files/wallcalc") << QStringLiteral("@/Users/Іван/AppData/Local/")
            << QStringLiteral("Users/Іван/AppData/Local/wallcalc") << QStringLiteral("Program Files/wallcalc/examples");
        // Without the variable the usual place is rebuilt from the home folder, as
        // AppData/Local/wallcalc.
        QTest::newRow("installed, LOCALAPPDATA unset")
            << QStringLiteral("Program Files/wallcalc") << QString() << QStringLiteral("home/AppData/Local/wallcalc")
            << QStringLiteral("Program Files/wallcalc/examples");
        QTest::newRow("installed, relative LOCALAPPDATA ignored")
            << QStringLiteral("Program Files/wallcalc") << QStringLiteral("Local")
            << QStringLiteral("home/AppData/Local/wallcalc") << QStringLiteral("Program Files/wallcalc/examples");
        // The Linux layout does not make a Windows program an installed one.
        QTest::newRow("Linux layout is portable on Windows")
            << QStringLiteral("usr/bin") << QStringLiteral("@/Local") << QStringLiteral("usr/bin/data") << QString();
    }
    void chooseWindowsDataFolder()
    {
        QFETCH(QString, program);
        QFETCH(QString, localAppData);
        QFETCH(QString, folder);
        QFETCH(QString, starterData);
        localAppData.replace(QStringLiteral("@"), m_root.path());
        const DataFolderPlace place =
            ChooseWindowsDataFolder(path(program), localAppData, path(QStringLiteral("home")));
        QCOMPARE(place.folder, path(folder));
        // The empty case is kept apart because path() would turn it into the root folder.
        QCOMPARE(place.starterData, starterData.isEmpty() ? QString() : path(starterData));
    }

    void createDataFolder_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("before"); // "" nothing, "folder" with a user's catalogue, "file"
        QTest::addColumn<bool>("made");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("build tree: made empty") << false << QString() << true << QStringList();
        QTest::newRow("installed: made with parents, starter data copied")
            << true << QString() << true << QStringList{QStringLiteral("materials.txt"), QStringLiteral("Стена.txt")};
        // Стена.txt is absent from the expected list on purpose: a folder that already exists gets
        // no starter files, not even those it lacks.
        QTest::newRow("installed: a user's folder untouched")
            << true << QStringLiteral("folder") << true << QStringList{QStringLiteral("materials.txt")};
        // A file in the way gives the result false, not an exception, and the test goes on to
        // check that the file is unharmed.
        QTest::newRow("installed: a file where the folder goes")
            << true << QStringLiteral("file") << false << QStringList();
        QTest::newRow("build tree: a file where the folder goes")
            << false << QStringLiteral("file") << false << QStringList();
    }
    void createDataFolder()
    {
        QFETCH(bool, installed);
        QFETCH(QString, before);
        QFETCH(bool, made);
        QFETCH(QStringList, files);
        // A new home for each row, since what one row creates would change the outcome of the
        // next.
        QTemporaryDir home;
        // Installed, the parents are missing as in a new account; in the build tree the parent is there.
        const QString folder =
            installed ? home.filePath(QStringLiteral(".local/share/wallcalc")) : home.filePath(QStringLiteral("data"));
        // Differs from the starter catalogue, so an overwritten user file would show.
        const QByteArray own = QByteArrayLiteral("\xEF\xBB\xBFown\r\n");
        // Whatever is put in the way needs its parent folders first. With nothing there beforehand
        // they stay missing, and CreateDataFolder has to make .local and share itself.
        if (!before.isEmpty())
            QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
        if (before == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(WriteBytes(folder + QStringLiteral("/materials.txt"), own));
        }
        // The file takes the very path the data folder should have.
        if (before == QStringLiteral("file"))
            QVERIFY(WriteBytes(folder, own));

        // An empty starter path means there is nothing to copy, as the choosing functions report
        // for a build tree.
        const QString starter = installed ? path(QStringLiteral("usr/share/wallcalc/examples")) : QString();
        QCOMPARE(CreateDataFolder({folder, starter}), made);

        // There is no folder to list in this case; what counts is that the file kept its bytes.
        if (before == QStringLiteral("file")) {
            QCOMPARE(ReadBytes(folder), own);
            return;
        }
        // Hidden files are listed too, so a leftover with a dot name would fail the comparison.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        if (before == QStringLiteral("folder")) {
            QCOMPARE(ReadBytes(folder + QStringLiteral("/materials.txt")), own);
        } else if (installed) {
            QCOMPARE(ReadBytes(folder + QStringLiteral("/materials.txt")), starterMaterials());
            QCOMPARE(ReadBytes(folder + QStringLiteral("/Стена.txt")), starterWall());
            // The set-up made the installed wall file read-only, and QFile::copy carries
            // permissions over to the copy. The user must be able to save the wall, so the owner's
            // write permission has to be there afterwards.
            QVERIFY(QFileInfo(folder + QStringLiteral("/Стена.txt")).permissions().testFlag(QFileDevice::WriteOwner));
        }
    }
};

QTEST_GUILESS_MAIN(DataFolderTest)
#include "tst_datafolder.moc"
