#include "EditorTestSupport.h"

#include "ui/app/StartWindow.h"
#include "ui/catalogues/MaterialsEditor.h"
#include "ui/catalogues/WorksEditor.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "support/SystemFacts.h"

using namespace wallcalc;

namespace
{

enum class Editor { Materials, Works };
// How the user leaves an editor.
enum class Leave { CloseBox, Hide, StartWindowActivated };
// What becomes of the catalogue file on disk while its editor is hidden.
enum class Change { None, LineAdded, Deleted, SameLinesOtherBytes };

const QString kNewName = QStringLiteral("Новый");

QString FileName(Editor editor)
{
    return editor == Editor::Materials ? QStringLiteral("materials.txt") : QStringLiteral("works.txt");
}

// The line of a row that holds only `name`, as the editor writes it.
QString NameOnlyLine(Editor editor, const QString &name)
{
    return editor == Editor::Materials ? name + QStringLiteral("\t\t\t\t0\t\t\tм²") : name + QStringLiteral("\t");
}

// The line of a row whose name alone was typed.
QString NamedRowLine(Editor editor)
{
    return editor == Editor::Materials ? kNewName + QStringLiteral("\t\t\t\t0\t\t\tм²")
                                       : kNewName + QStringLiteral("\t");
}

} // namespace

Q_DECLARE_METATYPE(Editor)
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Change)

class EditorSavingTest : public QObject, protected EditorFixture
{
    Q_OBJECT

private:
    std::unique_ptr<StartWindow> m_main;

    // The start window and one editor owned by it, both program windows, over a fresh
    // data folder in which the editor's file holds `lines` (no file when there are none).
    CatalogueEditor *open(Editor kind, const QStringList &lines = {})
    {
        newDataFolder();
        if (!lines.isEmpty())
            WriteBytes(dataPath(FileName(kind)), CatalogueBytes(lines));
        return create(kind);
    }

    CatalogueEditor *create(Editor kind)
    {
        if (!m_main) {
            m_main = std::make_unique<StartWindow>();
            RegisterProgramWindow(m_main.get());
            m_main->show();
        }
        CatalogueEditor *editor = nullptr;
        if (kind == Editor::Materials)
            editor = new MaterialsEditor(m_main.get(), dataFolder());
        else
            editor = new WorksEditor(m_main.get(), dataFolder());
        RegisterProgramWindow(editor);
        return editor;
    }

    // Opens the editor as the start window's button does and adds a row named kNewName.
    static void addNamedRow(CatalogueEditor *editor)
    {
        QVERIFY(Activate(editor));
        QTest::mouseClick(Child<QPushButton>(editor, QStringLiteral("Button1")), Qt::LeftButton);
        TypeText(Child<QLineEdit>(editor, QStringLiteral("NameEdit0")), kNewName);
    }

    // Shows the editor beside the active one, without taking the focus, and adds a named row.
    static void addNamedRowAlongside(CatalogueEditor *editor)
    {
        editor->setAttribute(Qt::WA_ShowWithoutActivating);
        editor->show();
        editor->addRow();
        TypeText(Child<QLineEdit>(editor, QStringLiteral("NameEdit0")), kNewName);
    }

    void doLeave(CatalogueEditor *editor, Leave leave)
    {
        switch (leave) {
        case Leave::CloseBox:
            editor->close();
            break;
        case Leave::Hide:
            editor->hide();
            break;
        case Leave::StartWindowActivated:
            QVERIFY(Activate(m_main.get()));
            break;
        }
    }

    // The name boxes' texts, top to bottom.
    static QStringList rowNames(const CatalogueEditor *editor)
    {
        QStringList names;
        for (int row = 0; row < editor->rowCount(); ++row)
            names.append(Child<QLineEdit>(editor, QStringLiteral("NameEdit%1").arg(row))->text());
        return names;
    }

