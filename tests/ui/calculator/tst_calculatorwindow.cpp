/*
 * Drives a real CalculatorWindow through its child controls, found by object name, and checks what
 * ends up in the wall, the files, the rendered pictures and the error boxes. A test calls open()
 * first, which builds a new data folder, writes the catalogues and shows the window; cleanup()
 * tears it all down again. File dialogs are replaced by a hook that hands out one queued path, so
 * answer() has to come before the click that opens the dialog. Errors gather in m_boxes instead of
 * blocking, and tests compare them with boxTexts() or clear them between steps. Hiding and showing
 * the window is how tests get back to an empty wall, because the window resets when it is shown
 * again.
 */
#include "core/report/Preview.h"
#include "core/report/ReportSheet.h"
#include "support/WheelSupport.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/catalogues/EditorTestSupport.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/Chooser.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/PictureBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include "support/SystemFacts.h"

using namespace wallcalc;

namespace
{

// Tab-separated records: the name comes first, then the comma-separated thicknesses. "Кирпич,
// М100" has a comma inside its name on purpose: the wall line "Кирпич, М100, 250 мм" can only be
// taken apart correctly at its last comma.
const QStringList kMaterials = {
    QStringLiteral("Газобетон D500\t200,300,400\t0.12\t500\t0\t\t1200\tм³"),
    QStringLiteral("Кирпич, М100\t120,250,380\t0.56\t1800\t0\t\t4200\tм³"),
    QStringLiteral("Штукатурка\t20\t0.87\t1700\t0\t\t85.5\tм²"),
};
// Work records start with the name too, and in a wall line that name follows the prefix "Работа:
// ".
const QStringList kWorks = {QStringLiteral("Кладка\t150"), QStringLiteral("Штукатурные работы\t95.5")};

QStringList Entries(const Chooser *chooser)
{
    return chooser->entries();
}

} // namespace

// Combines QtTest slots with EditorFixture, which supplies the data folder and the recorded boxes.
// One object serves every test, so whatever a test leaves in these fields would be seen by the
// next one unless cleanup() clears it.
class CalculatorWindowTest : public QObject, public EditorFixture
{
    Q_OBJECT

private:
    // Declared before m_window so that it is destroyed after it. The window and both viewers are
    // constructed with this widget as their argument, and it has to outlive the separately held
    // window.
    std::unique_ptr<QWidget> m_owner;
    std::unique_ptr<CalculatorWindow> m_window;
    // Plain pointers: nothing in this class deletes the viewers, they are left to m_owner. They
    // dangle once cleanup() has reset the owner, until open() assigns new ones.
    SheetViewer *m_currentViewer = nullptr;
    SheetViewer *m_comparisonViewer = nullptr;
    // Path for the next file dialog, used once. Empty means the dialog is cancelled.
    std::optional<QString> m_nextFile;
    // Names of the dialogs in the order they were asked for, cancelled ones included.
    QStringList m_dialogsAsked;

    // A calculator over a fresh data folder holding the two catalogues, shown.
    CalculatorWindow &open(const QStringList &materials = kMaterials, const QStringList &works = kWorks)
    {
        // The folder and its catalogues have to exist before the window is constructed and shown,
        // because the window reads them by itself.
        newDataFolder();
        // An empty list leaves the file out altogether, which is a different case from a catalogue
        // file without records.
        if (!materials.isEmpty())
            WriteBytes(dataPath(QStringLiteral("materials.txt")), CatalogueBytes(materials));
        if (!works.isEmpty())
            WriteBytes(dataPath(QStringLiteral("works.txt")), CatalogueBytes(works));
        // Both smart pointers are null here because cleanup() ran after the previous test. Calling
        // open() twice in one test would replace the owner while the old window is still held.
        m_owner = std::make_unique<QWidget>();
        m_window = std::make_unique<CalculatorWindow>(m_owner.get(), dataFolder());
        m_currentViewer = new SheetViewer(m_owner.get());
        m_comparisonViewer = new SheetViewer(m_owner.get());
        m_window->setViewers(m_currentViewer, m_comparisonViewer);
        m_window->show();
        // Drops whatever was reported while the window was built and shown, so that a test counts
        // its boxes from zero.
        m_boxes.clear();
        return *m_window;
    }

    template <typename Control = QWidget> Control *findControl(const char *name) const
    {
        // Searches all descendants, whatever panel they sit in. The result is null when the name
        // is unknown or the control is not of type Control, so asking with the wrong type looks
        // the same as a missing control.
        return m_window->findChild<Control *>(QString::fromLatin1(name));
    }
    Chooser *comboBox(int n) const
    {
        // Any number other than 1 or 2 gives ComboBox3: 1 is the material, 2 the thickness, 3 the
        // work.
        return findControl<Chooser>(n == 1 ? "ComboBox1" : n == 2 ? "ComboBox2" : "ComboBox3");
    }
    QStringList wallLines() const { return m_window->wallLines(); }
    // The click is delivered before this returns, so the wall, files and boxes can be checked on
    // the next line.
    void click(const char *button) { QTest::mouseClick(findControl<QPushButton>(button), Qt::LeftButton); }
    // Answers the next file dialog with `path` (nullopt: cancel).
    void answer(std::optional<QString> path) { m_nextFile = std::move(path); }
    // Lines put into the wall as a loaded file would, without a redraw.
    void addLines(const QStringList &lines)
    {
        // Works on a copy of the whole wall so that the title goes back unchanged with the longer
        // list. As nothing is redrawn, a faulty line added here is reported only by the next
        // redraw.
        Wall wall = m_window->wall();
        wall.lines += lines;
        m_window->setWall(wall);
    }

private slots:
    void initTestCase()
    {
        setUpFixture();
        // Installed once for the whole run. The lambda holds this pointer, which stays valid
        // because all tests run on the same object.
        FileDialog::setAnswererForTesting([this](const FileDialog &dialog) {
            m_dialogsAsked.append(dialog.name());
            // Taking the path also empties the slot, so a second dialog without a new answer() is
            // cancelled instead of reading the same file again.
            return std::exchange(m_nextFile, std::nullopt);
        });
    }

    void cleanup()
    {
        // The window goes before its owner. In the other order an owner that deletes its children
        // could destroy a window which m_window would then delete a second time.
        m_window.reset();
        m_owner.reset();
        m_dialogsAsked.clear();
        m_nextFile.reset();
    }

