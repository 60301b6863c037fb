/*
 * Exercises the program's window set through Qt Test: start-up, catalogue reading, message boxes,
 * window properties, the start buttons and the end of the program. A case names a folder under one
 * temporary directory, has the windows made on it, then checks widget state and the boxes that a
 * recorder put into a shared list instead of showing them. That list is emptied before each case
 * and the windows are destroyed after it, while the directory and the application object live for
 * the whole run. The order of the cases therefore matters, above all around requests to end the
 * program, which stay with the application. Cases that need a real box take the recorder away and
 * put it back before their checks.
 */
#include "core/io/DataFolder.h"
#include "core/render/Colors.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/MoistureWindow.h"
#include "ui/catalogues/MaterialsEditor.h"
#include "ui/catalogues/WorksEditor.h"
#include "ui/estimate/EstimateWindow.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/EnsureDataFolder.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ProgramWindows.h"

#include "support/SystemFacts.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <vector>

using namespace wallcalc;

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// case and around each row of a case that has a _data function. Moving a case can change what the
// application object still carries when it starts.
class ShellTest : public QObject
{
    Q_OBJECT

private:
    // Filled by the recorder set in initTestCase, in the order the boxes were raised. Code that
    // sets another recorder has to put this one back, or later cases would find the list empty.
    std::vector<ShownBox> m_boxes;
    // Shared by all cases, so each uses a subfolder or file name of its own. Rows of one
    // data-driven case share a name and find what the row before left there.
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramWindowSet> m_windows;

    // The data folder the windows made next use.
    DataFolderPlace m_dataFolder;

    // Takes effect only for windows made afterwards, so call it before createWindows or before
    // making the set directly.
    void useDataFolder(const QString &folder) { m_dataFolder = {folder, QString()}; }
    // As the program starts: the windows made, the start window shown and, once it is on the
    // screen, the catalogues read.
    void createWindows()
    {
        m_windows = std::make_unique<ProgramWindowSet>(m_dataFolder);
        m_windows->startWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_windows->startWindow()));
        // Handles what the first paint has queued, so that the catalogues have been read and their
        // errors recorded before the case goes on.
        QCoreApplication::processEvents();
    }

    // Gives the texts in the order raised, so one comparison covers count, order and repeats
    // together.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : m_boxes)
            texts.append(box.text);
        return texts;
    }

    // Whether the program has asked to end: the event loop runs until it ends or 200 ms pass.
    static bool programEndRequested()
    {
        QTimer giveUp; // gone with this call, so it cannot end a later case's event loop
        giveUp.setSingleShot(true);
        // The two ways out are told apart by exit code: a request to end makes exec return 0,
        // giving true, while this timer makes it return 1 after 200 ms, giving false. A false
        // answer therefore costs the full wait.
        QObject::connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        giveUp.start(200);
        return QCoreApplication::exec() == 0;
    }

    // The start window's buttons and the windows they show.
    struct StartButton {
        // The button's object name, which the cases look up with findChild below the start window.
        const char *button;
        QWidget *window;
    };
    // The order is that of the buttons from top to bottom, not of their numbers. The pointers
    // belong to the current window set and are dead once cleanup has run.
    QList<StartButton> startButtons() const
    {
        return {{"Button1", m_windows->materialsEditor()},
                {"Button3", m_windows->worksEditor()},
                {"Button2", m_windows->calculator()},
                {"Button4", m_windows->estimateWindow()}};
    }