    // The copies kept beside the catalogue files, by name.
    QStringList conflictCopies() const
    {
        return QDir(m_folder).entryList({QStringLiteral("*.conflict-*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    static QString conflictText(const QString &path, const QString &copy)
    {
        return QStringLiteral("Файл \"%1\" был изменён вне редактора; та версия сохранена в файле \"%2\", "
                              "чтобы ничего не потерялось.")
            .arg(path, copy);
    }

    static void addLeaveRows()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<Leave>("leave");
        QTest::newRow("materials, close box") << Editor::Materials << Leave::CloseBox;
        QTest::newRow("materials, hidden") << Editor::Materials << Leave::Hide;
        QTest::newRow("materials, start window activated") << Editor::Materials << Leave::StartWindowActivated;
        QTest::newRow("works, close box") << Editor::Works << Leave::CloseBox;
        QTest::newRow("works, hidden") << Editor::Works << Leave::Hide;
        QTest::newRow("works, start window activated") << Editor::Works << Leave::StartWindowActivated;
    }

private slots:
    void initTestCase() { setUpFixture(); }
    void cleanup()
    {
        m_main.reset();
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });
    }

    void noLinesLeft_writesTheMarkAlone_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("materials, no file") << Editor::Materials << QStringList();
        QTest::newRow("works, no file") << Editor::Works << QStringList();
        QTest::newRow("materials, only row deleted") << Editor::Materials << QStringList{QStringLiteral("a")};
        QTest::newRow("works, only row deleted") << Editor::Works << QStringList{QStringLiteral("a\t1")};
    }
    void noLinesLeft_writesTheMarkAlone()
    {
        QFETCH(Editor, kind);
        QFETCH(QStringList, lines);
        CatalogueEditor *editor = open(kind, lines);
        QVERIFY(Activate(editor));
        if (!lines.isEmpty())
            QTest::mouseClick(Child<QPushButton>(editor, QStringLiteral("Delete0")), Qt::LeftButton);
        QCOMPARE(editor->rowCount(), 0);
        editor->close();
        QCOMPARE(ReadBytes(dataPath(FileName(kind))), QByteArray("\xEF\xBB\xBF"));
        QVERIFY(m_boxes.empty());
    }