    void layout_asDesigned()
    {
        CalculatorWindow &window = open();
        QCOMPARE(window.windowTitle(), QStringLiteral("Расчет стоимости стены"));
        QCOMPARE(window.size(), QSize(792, 566));
        // The minimum equals the starting size, so the window can grow from the designed layout
        // but never shrink below it.
        QCOMPARE(window.minimumSize(), QSize(792, 566));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(findControl("dg")->size(), QSize(746, 357));
        QCOMPARE(findControl("Panel5")->geometry(), QRect(0, 0, 746, 147));
        QCOMPARE(findControl("Panel2")->geometry(), QRect(0, 0, 792, 36));
        QCOMPARE(findControl("ScrollBox1")->geometry(), QRect(20, 36, 752, 510));
        QVERIFY(findControl("blnk")->isHidden());
        // The hidden box is only a store for the banner image; the preview test passes this same
        // picture to the renderer. Its width of 2100 is also the width of a full sheet.
        QCOMPARE(findControl<PictureBox>("blnk")->picture().size(), QSize(2100, 400));
        struct Place {
            const char *name;
            QRect place;
            QString caption;
        };
        // Rectangles are relative to each control's own parent, not to the window, so moving a
        // control to another panel changes its numbers. Captions are given for buttons and the
        // check box only.
        const Place places[] = {
            {"Edit1", {26, 10, 179, 21}, {}},
            {"Button5", {220, 9, 75, 25}, QStringLiteral("Сохранить")},
            {"Button6", {301, 9, 75, 25}, QStringLiteral("Загрузить")},
            {"Button7", {382, 9, 95, 25}, QStringLiteral("Печать")},
            {"Button9", {483, 9, 95, 25}, QStringLiteral("Сохранить .jpg")},
            {"Button8", {680, 9, 86, 25}, QStringLiteral("Сравнить")},
            {"ListBox1", {224, 46, 513, 61}, {}},
            {"Button1", {6, 82, 99, 25}, QStringLiteral("Добавить")},
            {"Button2", {111, 82, 99, 25}, QStringLiteral("Удалить")},
            {"Button3", {600, 13, 67, 26}, QStringLiteral("Добавить")},
            {"Button4", {673, 13, 67, 26}, QStringLiteral("Удалить")},
            {"Button10", {342, 113, 99, 25}, QStringLiteral("Увеличить")},
            {"Button11", {447, 113, 99, 25}, QStringLiteral("Увеличить 2")},
            {"ComboBox1", {32, 60, 286, 21}, {}},
            {"ComboBox2", {32, 99, 173, 21}, {}},
            {"ComboBox3", {324, 59, 290, 21}, {}},
            {"CheckBox1", {138, 156, 167, 17}, QStringLiteral("Считать теплопроводность")},
        };
        for (const Place &p : places) {
            QWidget *control = findControl(p.name);
            QVERIFY2(control, p.name);
            QCOMPARE(control->geometry(), p.place);
            // QAbstractButton covers push buttons and the check box alike, so the caption of
            // CheckBox1 is compared too. Line edits, lists and choosers skip this step.
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                QCOMPARE(button->text(), p.caption);
        }
        QCOMPARE(findControl("ComboBox1")->parentWidget(), &window);
        QCOMPARE(findControl("CheckBox1")->parentWidget(), &window);
        QCOMPARE(findControl<QLabel>("Label1")->text(), QStringLiteral("Материалы:"));
        QCOMPARE(findControl<QLabel>("Label2")->text(), QStringLiteral("Толщина, мм:"));
        QCOMPARE(findControl<QLabel>("Label3")->text(), QStringLiteral("Работы:"));
        QCOMPARE(findControl("Label1")->pos(), QPoint(6, 2));
        QCOMPARE(findControl("Label3")->pos(), QPoint(304, 0));
        QCOMPARE(findControl<QScrollArea>("ScrollBox1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

        // The preview image follows the window's size.
        window.resize(1000, 700);
        // The image takes up the whole growth: the window gained 1000 - 792 = 208 and 700 - 566 =
        // 134, so 746 + 208 = 954 and 357 + 134 = 491.
        QCOMPARE(findControl("dg")->size(), QSize(954, 491));
        QCOMPARE(findControl<PictureBox>("dg")->picture().size(), QSize(954, 491));
    }

    void comparisonName_growsToTheLeftOf669()
    {
        open();
        const QString folder = m_folder;
        // The file holds a UTF-8 byte order mark and nothing else, which loads as a wall without
        // lines. Only its name matters here.
        WriteBytes(folder + QStringLiteral("/Очень длинное название стены.txt"), QByteArray("\xEF\xBB\xBF"));
        answer(folder + QStringLiteral("/Очень длинное название стены.txt"));
        click("Button8");
        auto *label = findControl<QLabel>("Label4");
        QCOMPARE(label->text(), QStringLiteral("Очень длинное название стены"));
        // QRect::right() is left + width - 1, hence the + 1. The right edge stays at 669, short of
        // Button8 at 680, so a longer name has to extend to the left.
        QCOMPARE(label->geometry().right() + 1, 669);
        QCOMPARE(label->y(), 15);
        QVERIFY(label->width() > 100);
    }

    void comparisonName_longOrMarkup_liesUnderTheTopBarsControlsAsPlainText()
    {
        if (!kReservedCharactersInNames)
            QSKIP("\"<\", \">\" and \":\" cannot stand in a file name here");
        open();
        // Holds a tag, an ampersand and a colon, and is repeated to be wide enough to reach under
        // every control on the left of the bar.
        const QString name =
            QStringLiteral("<i>Дом & сад: ") + QStringLiteral("кирпич, минвата и штукатурка; ").repeated(4);
        WriteBytes(m_folder + QLatin1Char('/') + name + QStringLiteral(".txt"), QByteArray("\xEF\xBB\xBF"));
        answer(m_folder + QLatin1Char('/') + name + QStringLiteral(".txt"));
        click("Button8");
        auto *label = findControl<QLabel>("Label4");
        QCOMPARE(label->text(), name);
        // Measured as the characters it holds, within a pixel: no italics, no "<i>" taken away.
        QVERIFY2(std::abs(label->width() - label->fontMetrics().horizontalAdvance(name)) <= 1,
                 qPrintable(QString::number(label->width())));
        QCOMPARE(label->geometry().right() + 1, 669);
        auto *bar = findControl("Panel2");
        // The label overlaps each of these controls, yet childAt() at the control's centre finds
        // the control. As childAt() returns the topmost child, this proves the label is stacked
        // below them and cannot swallow their clicks.
        for (const char *control : {"Edit1", "Button5", "Button6", "Button7", "Button9"}) {
            const QRect place = findControl(control)->geometry();
            QVERIFY2(label->geometry().intersects(place), control);
            QCOMPARE(bar->childAt(place.center()), findControl(control));
        }
        // Edit1 ends at 26 + 179 = 205 and Button5 starts at 220, so x = 212 falls into the gap,
        // where only the label can be hit.
        QCOMPARE(bar->childAt(QPoint(212, 20)), label); // between Edit1 and Button5
    }

    // The reproducer: a name with a line break pasted from the clipboard, a wall saved and
    // loaded again.
    void oneLineBoxes_takeOnlyThePastedTextsFirstLine()
    {
        CalculatorWindow &window = open();
        struct Paste {
            QLineEdit *box;
            const char *clipboard;
            QString kept;
        };
        // Each box gets a different kind of break: LF, CR LF, the Unicode paragraph separator and
        // the line separator. Covering only "\n" would leave the others free to enter a wall line
        // and split it when the file is read back.
        const Paste pastes[] = {
            {comboBox(1)->lineEdit(), "Кирпич, М100\nвторая строка", QStringLiteral("Кирпич, М100")},
            {comboBox(2)->lineEdit(), "250\r\n380", QStringLiteral("250")},
            {comboBox(3)->lineEdit(), "Кладка\u2029Штукатурные работы", QStringLiteral("Кладка")},
            {findControl<QLineEdit>("Edit1"), "Дом\u2028сад", QStringLiteral("Дом")},
        };
        for (const Paste &paste : pastes) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(paste.clipboard));
            paste.box->paste();
            QCOMPARE(paste.box->text(), paste.kept);
        }
        // Adds the material with its thickness, then the work, then saves under the name in Edit1,
        // so each pasted text ends up in the file or in its name.
        click("Button1");
        click("Button3");
        click("Button5");
        QVERIFY(m_boxes.empty());
        QCOMPARE(ReadBytes(dataPath(QStringLiteral("Дом.txt"))),
                 QByteArray("\xEF\xBB\xBF"
                            "Кирпич, М100, 250 мм\r\nРабота: Кладка\r\n"));
        // Showing the window again empties the wall, so the lines checked below can only have come
        // from the file.
        window.hide();
        window.show();
        answer(dataPath(QStringLiteral("Дом.txt")));
        click("Button6");
        QCOMPARE(wallLines(), Texts({"Кирпич, М100, 250 мм", "Работа: Кладка"}));
        QVERIFY(m_boxes.empty());
    }