private slots:
    void initTestCase()
    {
        SetUpApplication(*qApp);
        // With a recorder set, an error lands in m_boxes and the case runs on. Without one, a real
        // modal box would wait for somebody to close it.
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });
    }

    void init() { m_boxes.clear(); }

    // Qt Test calls this after a failed case too, so windows of one case never reach the next. A
    // case need not destroy its own.
    void cleanup()
    {
        m_windows.reset();
        m_dataFolder = {};
    }

    void dataFolder_isBesideTheExecutable()
    {
        QCOMPARE(DataFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    }

    void firstStart_createsTheFolderSilently()
    {
        // Nothing else uses this name, so the folder can exist afterwards only if start-up made
        // it.
        const QString folder = m_dir.filePath(QStringLiteral("fresh"));
        useDataFolder(folder);
        createWindows();
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(m_boxes.empty());
        QVERIFY(!programEndRequested());
        // The three windows that work with the catalogues must all have been given the same
        // folder.
        QCOMPARE(m_windows->materialsEditor()->dataFolder(), folder);
        QCOMPARE(m_windows->calculator()->dataFolder(), folder);
        QCOMPARE(m_windows->worksEditor()->dataFolder(), folder);
    }

    // After the first-start case: an end request cannot be taken back within one run.
    void dataAsRegularFile_showsTheMessageOncePerWindowAndRequestsTheEnd()
    {
        const QString folder = m_dir.filePath(QStringLiteral("data"));
        QFile file(folder);
        // Opening for writing creates an empty file, which takes the folder's name and makes
        // creating the folder impossible.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        useDataFolder(folder);

        createWindows();

        // The count is exact: a further window reporting the same folder, or one falling silent,
        // fails here.
        QCOMPARE(m_boxes.size(), size_t(3));
        for (const ShownBox &box : m_boxes) {
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.text, QStringLiteral("Ошибка при инициализации (доступа к каталогу с данными)."));
        }
        // The request was made while no event loop was running under exec. It stays posted, and
        // the loop started here ends with 0 at once instead of after the 200 ms.
        QVERIFY(programEndRequested());
        // start-up still went on: every window exists.
        QVERIFY(m_windows->comparisonViewer() != nullptr);
        // The failed start must leave the user's file alone rather than replace it with a folder.
        QVERIFY(QFileInfo(folder).isFile());
    }

    // A large catalogue never holds the start window back: the editors and the calculator read
    // the catalogues once it has been painted, in the order the windows were made (the materials
    // editor, the calculator, the works editor), before the next event is handled.
    void startUp_readsTheCataloguesOnceTheStartWindowIsOnTheScreen()
    {
        const QString folder = m_dir.filePath(QStringLiteral("start-up"));
        const QString materials = folder + QStringLiteral("/materials.txt");
        const QString works = folder + QStringLiteral("/works.txt");
        // Neither a file that can be read: each reader says so.
        QVERIFY(QDir().mkpath(materials));
        QVERIFY(QDir().mkpath(works));
        useDataFolder(folder);

        // Made by hand instead of through createWindows, which would show the window and handle
        // events before the two checks below could look in between.
        m_windows = std::make_unique<ProgramWindowSet>(m_dataFolder);
        QVERIFY(m_boxes.empty());
        // Starts as true so that the check below also fails if firstPainted is never emitted.
        bool readWhenPainted = true;
        // Slots run in the order they were connected, and this one is connected after the set has
        // been made. Had the set connected a direct read to the signal, the boxes would already be
        // there when this lambda looks, so an empty list shows that reading is put off until after
        // the paint.
        QObject::connect(m_windows->startWindow(), &StartWindow::firstPainted, m_windows->startWindow(),
                         [&] { readWhenPainted = !m_boxes.empty(); });
        m_windows->startWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_windows->startWindow()));
        // Polls while handling events, since the reading happens some time after the window is
        // exposed.
        QTRY_COMPARE(m_boxes.size(), size_t(3));
        QVERIFY(!readWhenPainted);
        const auto cannotOpen = [](const QString &path) {
            // Both values go into one arg call, so a percent sign with a digit inside the path
            // would not be taken for the second placeholder.
            return QStringLiteral("Cannot open file \"%1\". %2.").arg(path, SystemReason(FileFailure::FolderAsFile));
        };
        // The materials file comes twice because the materials editor and the calculator each read
        // it. The works editor, made last, reports its own file last.
        QCOMPARE(boxTexts(), (QStringList{cannotOpen(materials), cannotOpen(materials), cannotOpen(works)}));
        QCOMPARE(m_windows->calculator()->dataFolder(), folder);

        // Shown again, nothing is read again.
        m_windows->startWindow()->hide();
        // A second read would raise the same errors again, so the count staying at 3 shows that
        // only the first paint sets it off.
        m_windows->startWindow()->show();
        QCoreApplication::processEvents();
        QCOMPARE(m_boxes.size(), size_t(3));
    }

    // A window shown before the start window was ever painted reads the catalogues first.
    void editorShownFirst_readsItsCatalogue()
    {
        const QString folder = m_dir.filePath(QStringLiteral("editor-first"));
        QVERIFY(QDir().mkpath(folder));
        QFile works(folder + QStringLiteral("/works.txt"));
        QVERIFY(works.open(QIODevice::WriteOnly));
        // One line, a name and a price parted by a tab, gives the single row expected below. There
        // is no materials.txt in this folder, and the empty box list at the end shows that its
        // absence is not reported as an error.
        works.write("Кладка\t180\r\n");
        works.close();
        useDataFolder(folder);
        m_windows = std::make_unique<ProgramWindowSet>(m_dataFolder);
        // The start window stays hidden throughout this case, so its first paint cannot be what
        // fills the editor.
        m_windows->worksEditor()->show();
        QCOMPARE(m_windows->worksEditor()->rowCount(), 1);
        m_windows->calculator()->show();
        QCOMPARE(m_windows->calculator()->findChild<QComboBox *>(QStringLiteral("ComboBox3"))->count(), 1);
        m_windows->readCatalogues(); // what the start window's first paint would ask: nothing now
        // A second read that added to the rows would make this 2.
        QCOMPARE(m_windows->worksEditor()->rowCount(), 1);
        QVERIFY(m_boxes.empty());
    }

    void windows_areCreatedHiddenWithTheirCaptionsAndSizes()
    {
        useDataFolder(m_dir.filePath(QStringLiteral("w")));
        createWindows();
        // What should hold for a window straight after start-up, before anything has shown or
        // resized it.
        struct Expected {
            QWidget *window;
            QString caption;
            QSize size;
            QSize minimumSize;
        };
        // The materials editor starts wider, for its thirteen columns.
        const std::vector<Expected> expected{
            {m_windows->materialsEditor(), QStringLiteral("Стеновые материалы: редактирование"), QSize(1180, 566),
             QSize(792, 566)},
            {m_windows->calculator(), QStringLiteral("Расчет стоимости стены"), QSize(792, 566), QSize(792, 566)},
            {m_windows->worksEditor(), QStringLiteral("Стоимость работ"), QSize(792, 566), QSize(792, 566)},
            {m_windows->currentViewer(), QStringLiteral("Просмотр"), QSize(202, 263), QSize(202, 263)},
            {m_windows->comparisonViewer(), QStringLiteral("Просмотр"), QSize(202, 263), QSize(202, 263)},
        };
        for (const Expected &e : expected) {
            // Having a parent does not make these windows part of its surface: each must be a
            // top-level window that the start window merely owns.
            QVERIFY(e.window->isWindow());
            QCOMPARE(e.window->parentWidget(), m_windows->startWindow());
            QVERIFY(!e.window->isVisible());
            QCOMPARE(e.window->windowTitle(), e.caption);
            QCOMPARE(e.window->size(), e.size);
            QCOMPARE(e.window->minimumSize(), e.minimumSize);
            QVERIFY(!(e.window->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(e.window->windowFlags() & Qt::WindowMaximizeButtonHint);
        }
        // The estimate is larger than the editors, and may be made smaller.
        EstimateWindow *estimate = m_windows->estimateWindow();
        QVERIFY(estimate->isWindow());
        QCOMPARE(estimate->parentWidget(), m_windows->startWindow());
        QVERIFY(!estimate->isVisible());
        QCOMPARE(estimate->windowTitle(), QStringLiteral("Смета дома"));
        QCOMPARE(estimate->size(), QSize(1240, 660));
        QCOMPARE(estimate->minimumSize(), QSize(760, 520));
        QVERIFY(!(estimate->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(estimate->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(m_windows->currentViewer()->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(m_windows->currentViewer()->pos(), QPoint(0, 0));
        // The two viewers share a caption, so the object names are what tells them apart, and
        // other cases find them by these.
        QCOMPARE(m_windows->currentViewer()->objectName(), QStringLiteral("View"));
        QCOMPARE(m_windows->comparisonViewer()->objectName(), QStringLiteral("View2"));
    }

    // What a window manager is told: the owner every window is transient for (it keeps the
    // window in front of the start window and off the task bar) and the caption, exactly as
    // the platform gets it. The start window is not shown first: an owned window finds its
    // owner's platform window all the same.
    void windows_transientForTheStartWindow_withExactCaptions_data()
    {
        // Each row names a window by its object name. The two flags say whether the start window
        // must own it and whether it must stay on top.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("start window: no caption, owned by none")
            << QStringLiteral("MainForm") << QString() << false << false;
        QTest::newRow("materials editor")
            << QStringLiteral("FDataBase") << QStringLiteral("Стеновые материалы: редактирование") << true << false;
        QTest::newRow("calculator") << QStringLiteral("WallC") << QStringLiteral("Расчет стоимости стены") << true
                                    << false;
        QTest::newRow("works editor") << QStringLiteral("WDataBase") << QStringLiteral("Стоимость работ") << true
                                      << false;
        QTest::newRow("viewer") << QStringLiteral("View") << QStringLiteral("Просмотр") << true << true;
        QTest::newRow("second viewer") << QStringLiteral("View2") << QStringLiteral("Просмотр") << true << true;
        QTest::newRow("insulation window")
            << QStringLiteral("InsulationWindow") << QStringLiteral("Подбор утеплителя") << true << false;
        QTest::newRow("house estimate") << QStringLiteral("EstimateWindow") << QStringLiteral("Смета дома") << true
                                        << false;
    }
    void windows_transientForTheStartWindow_withExactCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, owned);
        QFETCH(bool, onTop);
        useDataFolder(m_dir.filePath(QStringLiteral("t")));
        createWindows();
        // findChild searches only below the object it is called on, so the start window cannot be
        // found that way and is taken directly. The others are found because they are its
        // descendants, even though they are windows themselves.
        QWidget *widget = window == QLatin1String("MainForm") ? m_windows->startWindow()
                                                              : m_windows->startWindow()->findChild<QWidget *>(window);
        QVERIFY(widget);
        // The checks need the platform window only, not the keyboard focus.
        widget->setAttribute(Qt::WA_ShowWithoutActivating);
        widget->show();

        // The handle exists only once the platform window has been created, and the checks that
        // follow dereference it.
        QVERIFY(widget->windowHandle());
        QCOMPARE(widget->windowTitle(), caption);
        QCOMPARE(widget->windowHandle()->title(), caption);
        QCOMPARE(widget->windowHandle()->transientParent(), owned ? m_windows->startWindow()->windowHandle() : nullptr);
        // Without this check an owned window would pass the comparison above if both its owner and
        // the start window's handle were null.
        QVERIFY(!owned || m_windows->startWindow()->windowHandle() != nullptr);
        // On X11 only dialog-type windows get WM_TRANSIENT_FOR written from their owner.
        QCOMPARE(widget->windowType(), owned ? Qt::Dialog : Qt::Window);
        QCOMPARE(bool(widget->windowFlags() & Qt::WindowStaysOnTopHint), onTop);
        QVERIFY(m_boxes.empty());
    }

    // Qt appends the application's display name to every caption it hands the platform
    // once one is set; without one, it follows the application name.
    void application_namedForTheDesktop_captionsLeftAlone()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Стеновой калькулятор"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("wallcalc"));
        QCOMPARE(QApplication::windowIcon().availableSizes(),
                 (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        // A single pixel of the 48 by 48 picture shows that the icon was really drawn, not merely
        // that its sizes are listed.
        QCOMPARE(QApplication::windowIcon().pixmap(48, 48).toImage().pixelColor(34, 24), QColor(0xf2, 0xcf, 0x3d));
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        const QString displayName = QGuiApplication::applicationDisplayName();
        // Puts the real name back before the comparison. A failing QCOMPARE leaves the function at
        // once and would otherwise hand "probe" to the later cases as the application's name.
        SetUpApplication(*qApp);
        QCOMPARE(displayName, QStringLiteral("probe"));
    }

    // The real boxes, shown and closed again: their captions as the platform gets them.
    void boxes_carryExactlyTheirTitles_data()
    {
        QTest::addColumn<bool>("dataFolderBox");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The error is raised below as "Range check error" without a full stop; the box is
        // expected to add it.
        QTest::newRow("standard error box: the program's title")
            << false << QStringLiteral("Стеновой калькулятор") << QStringLiteral("Range check error.");
        QTest::newRow("data folder box: Error")
            << true << QStringLiteral("Error")
            << QStringLiteral("Ошибка при инициализации (доступа к каталогу с данными).");
    }
    void boxes_carryExactlyTheirTitles()
    {
        QFETCH(bool, dataFolderBox);
        QFETCH(QString, title);
        QFETCH(QString, text);
        const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly)); // a file where the folder should be
        file.close();
        useDataFolder(blocked);
        QCoreApplication::sendPostedEvents(); // an end request left over would close the box at once

        // An empty recorder turns recording off, so the calls below open real modal boxes.
        SetBoxRecorder(BoxRecorder());
        QStringList seen;
        QTimer poll;
        // The call that opens the box does not return until the box is closed, so it has to be
        // read and closed from a timer that fires inside the box's own event loop.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The box may not be up yet, or may have no platform window so far; the next tick, 10
            // ms later, tries again.
            if (box == nullptr || box->windowHandle() == nullptr)
                return;
            seen = QStringList{box->windowTitle(), box->windowHandle()->title(), box->text()};
            box->close();
        });
        poll.start(10);
        if (dataFolderBox)
            EnsureDataFolder(m_dataFolder);
        else
            ShowError(QStringLiteral("Range check error"));
        poll.stop();
        // Recording is back on before the comparison, so that a failure here cannot leave later
        // cases stopped at a real box.
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });

        // The title is expected twice, once from the widget and once from the platform window. If
        // no box was ever seen the list is empty and the comparison fails.
        QCOMPARE(seen, (QStringList{title, title, text}));
    }

    void boxes_aboveEveryWindow_plainText_withOk()
    {
        // The box is only built, not shown, so its properties can be read without an event loop.
        // The text holds a tag and an ampersand to show that neither is taken as markup.
        const std::unique_ptr<QMessageBox> box =
            MakeMessageBox(ApplicationTitle(), QStringLiteral("Cannot open file \"<b>Дом</b> & сад.txt\""));
        QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint); // the viewers stay on top too
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), QStringLiteral("Cannot open file \"<b>Дом</b> & сад.txt\""));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    }

    void sameErrorWhileItsBoxIsOpen_showsNoSecondBox()
    {
        SetBoxRecorder(BoxRecorder());
        int mostBoxes = 0;
        int ticks = 0;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QList<QMessageBox *> open;
            // Goes through all top-level widgets because the active modal widget is at most one
            // and would hide a second box.
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(widget); box != nullptr && box->isVisible())
                    open.append(box);
            }
            mostBoxes = std::max(mostBoxes, static_cast<int>(open.size()));
            // Ticks before the box is on the screen are not counted, so the first counted tick
            // always finds it open.
            if (open.isEmpty())
                return;
            // The first counted tick raises the same error from inside the open box. The next one
            // closes whatever is open, which lets the outer ShowError return.
            if (++ticks == 1) {
                ShowError(QStringLiteral("Range check error")); // a redraw during the box, failing alike
                return;
            }
            for (QMessageBox *box : open)
                box->close();
        });
        poll.start(10);
        ShowError(QStringLiteral("Range check error"));
        poll.stop();
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });
        QCOMPARE(mostBoxes, 1);
        // A second counted tick shows that the box was still open after the repeated error had
        // been handled, so the count of 1 was taken when a second box could have appeared.
        QVERIFY(ticks >= 2);
    }

    void toolkitTexts_inRussian()
    {
        // Without a loaded translation, translate returns the English source text, so these
        // comparisons fail if the Russian one is not installed.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Открыть"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
        QLineEdit box;
        // The caller owns the menu that createStandardContextMenu returns.
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        // An action's text may carry its shortcut after a tab, which is cut off so that only the
        // label is compared. The ampersand marking the access key stays.
        for (const QAction *action : menu->actions())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
        QVERIFY2(texts.contains(QStringLiteral("В&ставить")), qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY(texts.contains(QStringLiteral("&Копировать")));
    }

    // Pasted or dropped, a text of several lines goes into every one-line box of the program
    // only up to its first line break: a break would split a catalogue line or a wall line.
    void everyOneLineBox_keepsOnlyThePastedFirstLine()
    {
        useDataFolder(m_dir.filePath(QStringLiteral("p")));
        // The folder and both catalogues must be in place before the windows read them. One line
        // in each gives each editor one row, whose boxes have names ending in 0 in the list below.
        QVERIFY(QDir().mkpath(m_dataFolder.folder));
        QVERIFY(WriteBytes(m_dataFolder.folder + QStringLiteral("/materials.txt"),
                           QByteArray("\xEF\xBB\xBF"
                                      "A\t100\t0.1\t500\t0\t\t10\t\xD0\xBC\xC2\xB3\r\n")));
        QVERIFY(WriteBytes(m_dataFolder.folder + QStringLiteral("/works.txt"), QByteArray("\xEF\xBB\xBF"
                                                                                          "W\t5\r\n")));
        createWindows();
        QStringList visited;
        for (QWidget *window : std::initializer_list<QWidget *>{
                 m_windows->materialsEditor(), m_windows->calculator(), m_windows->worksEditor(),
                 m_windows->currentViewer(), m_windows->comparisonViewer(), m_windows->moistureWindow(),
                 m_windows->estimateWindow()}) {
            window->show(); // an editor's rows get their boxes once it is shown
            // The search is recursive, so it also reaches the line edit inside an editable combo
            // box. Such a box is listed under the name of the combo that is its parent.
            for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
                auto *combo = qobject_cast<QComboBox *>(box->parentWidget());
                const QString name = window->objectName() + QLatin1Char('.') +
                                     (combo != nullptr ? combo->objectName() : box->objectName());
                visited.append(name);
                // Emptied first, so that what is left after the paste is the pasted part alone:
                // "12\n34" must give "12".
                box->clear();
                QGuiApplication::clipboard()->setText(QStringLiteral("12\n34"));
                box->paste();
                QCOMPARE(box->text(), QStringLiteral("12"));
                // Dropped or put in at the caret the same way.
                box->setText(QStringLiteral("ab"));
                box->setCursorPosition(1);
                // U+2028 is Unicode's line separator and must count as a break as well. Inserted
                // between "a" and "b", only the 7 before it stays, giving "a7b"; the other
                // accepted result is for a box that did not keep the letters.
                box->insert(QStringLiteral("7\u2028x"));
                QVERIFY2(box->text() == QStringLiteral("a7b") || box->text() == QStringLiteral("7"), qPrintable(name));
            }
        }
        // Sorted because the order of findChildren does not matter here, so the names below must
        // be kept in sorted order too.
        visited.sort();
        // The full list makes sure that no box was passed over. A new one-line box in one of these
        // windows fails the case until its name is added.
        QCOMPARE(visited, Texts({"EstimateWindow.DegreeDaysEdit",
                                 "EstimateWindow.EfficiencyEdit",
                                 "EstimateWindow.EnergyPriceEdit",
                                 "EstimateWindow.HouseNameEdit",
                                 "EstimateWindow.IndoorEdit",
                                 "EstimateWindow.TownBox",
                                 "FDataBase.LamEdit0",
                                 "FDataBase.MassEdit0",
                                 "FDataBase.MuEdit0",
                                 "FDataBase.NameEdit0",
                                 "FDataBase.PackEdit0",
                                 "FDataBase.PackNameEdit0",
                                 "FDataBase.PrcCombo0",
                                 "FDataBase.PrcEdit0",
                                 "FDataBase.RoEdit0",
                                 "FDataBase.WasteEdit0",
                                 "FDataBase.WdthEdit0",
                                 "MoistureWindow.CondensationHours",
                                 "MoistureWindow.DryingHours",
                                 "MoistureWindow.DryingHumidity",
                                 "MoistureWindow.DryingTemperature",
                                 "MoistureWindow.InsideHumidity",
                                 "MoistureWindow.InsideTemperature",
                                 "MoistureWindow.OutsideHumidity",
                                 "MoistureWindow.OutsideTemperature",
                                 "WDataBase.NameEdit0",
                                 "WDataBase.PrcEdit0",
                                 "WallC.ComboBox1",
                                 "WallC.ComboBox2",
                                 "WallC.ComboBox3",
                                 "WallC.Edit1"}));
    }

    void mainForm_layout()
    {
        StartWindow form;
        // Size, minimum and maximum are all equal, which means the user cannot resize the window.
        QCOMPARE(form.size(), QSize(797, 600));
        QCOMPARE(form.minimumSize(), QSize(797, 600));
        QCOMPARE(form.maximumSize(), QSize(797, 600));
        QCOMPARE(form.windowTitle(), QString());
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);

        struct Button {
            const char *name;
            QRect geometry;
            QString caption;
        };
        const std::vector<Button> buttons{
            {"Button1", QRect(24, 24, 209, 25), QStringLiteral("Редактирование списка материалов")},
            {"Button3", QRect(24, 55, 209, 25), QStringLiteral("Редактирование видов работ")},
            {"Button2", QRect(24, 86, 209, 25), QStringLiteral("Расчет стены")},
            {"Button4", QRect(24, 117, 209, 25), QStringLiteral("Смета дома")},
        };
        for (const Button &b : buttons) {
            auto *button = form.findChild<QPushButton *>(QLatin1String(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->geometry(), b.geometry);
            QCOMPARE(button->text(), b.caption);
        }
        auto *materialsButton = form.findChild<QPushButton *>(QStringLiteral("Button1"));
        auto *calculatorButton = form.findChild<QPushButton *>(QStringLiteral("Button2"));
        auto *worksButton = form.findChild<QPushButton *>(QStringLiteral("Button3"));
        // The Tab key follows the button numbers 1, 2, 3, 4, while from top to bottom the buttons
        // stand as 1, 3, 2, 4.
        QCOMPARE(materialsButton->nextInFocusChain(), calculatorButton);
        QCOMPARE(calculatorButton->nextInFocusChain(), worksButton);
        QCOMPARE(worksButton->nextInFocusChain(), form.findChild<QPushButton *>(QStringLiteral("Button4")));

        auto *image = form.findChild<PictureBox *>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(0, 0, 797, 600));
        // The picture is centred in the window at its own size: (797 - 352) / 2 = 222.5, taken as
        // 222, and (600 - 224) / 2 = 188.
        QCOMPARE(image->pictureRect(), QRect(222, 188, 352, 224));
    }

    void mainForm_pixels_yellowWithTheLogoUnscaled()
    {
        StartWindow form;
        // grab renders the widget into a picture without the window being shown.
        const QImage shot = form.grab().toImage();
        QCOMPARE(shot.size(), QSize(797, 600));
        // Both points lie outside the logo, which covers x from 222 to 573 and y from 188 to 411,
        // so they show the background.
        QCOMPARE(QColor(shot.pixel(5, 300)), QColor(254, 221, 0));
        QCOMPARE(QColor(shot.pixel(790, 590)), QColor(254, 221, 0));
        // The logo's own pixels, unscaled, at (222, 188).
        QImage logo(QStringLiteral(":/logo.jpg"));
        QCOMPARE(logo.size(), QSize(352, 224));
        // Window pixel (398, 338) must equal logo pixel (176, 150). Scaling or a shifted logo
        // would be likely to break the match at one of the two points.
        QCOMPARE(shot.pixel(222 + 176, 188 + 150), logo.pixel(176, 150));
        QCOMPARE(shot.pixel(222 + 100, 188 + 60), logo.pixel(100, 60));
    }

    void startButtons_showTheirWindowsAgainAndAgain()
    {
        useDataFolder(m_dir.filePath(QStringLiteral("b")));
        createWindows();
        m_windows->startWindow()->show();
        for (const StartButton &c : startButtons()) {
            auto *button = m_windows->startWindow()->findChild<QPushButton *>(QLatin1String(c.button));
            // Hidden beforehand, so that its being visible afterwards is the click's doing.
            QVERIFY(!c.window->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(c.window->isVisible(), c.button);
            c.window->close(); // closing only hides
            QVERIFY(!c.window->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(c.window->isVisible());
            c.window->hide();
        }
        // No start button opens a viewer, and both must still be hidden after all four have been
        // used.
        QVERIFY(!m_windows->currentViewer()->isVisible());
        QVERIFY(!m_windows->comparisonViewer()->isVisible());
        QVERIFY(m_boxes.empty());
    }

    void minimisedWindow_shownAgain_isRestoredInFront()
    {
        useDataFolder(m_dir.filePath(QStringLiteral("m")));
        createWindows();
        m_windows->startWindow()->show();
        for (const StartButton &c : startButtons()) {
            auto *button = m_windows->startWindow()->findChild<QPushButton *>(QLatin1String(c.button));
            QTest::mouseClick(button, Qt::LeftButton);
            c.window->showMinimized();
            QVERIFY(c.window->isMinimized());
            QTest::mouseClick(button, Qt::LeftButton);
            // Qt counts a minimised window as visible, so isVisible alone would pass even if the
            // click had not restored it.
            QVERIFY2(!c.window->isMinimized(), c.button);
            QVERIFY(c.window->isVisible());
            c.window->hide();
        }
        QImage page(20, 30, QImage::Format_RGB32);
        page.fill(Qt::white);
        OpenViewer(*m_windows->currentViewer(), QStringLiteral("Просмотр: a"), page);
        m_windows->currentViewer()->showMinimized();
        // Opening the viewer again must both bring it back from its minimised state and give it
        // the new caption.
        OpenViewer(*m_windows->currentViewer(), QStringLiteral("Просмотр: b"), page);
        QVERIFY(!m_windows->currentViewer()->isMinimized());
        QVERIFY(m_windows->currentViewer()->isVisible());
        QCOMPARE(m_windows->currentViewer()->windowTitle(), QStringLiteral("Просмотр: b"));
    }

    void calculatorShown_recreatesADeletedFolderSilently()
    {
        const QString folder = m_dir.filePath(QStringLiteral("deleted"));
        useDataFolder(folder);
        createWindows();
        // Start-up has made the folder by now, so it is removed behind the back of windows that
        // already exist.
        QVERIFY(QDir(folder).removeRecursively());
        m_windows->materialsEditor()->show(); // the editors check only when created
        QVERIFY(!QFileInfo::exists(folder));
        // Showing the calculator checks the folder each time, not only at creation, and makes it
        // again without a word.
        m_windows->calculator()->show();
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(m_boxes.empty());
    }

    void closingTheStartWindow_endsTheProgramWhileOthersAreOpen()
    {
        useDataFolder(m_dir.filePath(QStringLiteral("c")));
        createWindows();
        QCoreApplication::sendPostedEvents(); // nothing left over from earlier cases
        m_windows->startWindow()->show();
        m_windows->materialsEditor()->show();
        m_windows->calculator()->show();
        bool closedByTheStartWindow = false;
        // Fires as soon as the event loop below runs, because the close has to happen inside exec
        // for its return value to be tested.
        QTimer::singleShot(0, m_windows->startWindow(), [&] {
            closedByTheStartWindow = true;
            m_windows->startWindow()->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // Keeps the run from hanging if closing does not end the program: after 10 seconds exec
        // returns 7, which the comparison with 0 reports as a failure.
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
        watchdog.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        // Rules out that exec returned 0 because of some other request before the start window was
        // closed.
        QVERIFY(closedByTheStartWindow);
    }

    void guard_reportsErrorsInTheBoxWithTheFullStopRule()
    {
        // Covers three kinds of throw: the program's own error, a standard exception and a value
        // that is no exception at all. None may leave RunGuarded, and each must raise one box.
        RunGuarded([] { throw ListIndexError(-1); });
        RunGuarded([] { throw std::runtime_error("boom"); });
        RunGuarded([] { throw 42; });
        QCOMPARE(m_boxes.size(), size_t(3));
        QCOMPARE(m_boxes[0].title, QStringLiteral("Стеновой калькулятор"));
        // ")" is code 41: no full stop.
        QCOMPARE(m_boxes[0].text, QStringLiteral("List index out of bounds (-1)"));
        // "boom" ends in a letter, so a full stop is added.
        QCOMPARE(m_boxes[1].text, QStringLiteral("boom."));
        // A thrown int carries no message, so its box has an empty text and gets no full stop
        // either.
        QCOMPARE(m_boxes[2].text, QString());
    }
};

// Supplies a main that creates the QApplication which the cases reach through qApp. The moc
// include after it is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