    // No box touched: every line comes back trimmed field by field, fields past the record's
    // last dropped, what a short line lacks empty, the mass mode as the check box holds it
    // and an empty unit as the square metre the unit box shows.
    void untouchedAwkwardFile_savesTheRecordsLines_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("saved");
        QTest::newRow("materials")
            << Editor::Materials
            << QStringLiteral(" Газобетон \t100, 200\t0,56\t-500\t 1 \t12,5\t1e3\t шт \tлишнее\t9\t1.8\tподдон\tещё\n"
                              "Кирпич\r"
                              "\t\t\t\t\t\t\t\n"
                              "Пена  плита\t50\t.04\t25\t01\t\t\tм³\r\n"
                              "\n"
                              "Блок\t\t\t\t1\t36.5\t\t")
                   .toUtf8()
            << QStringList{QStringLiteral("\t\t\t\t0\t\t\tм²"), QStringLiteral("\t\t\t\t0\t\t\tм²"),
                           QStringLiteral("Блок\t\t\t\t1\t36.5\t\tм²"),
                           // The ninth is μ, the tenth to twelfth what buying it takes; the thirteenth is dropped.
                           QStringLiteral("Газобетон\t100, 200\t0,56\t-500\t1\t12,5\t1e3\tшт\tлишнее\t9\t1.8\tподдон"),
                           QStringLiteral("Кирпич\t\t\t\t0\t\t\tм²"),
                           QStringLiteral("Пена  плита\t50\t.04\t25\t0\t\t\tм³")};
        QTest::newRow("works")
            << Editor::Works
            << QStringLiteral(" Грунт\t 1,5 \tлишнее\r\n  Покраска  \r\n\r\nМонтаж  кладки\t\t180\r\n").toUtf8()
            << QStringList{QStringLiteral("\t"), QStringLiteral("Грунт\t1,5"), QStringLiteral("Монтаж  кладки\t"),
                           QStringLiteral("Покраска\t")};
    }
    void untouchedAwkwardFile_savesTheRecordsLines()
    {
        QFETCH(Editor, kind);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, saved);
        newDataFolder();
        const QString path = dataPath(FileName(kind));
        QVERIFY(WriteBytes(path, file));
        CatalogueEditor *editor = create(kind);
        editor->show();
        editor->close();
        QCOMPARE(ReadBytes(path), CatalogueBytes(saved));
        QVERIFY(m_boxes.empty());
    }

    void leaving_writesTheCatalogueAndHides_data() { addLeaveRows(); }
    void leaving_writesTheCatalogueAndHides()
    {
        QFETCH(Editor, kind);
        QFETCH(Leave, leave);
        CatalogueEditor *editor = open(kind);
        addNamedRow(editor);
        QVERIFY(!QFileInfo::exists(dataPath(FileName(kind))));

        doLeave(editor, leave);

        QCOMPARE(ReadBytes(dataPath(FileName(kind))), CatalogueBytes({NamedRowLine(kind)}));
        QVERIFY(!editor->isVisible());
        QVERIFY(m_boxes.empty());
        // Shown again, it has kept its rows.
        QVERIFY(Activate(editor));
        QCOMPARE(Child<QLineEdit>(editor, QStringLiteral("NameEdit0"))->text(), kNewName);
    }

    void otherWindows_doNotCount_theNextProgramWindowDoes()
    {
        CatalogueEditor *editor = open(Editor::Works);
        addNamedRow(editor);
        // Not one of the program's windows: a dialog, a message box, or no window of ours
        // at all while another program is in front.
        QWidget dialog;
        dialog.setWindowTitle(QStringLiteral("dialog"));
        QVERIFY(Activate(&dialog));
        QVERIFY(editor->isVisible());
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("works.txt"))));
        // Back to the program through the start window: the editor is left now.
        QVERIFY(Activate(m_main.get()));
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("works.txt"))), CatalogueBytes({NamedRowLine(Editor::Works)}));
        QVERIFY(!editor->isVisible());
    }

    void otherEditorActivated_leavesThisOne()
    {
        CatalogueEditor *works = open(Editor::Works);
        CatalogueEditor *materials = create(Editor::Materials);
        addNamedRow(works);
        QVERIFY(Activate(materials));
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("works.txt"))), CatalogueBytes({NamedRowLine(Editor::Works)}));
        QVERIFY(!works->isVisible());
        QVERIFY(materials->isVisible());
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("materials.txt"))));
    }

    void unwritableFile_reportsKeepsTheRows_andTheUserCanTryAgain_data() { addLeaveRows(); }
    void unwritableFile_reportsKeepsTheRows_andTheUserCanTryAgain()
    {
        QFETCH(Editor, kind);
        QFETCH(Leave, leave);
        CatalogueEditor *editor = open(kind);
        const QString path = dataPath(FileName(kind));
        QVERIFY(QDir().mkdir(path)); // appears after the editor found no file
        addNamedRow(editor);
        // An error box takes the focus and gives it back to the window it was shown over,
        // as a real one does.
        QWidget box;
        SetBoxRecorder([&](const ShownBox &shown) {
            m_boxes.push_back(shown);
            QWidget *over = QApplication::activeWindow();
            Activate(&box);
            box.hide();
            if (over != nullptr)
                Activate(over);
        });

        doLeave(editor, leave);

        QCOMPARE(
            boxTexts(),
            QStringList{
                QStringLiteral("Cannot create file \"%1\". %2.").arg(path, SystemReason(FileFailure::FolderInTheWay))});
        QVERIFY(QFileInfo(path).isDir());
        QCOMPARE(editor->rowCount(), 1);
        QCOMPARE(Child<QLineEdit>(editor, QStringLiteral("NameEdit0"))->text(), kNewName);
        // Left by the close box or for another window, the editor stays open to try again.
        QCOMPARE(editor->isVisible(), leave != Leave::Hide);

        QVERIFY(QDir().rmdir(path));
        addNamedRow(editor); // shown again if it was hidden; now two rows
        doLeave(editor, leave);
        QCOMPARE(m_boxes.size(), size_t(1));
        QCOMPARE(ReadBytes(path), CatalogueBytes({NamedRowLine(kind), NamedRowLine(kind)}));
        QVERIFY(!editor->isVisible());
    }

    void unreadableFile_isNeverWrittenOver_theUserIsToldAtEverySave_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::newRow("materials") << Editor::Materials;
        QTest::newRow("works") << Editor::Works;
    }
    void unreadableFile_isNeverWrittenOver_theUserIsToldAtEverySave()
    {
        QFETCH(Editor, kind);
        newDataFolder();
        const QString path = dataPath(FileName(kind));
        QVERIFY(QDir().mkdir(path)); // there, but no file that can be read
        CatalogueEditor *editor = create(kind);
        QCOMPARE(
            boxTexts(),
            QStringList{
                QStringLiteral("Cannot open file \"%1\". %2.").arg(path, SystemReason(FileFailure::FolderAsFile))});
        QCOMPARE(editor->rowCount(), 0);
        QVERIFY(Child<QWidget>(editor, QStringLiteral("LName"))->y() == 6); // laid out all the same

        const QString kept = QStringLiteral("Каталог не записан: файл \"%1\" не удалось прочитать при запуске "
                                            "программы, поэтому он оставлен без изменений.")
                                 .arg(path);
        addNamedRow(editor);
        editor->close();
        QCOMPARE(boxTexts().mid(1), QStringList{kept});
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(!editor->isVisible()); // nothing to retry: it closes as after a save

        // Even with nothing in the way any more, the run never writes that file.
        QVERIFY(QDir().rmdir(path));
        QVERIFY(Activate(editor));
        QVERIFY(Activate(m_main.get()));
        QCOMPARE(boxTexts().mid(1), (QStringList{kept, kept}));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(editor->rowCount(), 1);
    }

    // An edit box cuts its text at 32767 characters unless told otherwise; a loaded field
    // must come back as it was.
    void longFields_roundTripUncut_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<QString>("line");
        const QString name = QString(40000, QChar(0x0416)); // Ж
        const QString digits = QString(40000, QLatin1Char('7'));
        const QString unit = QString(40000, QLatin1Char('u'));
        QTest::newRow("materials: name, price and unit")
            << Editor::Materials << name + QStringLiteral("\t\t\t\t0\t\t") + digits + QStringLiteral("\t") + unit;
        QTest::newRow("works: name and price") << Editor::Works << name + QStringLiteral("\t") + digits;
    }
    void longFields_roundTripUncut()
    {
        QFETCH(Editor, kind);
        QFETCH(QString, line);
        CatalogueEditor *editor = open(kind, {line});
        editor->show();
        QCOMPARE(Child<QLineEdit>(editor, QStringLiteral("NameEdit0"))->text().size(), 40000);
        editor->close();
        QCOMPARE(ReadBytes(dataPath(FileName(kind))), CatalogueBytes({line}));
        QVERIFY(m_boxes.empty());
    }

    // A long catalogue, shown at its top and closed: the rows far down never had controls,
    // and the file is written exactly as it was read.
    void rowsNeverShown_areSavedAsRead_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<QStringList>("lines");
        QStringList materials;
        QStringList works;
        for (int i = 0; i < 10000; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            materials.append(QStringLiteral("Материал %1\t50,100\t0.0%2\t%3\t%4\t%5\t%6.50\t%7")
                                 .arg(number)
                                 .arg(i % 10)
                                 .arg(i % 2 ? QStringLiteral("500") : QString())
                                 .arg(i % 2 ? 0 : 1)
                                 .arg(i % 2 ? QString() : QStringLiteral("36.5"))
                                 .arg(i)
                                 .arg(i % 3 ? QStringLiteral("м²") : QStringLiteral("м³")));
            if (i < 2000)
                works.append(QStringLiteral("Работа %1\t%2.25").arg(number).arg(i));
        }
        QTest::newRow("10,000 materials") << Editor::Materials << materials;
        QTest::newRow("2,000 works") << Editor::Works << works;
    }
    void rowsNeverShown_areSavedAsRead()
    {
        QFETCH(Editor, kind);
        QFETCH(QStringList, lines);
        CatalogueEditor *editor = open(kind, lines);
        const QByteArray read = ReadBytes(dataPath(FileName(kind)));
        editor->show();
        QVERIFY(Child<QWidget>(editor, QStringLiteral("NameEdit0")));
        QVERIFY(!Child<QWidget>(editor, QStringLiteral("NameEdit%1").arg(lines.size() - 1)));
        QCOMPARE(editor->rowCount(), lines.size());
        editor->close();
        QCOMPARE(ReadBytes(dataPath(FileName(kind))), read);
        QVERIFY(m_boxes.empty());
    }

    // Left to Qt, the focus would move from the vanished button to the next name box with
    // its text selected, and the next key would replace that name. It goes to
    // "Добавить новый" instead.
    void afterADelete_aTypedLetterChangesNoName_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("materials, row 0 of 3, space bar") << Editor::Materials << 0 << true;
        QTest::newRow("works, row 0 of 3, mouse") << Editor::Works << 0 << false;
        QTest::newRow("materials, middle row, mouse") << Editor::Materials << 1 << false;
        QTest::newRow("works, last row, space bar") << Editor::Works << 2 << true;
    }
    void afterADelete_aTypedLetterChangesNoName()
    {
        QFETCH(Editor, kind);
        QFETCH(int, deleted);
        QFETCH(bool, byKeyboard);
        QStringList names{QStringLiteral("Бетон"), QStringLiteral("Кирпич"), QStringLiteral("Пенопласт")};
        QStringList lines;
        for (const QString &name : names)
            lines.append(NameOnlyLine(kind, name));
        CatalogueEditor *editor = open(kind, lines);
        QVERIFY(Activate(editor));
        auto *button = Child<QPushButton>(editor, QStringLiteral("Delete%1").arg(deleted));
        if (byKeyboard) {
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(editor->rowCount(), 2);

        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_X);

        names.removeAt(deleted);
        lines.removeAt(deleted);
        for (int row = 0; row < 2; ++row)
            QCOMPARE(Child<QLineEdit>(editor, QStringLiteral("NameEdit%1").arg(row))->text(), names[row]);
        QCOMPARE(focused, Child<QWidget>(editor, QStringLiteral("Button1")));
        QCOMPARE(editor->rowCount(), 2);
        editor->close();
        QCOMPARE(ReadBytes(dataPath(FileName(kind))), CatalogueBytes(lines));
    }

    void shownAgain_showsTheFileAsItIsOnDisk_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("names"); // shown when the editor comes back
        QTest::addColumn<bool>("readAgain");    // the rows show the records anew, carets at the start
        const QStringList both{QStringLiteral("Бетон"), QStringLiteral("Кирпич")};
        const QStringList own{QStringLiteral("Бетон")};
        QTest::newRow("materials, line added outside") << Editor::Materials << Change::LineAdded << both << true;
        QTest::newRow("works, line added outside") << Editor::Works << Change::LineAdded << both << true;
        QTest::newRow("materials, unchanged") << Editor::Materials << Change::None << own << false;
        QTest::newRow("works, same lines in other bytes")
            << Editor::Works << Change::SameLinesOtherBytes << own << false;
        QTest::newRow("materials, file deleted") << Editor::Materials << Change::Deleted << own << false;
    }
    void shownAgain_showsTheFileAsItIsOnDisk()
    {
        QFETCH(Editor, kind);
        QFETCH(Change, change);
        QFETCH(QStringList, names);
        QFETCH(bool, readAgain);
        CatalogueEditor *editor = open(kind, {NameOnlyLine(kind, QStringLiteral("Бетон"))});
        const QString path = dataPath(FileName(kind));
        QVERIFY(Activate(editor));
        Child<QLineEdit>(editor, QStringLiteral("NameEdit0"))->setCursorPosition(2);
        editor->hide();
        QByteArray changed;
        switch (change) {
        case Change::None:
            break;
        case Change::LineAdded:
            changed = CatalogueBytes({NameOnlyLine(kind, names[0]), NameOnlyLine(kind, names[1])});
            break;
        case Change::Deleted:
            QVERIFY(QFile::remove(path));
            break;
        case Change::SameLinesOtherBytes: // no mark, LF ends
            changed = (NameOnlyLine(kind, names[0]) + QLatin1Char('\n')).toUtf8();
            break;
        }
        if (!changed.isEmpty())
            QVERIFY(WriteBytes(path, changed));

        QVERIFY(Activate(editor));
        QCOMPARE(rowNames(editor), names);
        QCOMPARE(Child<QLineEdit>(editor, QStringLiteral("NameEdit0"))->cursorPosition(), readAgain ? 0 : 2);
        if (!changed.isEmpty())
            QCOMPARE(ReadBytes(path), changed); // showing only reads

        editor->close();
        QStringList lines;
        for (const QString &name : names)
            lines.append(NameOnlyLine(kind, name));
        QCOMPARE(ReadBytes(path), CatalogueBytes(lines));
        QCOMPARE(conflictCopies(), QStringList());
        QVERIFY(m_boxes.empty());
    }

    void changedDuringAnEdit_bothVersionsKept_toldOnce_data() { addLeaveRows(); }
    void changedDuringAnEdit_bothVersionsKept_toldOnce()
    {
        QFETCH(Editor, kind);
        QFETCH(Leave, leave);
        const QString concrete = NameOnlyLine(kind, QStringLiteral("Бетон"));
        CatalogueEditor *editor = open(kind, {concrete});
        const QString path = dataPath(FileName(kind));
        addNamedRow(editor);
        // Another program's save: its own line, in its own bytes.
        const QByteArray other =
            (concrete + QStringLiteral("\n") + NameOnlyLine(kind, QStringLiteral("Кирпич")) + QStringLiteral("\n"))
                .toUtf8();
        QVERIFY(WriteBytes(path, other));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

        doLeave(editor, leave);

        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        QVERIFY(!editor->isVisible());
        QCOMPARE(ReadBytes(path), CatalogueBytes({concrete, NamedRowLine(kind)}));
        const QStringList copies = conflictCopies();
        QCOMPARE(copies.size(), 1);
        const QString copyName = copies.front();
        QVERIFY2(copyName.startsWith(FileName(kind) + QStringLiteral(".conflict-")), qPrintable(copyName));
        const QDateTime stamp =
            QDateTime::fromString(copyName.mid(FileName(kind).size() + 10), QStringLiteral("yyyyMMdd-HHmmss"));
        QVERIFY2(stamp >= before && stamp <= after, qPrintable(copyName));
        const QString copy = dataPath(copyName);
        QCOMPARE(ReadBytes(copy), other);
        QCOMPARE(boxTexts(), QStringList{conflictText(path, copy)});

        // The editor's own file now: shown and left again, nothing more is kept or told.
        QVERIFY(Activate(editor));
        QCOMPARE(rowNames(editor), (QStringList{kNewName, QStringLiteral("Бетон")})); // as left, not re-read
        doLeave(editor, leave);
        QCOMPARE(conflictCopies(), QStringList{copyName});
        QCOMPARE(m_boxes.size(), size_t(1));
        QCOMPARE(ReadBytes(path), CatalogueBytes({concrete, NamedRowLine(kind)}));
    }

    // A save that failed leaves typing the file never got: a changed file does not replace
    // it, and the save that finally writes it keeps that file beside it.
    void unsavedRows_surviveAChangedFile_theNextSaveKeepsBoth()
    {
        CatalogueEditor *editor = open(Editor::Works, {QStringLiteral("Бетон\t5")});
        const QString path = dataPath(QStringLiteral("works.txt"));
        addNamedRow(editor);
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        editor->hide(); // the save fails, the rows stay
        QVERIFY(QDir().rmdir(path));
        const QByteArray other = CatalogueBytes({QStringLiteral("Кирпич\t7")});
        QVERIFY(WriteBytes(path, other));

        QVERIFY(Activate(editor));
        QCOMPARE(rowNames(editor), (QStringList{kNewName, QStringLiteral("Бетон")}));
        editor->close();

        QCOMPARE(ReadBytes(path), CatalogueBytes({QStringLiteral("Бетон\t5"), NamedRowLine(Editor::Works)}));
        const QStringList copies = conflictCopies();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(ReadBytes(dataPath(copies.front())), other);
        QCOMPARE(
            boxTexts(),
            (QStringList{
                QStringLiteral("Cannot create file \"%1\". %2.").arg(path, SystemReason(FileFailure::FolderInTheWay)),
                conflictText(path, dataPath(copies.front()))}));
    }

    // A catalogue that turns unreadable while the editor is hidden is treated as at start-up.
    void unreadableWhenShownAgain_toldOnce_rowsKept_neverWrittenOver()
    {
        CatalogueEditor *editor = open(Editor::Works, {QStringLiteral("Бетон\t5")});
        const QString path = dataPath(QStringLiteral("works.txt"));
        QVERIFY(Activate(editor));
        QVERIFY(Activate(m_main.get())); // left: saved and hidden
        // A file no one can read, root included: reading the process's own memory from its
        // first byte fails.
        if (!kSymbolicLinks)
            QSKIP("made as a link to Linux's /proc/self/mem");
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));

        QVERIFY(Activate(editor));
        QVERIFY(Activate(m_main.get()));
        QVERIFY(Activate(editor));
        editor->close();

        QCOMPARE(rowNames(editor), QStringList{QStringLiteral("Бетон")});
        QCOMPARE(boxTexts(),
                 (QStringList{QStringLiteral("Cannot open file \"%1\". Input/output error.").arg(path),
                              QStringLiteral("Каталог не записан: файл \"%1\" не удалось прочитать при открытии "
                                             "редактора, поэтому он оставлен без изменений.")
                                  .arg(path),
                              QStringLiteral("Каталог не записан: файл \"%1\" не удалось прочитать при открытии "
                                             "редактора, поэтому он оставлен без изменений.")
                                  .arg(path)}));
        QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/proc/self/mem"));
        QCOMPARE(conflictCopies(), QStringList());
    }

    void destroyingTheWindows_writesNothing()
    {
        CatalogueEditor *materials = open(Editor::Materials);
        CatalogueEditor *works = create(Editor::Works);
        addNamedRow(works);
        addNamedRowAlongside(materials);
        QCOMPARE(QGuiApplication::focusWindow(), works->windowHandle());
        m_main.reset();
        QCoreApplication::processEvents();
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("materials.txt"))));
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("works.txt"))));
        QVERIFY(m_boxes.empty());
    }

    // Last: the application's event loop has ended afterwards.
    void programEnd_closesTheEditorsWithoutWriting()
    {
        CatalogueEditor *works = open(Editor::Works);
        CatalogueEditor *materials = create(Editor::Materials);
        // A save here would fail and keep its window open, which would stop the end.
        QVERIFY(QDir().mkdir(dataPath(QStringLiteral("materials.txt"))));
        addNamedRow(works);
        addNamedRowAlongside(materials);
        QCOMPARE(QGuiApplication::focusWindow(), works->windowHandle());
        QVERIFY(materials->isVisible());

        // Closing the start window ends the program (the watchdog only keeps a failure from hanging).
        QTimer::singleShot(0, m_main.get(), [this] { m_main->close(); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        watchdog.start(10000);
        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(!works->isVisible());
        QVERIFY(!materials->isVisible());
        m_main.reset();
        QVERIFY(!QFileInfo::exists(dataPath(QStringLiteral("works.txt"))));
        QVERIFY(QFileInfo(dataPath(QStringLiteral("materials.txt"))).isDir());
        QVERIFY(m_boxes.empty());
    }
};

QTEST_MAIN(EditorSavingTest)
#include "tst_editorsaving.moc"