    void fileDialogs_startInTheDataFolderThenWhereTheUserWas()
    {
        CalculatorWindow &window = open();
        for (FileDialog *dialog : {&window.loadDialog(), &window.compareDialog(), &window.jpegDialog()}) {
            QFileDialog shown;
            // Applies the settings to a QFileDialog that is never opened, which lets the test read
            // the folder, filter and flags without a modal dialog.
            dialog->configure(shown);
            QCOMPARE(shown.directory().absolutePath(), m_folder);
            QVERIFY(shown.filter() & QDir::Hidden); // ".txt", the wall saved without a name
            QVERIFY(shown.windowFlags() & Qt::WindowStaysOnTopHint);
        }
        const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        WriteBytes(elsewhere + QStringLiteral("/Стена.txt"), QByteArray("\xEF\xBB\xBF"));
        answer(elsewhere + QStringLiteral("/Стена.txt"));
        click("Button6");
        QFileDialog again;
        // After an accepted path the dialog starts in that file's folder with the file already
        // selected.
        window.loadDialog().configure(again);
        QCOMPARE(again.directory().absolutePath(), elsewhere);
        QCOMPARE(again.selectedFiles(), QStringList{elsewhere + QStringLiteral("/Стена.txt")});
        // Each dialog keeps its own folder.
        QFileDialog other;
        window.compareDialog().configure(other);
        QCOMPARE(other.directory().absolutePath(), m_folder);
    }

    void failingRedraw_whileItsBoxIsOpen_opensNoSecondBox()
    {
        CalculatorWindow &window = open();
        // A line without a comma cannot be split into name and thickness. It fails with "Range
        // check error.", unlike a well-formed line with an unknown material, which fails in the
        // look-up.
        addLines({QStringLiteral("Без запятой")});
        // The recorder stands for the modal box: the window is resized while it is open.
        int resizes = 0;
        SetBoxRecorder([&](const ShownBox &box) {
            m_boxes.push_back(box);
            // The limit of three stops the nesting if a box were opened for each inner redraw; the
            // test would then fail on the count instead of recursing without end. The sizes run
            // 810, 820, 830, so each call really changes the size.
            if (resizes < 3)
                window.resize(800 + 10 * ++resizes, 600);
        });
        // A failing QCOMPARE returns at once, so the fixture is set up again by a guard. The
        // recorder above refers to a local variable and must not stay in place after this function
        // ends.
        const auto restore = qScopeGuard([this] { setUpFixture(); });
        window.resize(900, 600);
        // One box means the recorder ran once. Its own resize to 810 caused another redraw of the
        // failing wall, but no second box while the first was still open.
        QCOMPARE(resizes, 1);
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Range check error.")});
        // Once it is closed, the next failing redraw reports again.
        window.resize(950, 600);
        QCOMPARE(resizes, 2);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping; the comma inside the list would otherwise split the macro argument.
        QCOMPARE(boxTexts(), (QStringList{QStringLiteral("Range check error."), QStringLiteral("Range check error.")}));
    }

    void showReset_clearsTheWallAndReloadsTheCatalogues()
    {
        CalculatorWindow &window = open();
        QCOMPARE(Entries(comboBox(1)), Texts({"Газобетон D500", "Кирпич, М100", "Штукатурка"}));
        QCOMPARE(Entries(comboBox(3)), Texts({"Кладка", "Штукатурные работы"}));
        comboBox(1)->setEditText(QStringLiteral("Кирпич, М100"));
        // Setting the text from code does not count as a pick, so the thicknesses have to be
        // filled by calling the handler directly.
        window.materialChosen();
        comboBox(2)->setEditText(QStringLiteral("250"));
        comboBox(3)->setEditText(QStringLiteral("Кладка"));
        addLines({QStringLiteral("Кирпич, М100, 250 мм")});
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("Дом"));
        findControl<QCheckBox>("CheckBox1")->setChecked(true);
        // The file does not exist, yet the compare still counts as loaded afterwards. That gives
        // the reset a flag to clear; the box it raises is dropped below.
        answer(m_folder + QStringLiteral("/нет такой.txt"));
        click("Button8");
        QVERIFY(window.comparisonLoaded());
        m_boxes.clear();

        // Showing a visible window changes nothing.
        window.show();
        QCOMPARE(wallLines(), Texts({"Кирпич, М100, 250 мм"}));
        QVERIFY(window.comparisonLoaded());

        window.hide();
        // Between hiding and showing, one catalogue changes and the other disappears, so a single
        // reset covers both the reread and the keep case.
        WriteBytes(dataPath(QStringLiteral("works.txt")), CatalogueBytes({QStringLiteral("Монтаж\t10")}));
        QFile::remove(dataPath(QStringLiteral("materials.txt")));
        window.show();
        QVERIFY(wallLines().isEmpty());
        for (int n : {1, 2, 3})
            QCOMPARE(comboBox(n)->currentText(), QString());
        QVERIFY(!window.comparisonLoaded());
        QVERIFY(window.comparisonLines().isEmpty());
        QCOMPARE(findControl<QLabel>("Label4")->text(), QString());
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), QString());
        QVERIFY(!findControl<QCheckBox>("CheckBox1")->isChecked());
        // The thickness chooser keeps the last material's options; a missing catalogue keeps
        // what was read last; a present one is read again.
        QCOMPARE(Entries(comboBox(2)), Texts({"120", "250", "380"}));
        QCOMPARE(Entries(comboBox(1)), Texts({"Газобетон D500", "Кирпич, М100", "Штукатурка"}));
        QCOMPARE(window.catalogues().materials, MaterialsFromLines(kMaterials));
        QCOMPARE(Entries(comboBox(3)), Texts({"Монтаж"}));
        QCOMPARE(window.catalogues().works, WorksFromLines({QStringLiteral("Монтаж\t10")}));
        QVERIFY(m_boxes.empty());
    }

    void showReset_reportsAnUnreadableCatalogue()
    {
        CalculatorWindow &window = open();
        window.hide();
        QFile::remove(dataPath(QStringLiteral("works.txt")));
        // A folder with the catalogue's name makes the read fail. A file that is merely missing
        // would be passed over in silence, as the reset test above shows for materials.txt.
        QDir().mkdir(dataPath(QStringLiteral("works.txt")));
        window.show();
        QCOMPARE(boxTexts(),
                 QStringList{QStringLiteral("Cannot open file \"%1\". %2.")
                                 .arg(dataPath(QStringLiteral("works.txt")), SystemReason(FileFailure::FolderAsFile))});
        // The failed read leaves the earlier entries in place, so the chooser remains usable.
        QCOMPARE(Entries(comboBox(3)), Texts({"Кладка", "Штукатурные работы"}));
    }

    void showReset_recreatesADeletedDataFolder()
    {
        CalculatorWindow &window = open();
        window.hide();
        // Takes both catalogues away with the folder. The window creates the folder again but not
        // the files, so the three entries checked below come from what it had read before.
        QDir(m_folder).removeRecursively();
        window.show();
        QVERIFY(QFileInfo(m_folder).isDir());
        QVERIFY(m_boxes.empty());
        QCOMPARE(Entries(comboBox(1)).size(), 3);
    }

    void typing_completesAndFillsTheThicknesses()
    {
        open();
        Chooser *combo = comboBox(1);
        combo->setFocus();
        // Matching ignores case and the entry's own spelling replaces what was typed: "ки" becomes
        // "Кирпич, М100". The completed part is selected, so the next key replaces it.
        TypeText(combo, QStringLiteral("ки"));
        QCOMPARE(combo->currentText(), QStringLiteral("Кирпич, М100"));
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("рпич, М100"));
        QCOMPARE(Entries(comboBox(2)), Texts({"120", "250", "380"}));
        QVERIFY(m_boxes.empty());

        // A character that begins no name goes in and reports the look-up once.
        TypeText(combo, QStringLiteral("ж"));
        QCOMPARE(combo->currentText(), QStringLiteral("Киж"));
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("List index out of bounds (-1)")});
        // A failed look-up also empties the thicknesses, so those of the previous material cannot
        // be combined with an unknown name.
        QVERIFY(Entries(comboBox(2)).isEmpty());
        // Backspace is an edit too: reported once more.
        QTest::keyClick(combo, Qt::Key_Backspace);
        QCOMPARE(combo->currentText(), QStringLiteral("Ки"));
        QCOMPARE(m_boxes.size(), size_t(2));

        // Completing to another entry is a pick; the program's own setting is not.
        m_boxes.clear();
        combo->setEditText(QString());
        TypeText(combo, QStringLiteral("Ш"));
        QCOMPARE(combo->currentText(), QStringLiteral("Штукатурка"));
        QCOMPARE(Entries(comboBox(2)), Texts({"20"}));
        QVERIFY(m_boxes.empty());

        // A character from an input method completes the same way.
        combo->setEditText(QString());
        // Committed text arrives without a key press, so completion tied to key events alone would
        // miss it.
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("г"));
        QApplication::sendEvent(combo, &committed);
        QCOMPARE(combo->currentText(), QStringLiteral("Газобетон D500"));
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("азобетон D500"));
        QCOMPARE(Entries(comboBox(2)), Texts({"200", "300", "400"}));
        QVERIFY(m_boxes.empty());
    }

    void showAgain_changedMaterials_offeredInFileOrderAndLookedUpAnew()
    {
        CalculatorWindow &window = open();
        Chooser *combo = comboBox(1);
        combo->setFocus();
        TypeText(combo, QStringLiteral("ш"));
        QCOMPARE(combo->currentText(), QStringLiteral("Штукатурка"));
        QCOMPARE(Entries(comboBox(2)), Texts({"20"}));

        window.hide();
        // Two records differ only in case and have different thicknesses, 10,15 and 30, so the
        // list filled later tells which record was found. "Шлакоблок" stands first to show that
        // the order is the file's and not alphabetical.
        WriteBytes(dataPath(QStringLiteral("materials.txt")),
                   CatalogueBytes({QStringLiteral("Шлакоблок\t190\t0.6\t1400\t0\t\t900\tм³"),
                                   QStringLiteral("штукатурка\t10,15\t0.3\t800\t0\t\t70\tм²"),
                                   QStringLiteral("ШТУКАТУРКА\t30\t0.3\t800\t0\t\t70\tм²"),
                                   QStringLiteral("Газобетон D500\t200,300,400\t0.12\t500\t0\t\t1200\tм³")}));
        window.show();
        QCOMPARE(Entries(comboBox(1)), Texts({"Шлакоблок", "штукатурка", "ШТУКАТУРКА", "Газобетон D500"}));

        combo->setFocus();
        // Two letters are needed to pass "Шлакоблок", which is the first match for "Ш" alone.
        // Among the two spellings the earlier record wins.
        TypeText(combo, QStringLiteral("шт"));
        QCOMPARE(combo->currentText(), QStringLiteral("штукатурка"));
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("укатурка"));
        QCOMPARE(Entries(comboBox(2)), Texts({"10", "15"}));
        // The later spelling picked from the list names the first record, as in a wall line.
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        QCOMPARE(combo->currentText(), QStringLiteral("ШТУКАТУРКА"));
        QCOMPARE(Entries(comboBox(2)), Texts({"10", "15"}));
        combo->setEditText(QString());
        TypeText(combo, QStringLiteral("Ш"));
        QCOMPARE(combo->currentText(), QStringLiteral("Шлакоблок"));
        QCOMPARE(Entries(comboBox(2)), Texts({"190"}));
        QVERIFY(m_boxes.empty());
    }

    void wheel_turnsOnlyAFocusedChooser()
    {
        open();
        // Keyboard focus takes effect only in an active window. Without this step the focused half
        // of the test could not be told from the unfocused one.
        QVERIFY(Activate(m_window.get()));
        findControl<QLineEdit>("Edit1")->setFocus();
        // With the focus in Edit1, turning the wheel over a chooser must leave it empty, so
        // scrolling past cannot change a choice unnoticed.
        for (int n : {1, 3}) {
            TurnWheelOver(comboBox(n), -1);
            QCOMPARE(comboBox(n)->currentText(), QString());
        }
        QVERIFY(Entries(comboBox(2)).isEmpty());
        QVERIFY(m_boxes.empty());
        comboBox(1)->setFocus();
        TurnWheelOver(comboBox(1), -1);
        QVERIFY(!comboBox(1)->currentText().isEmpty());
        // Once focused, a turn of the wheel counts as a pick: it selects a material and also fills
        // its thicknesses.
        QVERIFY(!Entries(comboBox(2)).isEmpty());
    }

    void pickFromTheList_fillsTheThicknesses()
    {
        open();
        Chooser *combo = comboBox(1);
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(Entries(comboBox(2)), Texts({"200", "300", "400"}));
        // Filling the options chooses none of them; the thickness stays empty until the user sets
        // it.
        QCOMPARE(comboBox(2)->currentText(), QString());
    }

    void addMaterial_writesTheLine()
    {
        open();
        comboBox(1)->setEditText(QStringLiteral("Газобетон D500"));
        click("Button1");
        // An empty thickness is written as 0, and that line still redraws without an error. The
        // chooser itself stays empty.
        QCOMPARE(wallLines(), Texts({"Газобетон D500, 0 мм"}));
        QCOMPARE(comboBox(2)->currentText(), QString());
        comboBox(2)->setEditText(QStringLiteral("300"));
        click("Button1");
        QCOMPARE(wallLines(), Texts({"Газобетон D500, 0 мм", "Газобетон D500, 300 мм"}));
        QCOMPARE(comboBox(1)->currentText(), QStringLiteral("Газобетон D500"));
        QVERIFY(m_boxes.empty());

        // An empty material chooser: the line goes in, the redraw reports, the thickness stays.
        comboBox(1)->setEditText(QString());
        comboBox(2)->setEditText(QStringLiteral("5"));
        click("Button1");
        // The line is stored before the redraw looks the material up, so a failed look-up does not
        // take it out again. Its name part is empty, which matches no record and gives the index
        // -1.
        QCOMPARE(wallLines().last(), QStringLiteral(", 5 мм"));
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("List index out of bounds (-1)")});
        QCOMPARE(comboBox(2)->currentText(), QStringLiteral("5"));
    }

    void addWorkAndDelete()
    {
        open();
        comboBox(3)->setEditText(QStringLiteral("Кладка"));
        click("Button3");
        QCOMPARE(wallLines(), Texts({"Работа: Кладка"}));
        QCOMPARE(comboBox(3)->currentText(), QStringLiteral("Кладка"));
        addLines({QStringLiteral("Штукатурка, 20 мм")});
        auto *list = findControl<QListWidget>("ListBox1");

        // Nothing selected: nothing goes, nothing is reported.
        list->clearSelection();
        click("Button2");
        QCOMPARE(wallLines().size(), 2);
        list->setCurrentRow(0);
        // Both delete buttons remove the selected row whatever its kind: Button4 takes the work
        // line here, and Button2 the material line below.
        click("Button4");
        QCOMPARE(wallLines(), Texts({"Штукатурка, 20 мм"}));
        // The selection is gone after a delete, so a second click removes nothing until another
        // row is selected.
        QVERIFY(list->selectedItems().isEmpty());
        list->setCurrentRow(0);
        click("Button2");
        QVERIFY(wallLines().isEmpty());

        // An empty work chooser adds the prefix alone, which is no work.
        comboBox(3)->setEditText(QString());
        click("Button3");
        QCOMPARE(wallLines(), Texts({"Работа: "}));
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("List index out of bounds (-1)")});
        QVERIFY(!m_dialogsAsked.contains(QStringLiteral("OpenDialog1")));
    }

    void failingLine_keepsThePictureAndReportsAtEveryRedraw()
    {
        CalculatorWindow &window = open();
        auto *dg = findControl<PictureBox>("dg");
        const QImage before = dg->picture();
        QVERIFY(!before.isNull());
        addLines({QStringLiteral("Без запятой")});
        click("Button2"); // a redraw with nothing selected
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Range check error.")});
        // The picture is replaced only after a successful render, so the last good one stays
        // visible, even when the window then changes its size.
        QCOMPARE(dg->picture(), before);
        window.resize(900, 600);
        QCOMPARE(m_boxes.size(), size_t(2));
        QCOMPARE(dg->picture(), before);
        // Deleting the faulty line lets the redraw succeed without a box. The picture catches up
        // with the size set earlier: 746 + 108 = 854 and 357 + 34 = 391.
        findControl<QListWidget>("ListBox1")->setCurrentRow(0);
        click("Button2");
        QCOMPARE(m_boxes.size(), size_t(2));
        QCOMPARE(dg->picture().size(), QSize(854, 391));
    }

    void preview_showsBothWallsAtTheFirstSize()
    {
        CalculatorWindow &window = open();
        auto *dg = findControl<PictureBox>("dg");
        const QImage empty = dg->picture();
        QCOMPARE(empty.size(), QSize(746, 357));
        const QRgb yellow = qRgb(254, 221, 0);
        const QRgb black = qRgb(0, 0, 0);
        // Border, the frames' outlines, a white sheet in the left frame, an empty right frame.
        for (const QPoint p : {QPoint(0, 0), QPoint(745, 356), QPoint(400, 0), QPoint(0, 200), QPoint(99, 100),
                               QPoint(322, 100), QPoint(422, 100), QPoint(645, 100), QPoint(500, 20)})
            QCOMPARE(empty.pixel(p), black);
        for (const QPoint p : {QPoint(50, 100), QPoint(370, 100), QPoint(500, 200), QPoint(700, 340)})
            QCOMPARE(empty.pixel(p), yellow);
        QCOMPARE(empty.pixel(200, 300), qRgb(255, 255, 255));

        WriteBytes(dataPath(QStringLiteral("Другая.txt")), CatalogueBytes({QStringLiteral("Штукатурка, 20 мм")}));
        addLines({QStringLiteral("Газобетон D500, 300 мм")});
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("Мой дом"));
        // Uses click() as a user would, and expects the switch to be on afterwards because a new
        // window starts with it off.
        findControl<QCheckBox>("CheckBox1")->click();
        answer(dataPath(QStringLiteral("Другая.txt")));
        click("Button8");
        const QImage both = dg->picture();
        // The right frame turns from empty to a grey sheet once a comparison is loaded, while the
        // left one stays white. The two shades tell the walls apart.
        QCOMPARE(both.pixel(520, 300), qRgb(0xDD, 0xDD, 0xDD));
        QCOMPARE(both.pixel(200, 300), qRgb(255, 255, 255));

        // Exactly the picture of the window's state: current on white under its name,
        // the comparison on grey under its own, the switch for both.
        PreviewInput expected;
        expected.current = Wall{QStringLiteral("Мой дом"), Texts({"Газобетон D500, 300 мм"})};
        expected.comparison = Wall{QStringLiteral("Другая"), Texts({"Штукатурка, 20 мм"})};
        expected.thermal = true;
        expected.catalogues = CataloguesFromLines(kMaterials, kWorks);
        expected.banner = findControl<PictureBox>("blnk")->picture();
        QCOMPARE(both, RenderPreview(QSize(746, 357), expected));
        expected.thermal = false;
        // Guards the comparison above: if both settings gave the same image, equality would not
        // prove that the check box reaches the renderer.
        QVERIFY(both != RenderPreview(QSize(746, 357), expected));
        QVERIFY(m_boxes.empty());

        // A name typed reaches the picture only at the next redraw.
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("Другой дом"));
        QCOMPARE(dg->picture(), both);
        // This click redraws and also turns the switch off again, which is why the expected input
        // keeps thermal at false from the step above.
        findControl<QCheckBox>("CheckBox1")->click();
        expected.current.title = QStringLiteral("Другой дом");
        QCOMPARE(dg->picture(), RenderPreview(QSize(746, 357), expected));
        window.hide();
    }

    void saveJpeg_appendsTheSuffixAndWritesTheWholeSheet()
    {
        CalculatorWindow &window = open();
        addLines({QStringLiteral("Газобетон D500, 300 мм")});
        // A larger window changes the preview but not the saved sheet, which is still expected at
        // 2100 x 2970.
        window.resize(900, 700);
        const QString plan = m_dir.filePath(QStringLiteral("plan"));
        answer(std::nullopt);
        click("Button9");
        QCOMPARE(m_dialogsAsked, QStringList{QStringLiteral("SavePictureDialog1")});
        QCOMPARE(window.jpegDialog().filters(), Texts({"*.jpg", "*.*"}));
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("plan*")}).isEmpty());

        // The suffix is appended even when it is already there: "plan" gives plan.jpg and
        // "plan.jpg" gives plan.jpg.jpg. The third round writes plan.jpg again and has to replace
        // it without a box.
        for (const QString &chosen : {plan, plan + QStringLiteral(".jpg"), plan}) {
            answer(chosen);
            click("Button9");
            const QImage saved(chosen + QStringLiteral(".jpg"));
            QCOMPARE(saved.size(), QSize(2100, 2970));
        }
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("plan*")}), Texts({"plan.jpg", "plan.jpg.jpg"}));
        // The dialog remembers the name as it was chosen, without the added suffix. Otherwise each
        // further save would start from a longer name.
        QCOMPARE(window.jpegDialog().fileName(), plan);
        QVERIFY(m_boxes.empty());

        // A wall that fails writes nothing.
        addLines({QStringLiteral("Нет такого, 10 мм")});
        answer(m_dir.filePath(QStringLiteral("broken")));
        click("Button9");
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("List index out of bounds (-1)")});
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("broken.jpg"))));
        // Printing reports the wall's error before any printer is asked for.
        click("Button7");
        QCOMPARE(boxTexts().last(), QStringLiteral("List index out of bounds (-1)"));
    }

    void enlarge_opensTheViewers()
    {
        CalculatorWindow &window = open();
        addLines({QStringLiteral("Газобетон D500, 300 мм")});
        // No comparison is loaded yet, so the viewer stays hidden and without a picture.
        click("Button11");
        QVERIFY(m_comparisonViewer->isHidden());
        QCOMPARE(m_comparisonViewer->windowTitle(), QStringLiteral("Просмотр"));
        QVERIFY(m_comparisonViewer->image()->picture().isNull());

        click("Button10");
        // The name is empty, so the title ends after the colon and space.
        QCOMPARE(m_currentViewer->windowTitle(), QStringLiteral("Просмотр: "));
        QVERIFY(m_currentViewer->isVisible());
        const PreviewInput input = window.previewInput();
        // The viewer must show the same sheet that the renderer makes from the window's state, so
        // the enlarged view and the report cannot drift apart.
        QCOMPARE(m_currentViewer->image()->picture(), RenderReportSheet(CurrentSheetInput(input)));

        WriteBytes(dataPath(QStringLiteral("Другая.txt")), CatalogueBytes({QStringLiteral("Штукатурка, 20 мм")}));
        answer(dataPath(QStringLiteral("Другая.txt")));
        click("Button8");
        click("Button11");
        QCOMPARE(m_comparisonViewer->windowTitle(), QStringLiteral("Просмотр: Другая"));
        const QImage compared = m_comparisonViewer->image()->picture();
        QCOMPARE(compared.size(), QSize(2100, 2970));
        // A point near the lower right corner of the 2100 x 2970 sheet, to show that the grey
        // covers the whole page and not just the part with content.
        QCOMPARE(compared.pixel(2000, 2900), qRgb(0xDD, 0xDD, 0xDD));
        QCOMPARE(compared, RenderReportSheet(ComparisonSheetInput(window.previewInput())));
        QVERIFY(m_boxes.empty());
        m_currentViewer->hide();
        m_comparisonViewer->hide();
    }

    void saveThenLoad_roundTrip()
    {
        CalculatorWindow &window = open();
        // The two spaces at the end of the work line are deliberate: neither saving nor loading
        // may trim a line.
        const QStringList lines = {QStringLiteral("Кирпич, М100, 250 мм"), QStringLiteral("Работа: Кладка  "),
                                   QStringLiteral("Штукатурка, 20 мм")};
        addLines(lines);
        // Quotes where a file name can hold them.
        const QString name =
            kReservedCharactersInNames ? QStringLiteral("Дом, вариант \"А\"") : QStringLiteral("Дом, вариант «А»");
        findControl<QLineEdit>("Edit1")->setText(name);
        click("Button5");
        const QString path = dataPath(name + QStringLiteral(".txt"));
        // The file format in full: the UTF-8 mark, then each line followed by CR LF, including the
        // last one.
        QByteArray expected("\xEF\xBB\xBF");
        for (const QString &line : lines)
            expected += line.toUtf8() + "\r\n";
        QCOMPARE(ReadBytes(path), expected);

        window.hide();
        window.show();
        QVERIFY(wallLines().isEmpty());
        answer(path);
        click("Button6");
        QCOMPARE(m_dialogsAsked, QStringList{QStringLiteral("OpenDialog1")});
        QCOMPARE(wallLines(), lines);
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), name);
        QCOMPARE(window.loadDialog().fileName(), path);
        QCOMPARE(window.loadDialog().filters(), Texts({"*.txt", "*.*"}));
        QVERIFY(m_boxes.empty());

        // An empty wall and an empty name: ".txt" holding the mark alone.
        window.hide();
        window.show();
        click("Button5");
        QCOMPARE(ReadBytes(dataPath(QStringLiteral(".txt"))), QByteArray("\xEF\xBB\xBF"));
        answer(dataPath(QStringLiteral(".txt")));
        // Gives the load something to remove, so an empty wall afterwards proves the lines were
        // replaced and not added to. The line has no comma, but it is gone before anything is
        // redrawn.
        addLines({QStringLiteral("x")});
        click("Button6");
        QVERIFY(wallLines().isEmpty());
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), QString());
    }

    void save_intoAMissingSubFolder_reportsAndKeepsFiles()
    {
        open();
        addLines({QStringLiteral("Штукатурка, 20 мм")});
        // The slash makes the name point into a sub-folder. Saving does not create that folder, so
        // the first attempt has to report.
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("нет/стена"));
        click("Button5");
        QCOMPARE(m_boxes.size(), size_t(1));
        // Only the start is compared, because the reason after it is the system's own wording.
        QVERIFY2(
            m_boxes.front().text.startsWith(QStringLiteral("Cannot create file \"%1/нет/стена.txt\". ").arg(m_folder)),
            qPrintable(m_boxes.front().text));

        // A sub-folder that exists takes the wall; a folder in the file's place keeps it.
        QDir().mkdir(dataPath(QStringLiteral("нет")));
        m_boxes.clear();
        click("Button5");
        QVERIFY(m_boxes.empty());
        QVERIFY(QFileInfo::exists(dataPath(QStringLiteral("нет/стена.txt"))));
        QDir().mkdir(dataPath(QStringLiteral("папка.txt")));
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("папка"));
        click("Button5");
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Cannot create file \"%1\". %2.")
                                             .arg(dataPath(QStringLiteral("папка.txt")),
                                                  SystemReason(FileFailure::FolderInTheWay))});
        QVERIFY(QFileInfo(dataPath(QStringLiteral("папка.txt"))).isDir());
    }

    void load_readsOtherEncodingsAndAnyName()
    {
        open();
        // Windows-1251 without a mark, LF line ends, a name without ".txt".
        const QByteArray bytes("\xCA\xE8\xF0\xEF\xE8\xF7, \xCC"
                               "100, 250 \xEC\xEC\n"
                               "\xD0\xE0\xE1\xEE\xF2\xE0: \xCA\xEB\xE0\xE4\xEA\xE0\n");
        WriteBytes(m_dir.filePath(QStringLiteral("стена1251")), bytes);
        answer(m_dir.filePath(QStringLiteral("стена1251")));
        click("Button6");
        QCOMPARE(wallLines(), Texts({"Кирпич, М100, 250 мм", "Работа: Кладка"}));
        // The title is the file name without its last four characters, whatever they are:
        // "стена1251" becomes "стена". In the same way ".txt" gives an empty title.
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), QStringLiteral("стена"));
        QVERIFY(m_boxes.empty());
    }

    void load_failures_changeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QStringLiteral("нет.txt") << SystemReason(FileFailure::Missing);
        QTest::newRow("a folder") << QStringLiteral("папка.txt") << SystemReason(FileFailure::FolderAsFile);
    }
    void load_failures_changeNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        CalculatorWindow &window = open();
        // Made for the row that opens a folder; the missing-file row uses another name and is not
        // affected.
        QDir().mkdir(dataPath(QStringLiteral("папка.txt")));
        addLines({QStringLiteral("Штукатурка, 20 мм")});
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("Мой дом"));
        const QImage before = findControl<PictureBox>("dg")->picture();
        answer(dataPath(name));
        click("Button6");
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Cannot open file \"%1\". %2.").arg(dataPath(name), reason)});
        QCOMPARE(wallLines(), Texts({"Штукатурка, 20 мм"}));
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), QStringLiteral("Мой дом"));
        QCOMPARE(findControl<PictureBox>("dg")->picture(), before);
        QVERIFY(!window.comparisonLoaded());

        // Cancelling changes nothing and says nothing.
        m_boxes.clear();
        answer(std::nullopt);
        click("Button6");
        // A cancelled compare does not count as loaded, unlike one whose chosen file cannot be
        // read.
        click("Button8");
        QVERIFY(m_boxes.empty());
        QCOMPARE(wallLines(), Texts({"Штукатурка, 20 мм"}));
        QVERIFY(!window.comparisonLoaded());
    }

    void compare_leavesTheCurrentWall()
    {
        CalculatorWindow &window = open();
        WriteBytes(dataPath(QStringLiteral("Другая.txt")), CatalogueBytes({QStringLiteral("Газобетон D500, 300 мм")}));
        addLines({QStringLiteral("Штукатурка, 20 мм")});
        findControl<QLineEdit>("Edit1")->setText(QStringLiteral("Мой дом"));
        answer(dataPath(QStringLiteral("Другая.txt")));
        click("Button8");
        QCOMPARE(m_dialogsAsked, QStringList{QStringLiteral("OpenDialog2")});
        // The compare dialog sets no name filters, whereas the load dialog offers "*.txt" and
        // "*.*".
        QVERIFY(window.compareDialog().filters().isEmpty());
        QVERIFY(window.comparisonLoaded());
        QCOMPARE(window.comparisonLines(), Texts({"Газобетон D500, 300 мм"}));
        QCOMPARE(findControl<QLabel>("Label4")->text(), QStringLiteral("Другая"));
        QCOMPARE(wallLines(), Texts({"Штукатурка, 20 мм"}));
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), QStringLiteral("Мой дом"));

        // Loading leaves the comparison alone.
        answer(dataPath(QStringLiteral("Другая.txt")));
        click("Button6");
        QCOMPARE(findControl<QLabel>("Label4")->text(), QStringLiteral("Другая"));
        QVERIFY(window.comparisonLoaded());

        // A compare that cannot read its file keeps the name and the previous lines.
        answer(dataPath(QStringLiteral("нет.txt")));
        click("Button8");
        QCOMPARE(m_boxes.size(), size_t(1));
        QCOMPARE(window.comparisonLines(), Texts({"Газобетон D500, 300 мм"}));
        QCOMPARE(findControl<QLabel>("Label4")->text(), QStringLiteral("Другая"));
    }

    // The window holds the walls; the list, the name box and Label4 show them.
    void walls_areHeldByTheWindowAndShownByTheControls()
    {
        CalculatorWindow &window = open();
        auto *list = findControl<QListWidget>("ListBox1");
        // Reads the texts from the list widget itself, so the display is checked separately from
        // the wall the window holds.
        const auto listed = [list] {
            QStringList texts;
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->item(i)->text());
            return texts;
        };
        window.setWall(Wall{QStringLiteral("Дом"), Texts({"Штукатурка, 20 мм"})});
        QCOMPARE(listed(), Texts({"Штукатурка, 20 мм"}));
        QCOMPARE(findControl<QLineEdit>("Edit1")->text(), QStringLiteral("Дом"));

        // Real key presses, added after the existing text, must reach the wall's title. Setting
        // the wall again would not show that typing updates it.
        QTest::keyClicks(findControl<QLineEdit>("Edit1"), QStringLiteral(" 2"));
        comboBox(3)->setEditText(QStringLiteral("Кладка"));
        click("Button3");
        list->setCurrentRow(0);
        click("Button2");
        // The inner parentheses keep the commas of the braced value from being taken as separators
        // between macro arguments.
        QVERIFY(window.wall() == (Wall{QStringLiteral("Дом 2"), Texts({"Работа: Кладка"})}));
        QCOMPARE(listed(), window.wall().lines);

        WriteBytes(dataPath(QStringLiteral("Другая.txt")), CatalogueBytes({QStringLiteral("Штукатурка, 20 мм")}));
        answer(dataPath(QStringLiteral("Другая.txt")));
        click("Button8");
        QVERIFY(window.comparison() == (Wall{QStringLiteral("Другая"), Texts({"Штукатурка, 20 мм"})}));
        QCOMPARE(findControl<QLabel>("Label4")->text(), QStringLiteral("Другая"));
        QVERIFY(m_boxes.empty());
    }

    void compare_missingFile_marksAnEmptyComparisonLoaded()
    {
        CalculatorWindow &window = open();
        answer(dataPath(QStringLiteral("нет.txt")));
        click("Button8");
        QCOMPARE(m_boxes.size(), size_t(1));
        // The flag is set although the file could not be opened, so "loaded" means a file was
        // chosen and not that it was read.
        QVERIFY(window.comparisonLoaded());
        QVERIFY(window.comparisonLines().isEmpty());
        QCOMPARE(findControl<QLabel>("Label4")->text(), QString());
        // The preview input carries a comparison that is present but has no lines, which differs
        // from having no comparison at all.
        QVERIFY(window.previewInput().comparison.has_value());
    }
};

// Supplies main() with an application object, which widgets need before any can be created. The
// moc include after it is required because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(CalculatorWindowTest)
#include "tst_calculatorwindow.moc"
