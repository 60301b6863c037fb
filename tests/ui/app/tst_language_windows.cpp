/*
 * Checks that the program's windows show their texts in Russian and in Ukrainian, whether built in
 * a language or switched to it while open. Sample catalogues, a wall and a house are written or
 * set first, so that the windows have rows, pages and results to show. The tests then build a full
 * set of windows and either compare named controls with expected words or gather the texts into a
 * map keyed by position, which can be compared across languages. The installed language, the saved
 * choice and the recorded error boxes are shared by the tests, so they are reset after each one.
 */
#include "core/io/DataFolder.h"
#include "core/io/UserSettings.h"
#include "core/lang/Language.h"
#include "core/report/Preview.h"
#include "core/report/ReportSheet.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/InsulationWindow.h"
#include "ui/calculator/MoistureWindow.h"
#include "ui/catalogues/MaterialsEditor.h"
#include "ui/catalogues/WorksEditor.h"
#include "ui/estimate/EstimateWindow.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ProgramWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace wallcalc;

namespace
{

// In the order the editor keeps them (it sorts by name when it saves).
// With their vapour permeability, so that the moisture window shows a whole check.
const QStringList kMaterials = {QStringLiteral("Мінвата\t50,100\t0.04\t100\t0\t\t1500\tм³\t0.3"),
                                QStringLiteral("Цегла\t250\t0.7\t1800\t0\t\t2400\tм³\t0.11")};
// The name is the one that follows the work marker in the third line of kWall, so the two have to
// be changed together.
const QStringList kWorks = {QStringLiteral("Штукатурення\t250")};
// The first two lines name the two entries of kMaterials, each with a thickness listed there (250,
// and 100 out of "50,100"). The title "Дача" is also the name of the file written in initTestCase,
// the wall named by the section of kHouse, and part of the viewer's expected caption.
const Wall kWall{
    QStringLiteral("Дача"),
    {QStringLiteral("Цегла, 250 мм"), QStringLiteral("Мінвата, 100 мм"), QStringLiteral("Работа: Штукатурення")}};

// A house of one section on that wall, saved under its title, with an opening.
const House kHouse{{HouseSection{
    QStringLiteral("Фасад"),
    QStringLiteral("Дача"),
    QStringLiteral("10"),
    QStringLiteral("3"),
    QStringLiteral("1"),
    {HouseOpening{QStringLiteral("Вікно"), QStringLiteral("1.5"), QStringLiteral("1.4"), QStringLiteral("2")}}}}};

// Letters Russian has and Ukrainian has not.
const QRegularExpression kRussianOnly(QStringLiteral("[ыэъёЫЭЪЁ]"));

// Texts that read the same in both languages: symbols and units, the zones, the languages'
// own names, the catalogue's names (data), and the moisture window's symbols and the words
// Ukrainian shares.
const QStringList kSameInBoth = {
    QStringLiteral("R, м²·К/Вт"), QStringLiteral("λ, Вт/м * K"), QStringLiteral("ρ, кг/м³"),
    QStringLiteral("Зона I (4,0)"), QStringLiteral("Зона II (3,5)"), QStringLiteral("Русский"),
    QStringLiteral("Українська"), QStringLiteral("Мінвата"), QStringLiteral("μ"), QStringLiteral("φ, %"),
    QStringLiteral("Зима:"), QStringLiteral("θ, °C"), QStringLiteral("pнас, Па"), QStringLiteral("p, Па"),
    QStringLiteral("Конденсат, г/м²"), QStringLiteral("Запас, %"), QStringLiteral("Упаковка"),
    // The estimate's: R with its unit, a width in metres, the bill's waste and packs.
    QStringLiteral("R\nм²·К/Вт"), QStringLiteral("Ширина\nм"), QStringLiteral("Запас"), QStringLiteral("Запас\n%"),
    QStringLiteral("Упаковок")};

// Writes the lines as UTF-8 with a byte order mark, CRLF between them and one more CRLF at the
// end, so a single line comes out as mark, line, CRLF. An existing file is overwritten.
void WriteCatalogue(const QString &path, const QStringList &lines)
{
    QFile file(path);
    // QVERIFY returns from this helper only: a file that cannot be opened marks the test as
    // failed, but the caller goes on to its next statement.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

// Every text a person reads in one window, keyed by where it stands: the caption, the texts
// and hints of its controls, its table's header, its menus' items.
void CollectTexts(QWidget *window, QMap<QString, QString> &texts)
{
    // The window's object name keeps the keys of different windows apart in the shared map. Two
    // windows with the same name would write over each other's entries, as insert() replaces the
    // value of a key already there.
    const QString prefix = window->objectName() + QLatin1Char('/');
    texts.insert(prefix + QStringLiteral("caption"), window->windowTitle());
    // Numbers the controls in the order findChildren gives them, so that unnamed controls or ones
    // with the same name still get keys of their own. Two maps can therefore be compared only when
    // the windows hold the same controls in the same order; one control more shifts the numbers of
    // those after it.
    int index = 0;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        // findChildren also goes down into dialogs and other windows parented to this one, and
        // these are left out. A menu is a popup and so its own window(), hence the exception that
        // lets it through to the branch below.
        if (child->window() != window && !qobject_cast<QMenu *>(child))
            continue;
        const QString key = prefix + QString::number(index++) + QLatin1Char(':') +
                            QLatin1String(child->metaObject()->className()) + QLatin1Char(':') + child->objectName();
        // An empty hint adds no key, so a hint that appears or disappears with the language
        // changes the set of keys, not just a value. The comparison of keys() in
        // switchAtRunTime_everyWindowFollows notices that.
        if (!child->toolTip().isEmpty())
            texts.insert(key + QStringLiteral(":hint"), child->toolTip());
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            texts.insert(key + QStringLiteral(":text"), button->text());
        if (auto *label = qobject_cast<QLabel *>(child))
            texts.insert(key + QStringLiteral(":text"), label->text());
        if (auto *table = qobject_cast<QTableView *>(child)) {
            for (int column = 0; column < table->model()->columnCount(); ++column)
                texts.insert(key + QStringLiteral(":head") + QString::number(column),
                             table->model()->headerData(column, Qt::Horizontal).toString());
        }
        if (auto *menu = qobject_cast<QMenu *>(child)) {
            // Only menus placed directly on the window are read; a submenu, or a menu belonging to
            // a control, has another parent.
            if (menu->parentWidget() != window)
                continue;
            // Items are told apart by object name alone, so of several unnamed items in one menu
            // only the last one's text stays in the map.
            for (const QAction *item : menu->actions())
                texts.insert(key + QLatin1Char(':') + item->objectName(), item->text());
        }
    }
}

} // namespace

// Qt Test runs initTestCase once before the tests and cleanup after each test function, and after
// each row of a test with data. The tests rely on that: they start from Russian, no saved choice
// and an empty m_boxes without setting these themselves.
class LanguageWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Holds both the data folder and the settings folder, "data" and "config", for the whole run.
    // It is removed with the test object, so windows built by different tests read the same
    // catalogues.
    QTemporaryDir m_dir;
    // Filled by the recorder set in initTestCase. Since cleanup empties it, a count taken in a
    // test covers that test alone, including what happened while its windows were being built.
    std::vector<ShownBox> m_boxes;

    // The windows made and used: the editors shown (their rows made), the calculator with a
    // wall, its page in the first viewer, the insulation window with its search shown, the
    // moisture window with its check, the house estimate with a house.
    std::unique_ptr<ProgramWindowSet> usedWindows() const
    {
        auto windows =
            std::make_unique<ProgramWindowSet>(DataFolderPlace{m_dir.filePath(QStringLiteral("data")), QString()});
        windows->startWindow()->show();
        ShowInFront(windows->materialsEditor());
        ShowInFront(windows->worksEditor());
        ShowInFront(windows->calculator());
        // The wall is set before the preview is refreshed and the page enlarged, so that the
        // preview picture and the viewer's page compared later are drawn from this wall.
        windows->calculator()->setWall(kWall);
        windows->calculator()->refreshPreview();
        windows->calculator()->enlargeCurrent();
        ShowInFront(windows->insulationWindow());
        // Runs the event loop until the search is over, because the insulation window's texts are
        // compared with its result. On a timeout the function gives null, as QVERIFY cannot be
        // used in a function that returns a value; callers have to check the pointer.
        if (!QTest::qWaitFor([&] { return !windows->insulationWindow()->searching(); }))
            return nullptr;
        ShowInFront(windows->moistureWindow());
        ShowInFront(windows->estimateWindow());
        windows->estimateWindow()->setHouse(QStringLiteral("Дача"), kHouse);
        return windows;
    }

    static QMap<QString, QString> shownTexts(const ProgramWindowSet &windows)
    {
        QMap<QString, QString> texts;
        for (QWidget *window : std::initializer_list<QWidget *>{
                 windows.startWindow(), windows.materialsEditor(), windows.worksEditor(), windows.calculator(),
                 windows.currentViewer(), windows.comparisonViewer(), windows.insulationWindow(),
                 windows.moistureWindow(), windows.estimateWindow()})
            CollectTexts(window, texts);
        return texts;
    }

    // The name has to be the object name of a descendant of the given type: findChild gives null
    // for no match, and the callers use the result at once.
    template <typename Control> static Control *control(QWidget *window, const char *name)
    {
        return window->findChild<Control *>(QLatin1String(name));
    }

    // The language menu opened from the start window, and one of its items chosen.
    static void chooseFromMenu(StartWindow *start, const char *item)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(500, 400), start->mapToGlobal(QPoint(500, 400)));
        QApplication::sendEvent(start, &event);
        // sendEvent comes back only after the window has handled the event, so a menu visible here
        // was popped up without blocking. That is what lets the next line trigger an item from the
        // same thread.
        QVERIFY(start->languageMenu()->isVisible());
        control<QAction>(start->languageMenu(), item)->trigger();
        start->languageMenu()->hide();
        QCoreApplication::processEvents(); // the windows' LanguageChange events
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Has to come before SetUpApplication and before the windows are made, so that the saved
        // language is read from and written to the temporary folder and not the settings of the
        // person running the tests.
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
        const QString data = m_dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        WriteCatalogue(data + QStringLiteral("/materials.txt"), kMaterials);
        WriteCatalogue(data + QStringLiteral("/works.txt"), kWorks);
        WriteCatalogue(data + QStringLiteral("/Дача.txt"), kWall.lines);
        SetUpApplication(*qApp);
        QCOMPARE(InstalledLanguage(), Language::Russian); // C.UTF-8 and nothing chosen
        // From here on a box ends up in m_boxes, where its title and text can be compared. The
        // recorder holds this object's pointer, so it must not be called after the object is gone.
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });
    }

    void cleanup()
    {
        InstallLanguage(Language::Russian);
        // Without this, the choice saved by one test would decide PreferredLanguage() in the next.
        // The path follows from the settings folder given in initTestCase and must change with it:
        // the result of remove() is ignored, since a test that chose no language may leave no
        // file, so a wrong path would go unnoticed.
        QFile::remove(m_dir.filePath(QStringLiteral("config/wallcalc/wallcalc.conf")));
        m_boxes.clear();
    }

    void windows_showTheirTexts_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Russian") << int(Language::Russian);
        QTest::newRow("Ukrainian") << int(Language::Ukrainian);
    }

    // Built in either language, every window shows its texts in it.
    void windows_showTheirTexts()
    {
        QFETCH(int, language);
        const bool uk = language == int(Language::Ukrainian);
        // Installed before the windows are built, so this test covers texts set during
        // construction; switchAtRunTime_everyWindowFollows covers texts changed afterwards.
        InstallLanguage(Language(language));
        const std::unique_ptr<ProgramWindowSet> windows = usedWindows();
        QVERIFY(windows);
        const auto text = [uk](const char *russian, const char *ukrainian) {
            return QString::fromUtf8(uk ? ukrainian : russian);
        };

        StartWindow *start = windows->startWindow();
        QCOMPARE(start->windowTitle(), QString());
        QCOMPARE(control<QAbstractButton>(start, "Button1")->text(),
                 text("Редактирование списка материалов", "Редагування списку матеріалів"));
        QCOMPARE(control<QAbstractButton>(start, "Button3")->text(),
                 text("Редактирование видов работ", "Редагування видів робіт"));
        QCOMPARE(control<QAbstractButton>(start, "Button2")->text(), text("Расчет стены", "Розрахунок стіни"));
        QCOMPARE(control<QAbstractButton>(start, "Button4")->text(), text("Смета дома", "Кошторис будинку"));
        QCOMPARE(control<QAction>(start, "LanguageRu")->isChecked(), !uk);
        QCOMPARE(control<QAction>(start, "LanguageUk")->isChecked(), uk);

        MaterialsEditor *materials = windows->materialsEditor();
        QCOMPARE(materials->windowTitle(),
                 text("Стеновые материалы: редактирование", "Стінові матеріали: редагування"));
        QCOMPARE(control<QAbstractButton>(materials, "Button1")->text(), text("Добавить новый", "Додати новий"));
        QCOMPARE(control<QLabel>(materials, "LName")->text(), text("Наименование", "Найменування"));
        QCOMPARE(control<QLabel>(materials, "Lwdth")->text(), text("Толщина, мм", "Товщина, мм"));
        QCOMPARE(control<QLabel>(materials, "LMass")->text(), text("Масса, кг/м²", "Маса, кг/м²"));
        QCOMPARE(control<QLabel>(materials, "Lprc")->text(), text("Стоимость, грн", "Вартість, грн"));
        QCOMPARE(control<QWidget>(materials, "RoEdit1")->toolTip(), text("Введите плотность", "Введіть щільність"));
        QCOMPARE(control<QWidget>(materials, "MCheck0")->toolTip(),
                 text("Активируйте ввод массы для данной позиции (деактивирует ввод плотности)",
                      "Увімкніть введення маси для цієї позиції (вимикає введення щільності)"));
        QCOMPARE(control<QAbstractButton>(materials, "Delete1")->text(), text("Удалить", "Видалити"));
        QCOMPARE(control<QLabel>(materials, "Lmu")->text(), QStringLiteral("μ"));
        QCOMPARE(control<QLabel>(materials, "Lwaste")->text(), QStringLiteral("Запас, %"));
        QCOMPARE(control<QLabel>(materials, "LpackName")->text(), text("Назв. уп.", "Назва уп."));
        QCOMPARE(control<QWidget>(materials, "MuEdit1")->toolTip(),
                 text("Паропроницаемость μ, мг/(м·ч·Па) (целая и дробная части отделяются точкой)",
                      "Паропроникність μ, мг/(м·год·Па) (ціла і дробова частини відокремлюються крапкою)"));
        // The number in a control's name is its row, counted from zero: row 1 is the second entry
        // of kMaterials. The material's name is data, so it stays "Цегла" in the Russian hint as
        // well.
        QCOMPARE(control<QWidget>(materials, "Delete1")->toolTip(), text("Удалить Цегла", "Видалити Цегла"));
        QCOMPARE(control<QWidget>(materials, "Delete1")->toolTip(), text("Удалить Цегла", "Видалити Цегла"));
        // A header label is as wide as its caption.
        const QLabel *mass = control<QLabel>(materials, "LMass");
        QCOMPARE(mass->width(), mass->fontMetrics().horizontalAdvance(mass->text()));

        WorksEditor *works = windows->worksEditor();
        QCOMPARE(works->windowTitle(), text("Стоимость работ", "Вартість робіт"));
        QCOMPARE(control<QAbstractButton>(works, "Button1")->text(), text("Добавить новый вид", "Додати новий вид"));
        QCOMPARE(control<QLabel>(works, "LName")->text(), text("Вид работ", "Вид робіт"));
        QCOMPARE(control<QWidget>(works, "PrcEdit0")->toolTip(),
                 text("Введите стоимость работ", "Введіть вартість робіт"));

        CalculatorWindow *calculator = windows->calculator();
        QCOMPARE(calculator->windowTitle(), text("Расчет стоимости стены", "Розрахунок вартості стіни"));
        QCOMPARE(control<QAbstractButton>(calculator, "Button6")->text(), text("Загрузить", "Завантажити"));
        QCOMPARE(control<QAbstractButton>(calculator, "Button7")->text(), text("Печать", "Друк"));
        QCOMPARE(control<QAbstractButton>(calculator, "Button9")->text(), text("Сохранить .jpg", "Зберегти .jpg"));
        QCOMPARE(control<QAbstractButton>(calculator, "Button11")->text(), text("Увеличить 2", "Збільшити 2"));
        QCOMPARE(control<QAbstractButton>(calculator, "Button12")->text(),
                 text("Подбор утеплителя", "Підбір утеплювача"));
        QCOMPARE(control<QAbstractButton>(calculator, "Button13")->text(),
                 text("Влажностный режим", "Вологісний режим"));
        QCOMPARE(control<QLabel>(calculator, "Label2")->text(), text("Толщина, мм:", "Товщина, мм:"));
        QCOMPARE(control<QAbstractButton>(calculator, "CheckBox1")->text(),
                 text("Считать теплопроводность", "Рахувати теплопровідність"));

        // The first viewer was given the wall's page by enlargeCurrent(), so its caption carries
        // the wall's title. Nothing was opened in the comparison viewer, which keeps the bare
        // caption.
        QCOMPARE(windows->currentViewer()->windowTitle(), text("Просмотр: Дача", "Перегляд: Дача"));
        QCOMPARE(windows->comparisonViewer()->windowTitle(), text("Просмотр", "Перегляд"));
        QCOMPARE(control<QAction>(windows->comparisonViewer()->menu(), "N3")->text(),
                 text("Подогнать под размер окна", "Підігнати до розміру вікна"));
        QCOMPARE(control<QAction>(windows->comparisonViewer()->menu(), "N5")->text(), text("Закрыть", "Закрити"));

        InsulationWindow *insulation = windows->insulationWindow();
        QCOMPARE(insulation->windowTitle(), text("Подбор утеплителя", "Підбір утеплювача"));
        QCOMPARE(control<QAbstractButton>(insulation, "ApplyButton")->text(), text("Применить", "Застосувати"));
        QCOMPARE(control<QAbstractButton>(insulation, "OtherTarget")->text(), text("Другое:", "Інше:"));
        QCOMPARE(control<QAbstractButton>(insulation, "DryOnly")->text(),
                 text("только без накопления влаги", "лише без накопичення вологи"));
        QVERIFY(insulation->search());
        const InsulationSearch &search = *insulation->search();
        // The resistance, the cost and the verdict come from the search itself, so this compares
        // the wording and the place of each value, not the calculation. Only the norm, 4.0, is
        // written out.
        QCOMPARE(control<QLabel>(insulation, "WallState")->text(),
                 text("Текущая стена: R = %1 м²·К/Вт, %2 грн/м² — норму 4.0 %3",
                      "Поточна стіна: R = %1 м²·К/Вт, %2 грн/м² — норму 4.0 %3")
                     .arg(search.resistance, search.cost,
                          search.meets ? text("выполняет", "виконує") : text("не выполняет", "не виконує")));
        const QAbstractItemModel *choices = control<QTableView>(insulation, "Choices")->model();
        QCOMPARE(choices->headerData(3, Qt::Horizontal).toString(), text("Стоимость\nгрн/м²", "Вартість\nгрн/м²"));
        QCOMPARE(choices->headerData(4, Qt::Horizontal).toString(), text("Разница\nгрн/м²", "Різниця\nгрн/м²"));

        MoistureWindow *moisture = windows->moistureWindow();
        QCOMPARE(moisture->windowTitle(), text("Влажностный режим", "Вологісний режим"));
        QCOMPARE(control<QAbstractButton>(moisture, "OutsideFirst")->text(),
                 text("первый слой снаружи", "перший шар ззовні"));
        QCOMPARE(control<QLabel>(moisture, "Verdict")->text(),
                 text("Итог: нет конденсации", "Підсумок: конденсації немає"));
        // The figures are fixed by kWall and kMaterials. The two layers alone give 0.25 / 0.7 +
        // 0.1 / 0.04 ≈ 2.857, and the expected R is about 0.158 more; changing a thickness or a
        // conductivity in the sample data changes this text.
        QCOMPARE(control<QLabel>(moisture, "Figures")->text(),
                 text("Конденсат за зиму Mc = 0.000 кг/м², высыхание за лето Mev = 0.000 кг/м²; R = 3.0156 м²·К/Вт",
                      "Конденсат за зиму Mc = 0.000 кг/м², висихання за літо Mev = 0.000 кг/м²; R = 3.0156 м²·К/Вт"));
        const QAbstractItemModel *interfaces = control<QTableView>(moisture, "Interfaces")->model();
        QCOMPARE(interfaces->headerData(0, Qt::Horizontal).toString(), text("Граница", "Межа"));
        QCOMPARE(interfaces->headerData(1, Qt::Horizontal).toString(), text("Z, м²·ч·Па/мг", "Z, м²·год·Па/мг"));
        QCOMPARE(interfaces->rowCount(), 3);

        EstimateWindow *estimate = windows->estimateWindow();
        QCOMPARE(estimate->windowTitle(), text("Смета дома", "Кошторис будинку"));
        QCOMPARE(control<QAbstractButton>(estimate, "SavePdfButton")->text(), text("Сохранить PDF", "Зберегти PDF"));
        QCOMPARE(control<QAbstractButton>(estimate, "AddOpeningButton")->text(),
                 text("Добавить проём", "Додати отвір"));
        QCOMPARE(control<QLabel>(estimate, "OpeningsTitle")->text(),
                 text("Проёмы участка «Фасад»:", "Отвори ділянки «Фасад»:"));
        QCOMPARE(estimate->loadDialog().filters(),
                 QStringList{text("Смета дома (*.house)", "Кошторис будинку (*.house)")});
        // The tables' heads and the totals are the estimate's, in the language installed.
        const QAbstractItemModel *sections = control<QTableView>(estimate, "Sections")->model();
        QCOMPARE(sections->headerData(0, Qt::Horizontal).toString(), SectionsTable({}, {}, true).nameTitle);
        QCOMPARE(sections->rowCount(), 1);
        const QAbstractItemModel *bill = control<QTableView>(estimate, "Bill")->model();
        QCOMPARE(bill->headerData(0, Qt::Horizontal).toString(), BillTable({}, true).nameTitle);
        QCOMPARE(control<QLabel>(estimate, "Totals")->text().split(QLatin1Char('\n')).constLast(),
                 text("Теплопотери через стены: укажите градусо-сутки, цену энергии и КПД",
                      "Тепловтрати через стіни: вкажіть градусо-доби, ціну енергії та ККД"));

        // An error box: the program's name in the language, the runtime's English text as it is.
        ShowError(QStringLiteral("Range check error"));
        // One box in total also shows that building and filling the windows raised none.
        QCOMPARE(m_boxes.size(), size_t(1));
        QCOMPARE(m_boxes.front().title, text("Стеновой калькулятор", "Стіновий калькулятор"));
        QCOMPARE(m_boxes.front().text, QStringLiteral("Range check error."));

        // Catches texts not named above, though only those with a letter Ukrainian lacks: a
        // leftover "Печать" has none and would pass here. The names in the sample data must be
        // free of these letters too, as they appear among the texts.
        if (uk) {
            for (const QString &shown : shownTexts(*windows))
                QVERIFY2(!shown.contains(kRussianOnly), qPrintable(shown));
        }
    }

    // Chosen from the start window's menu, the language reaches every open window at once:
    // every text in the new language, as if the windows had been built in it, the preview and
    // the viewer's page drawn in it, nothing moved; chosen back, every text is as before.
    void switchAtRunTime_everyWindowFollows()
    {
        const std::unique_ptr<ProgramWindowSet> windows = usedWindows();
        QVERIFY(windows);
        StartWindow *start = windows->startWindow();
        const QMap<QString, QString> russian = shownTexts(*windows);
        QList<QRect> places;
        for (const QWidget *child : start->findChildren<QWidget *>()) {
            if (child->window() == start)
                places.append(child->geometry());
        }
        const QImage russianPreview = control<PictureBox>(windows->calculator(), "dg")->picture();

        chooseFromMenu(start, "LanguageUk");
        QCOMPARE(InstalledLanguage(), Language::Ukrainian);
        QCOMPARE(SavedLanguage(), Language::Ukrainian);
        const QMap<QString, QString> ukrainian = shownTexts(*windows);
        // Compared before the loop, so that each value() below finds its key; a missing one would
        // give an empty string, which the loop accepts.
        QCOMPARE(ukrainian.keys(), russian.keys());
        for (auto it = russian.cbegin(); it != russian.cend(); ++it) {
            const QString &now = ukrainian.value(it.key());
            QVERIFY2(!now.contains(kRussianOnly), qPrintable(it.key() + QLatin1Char(' ') + now));
            // Finds Russian words without a telltale letter: "Печать" left as it was equals its
            // old text and is not in kSameInBoth, so it fails.
            if (now == it.value())
                QVERIFY2(now.isEmpty() || kSameInBoth.contains(now), qPrintable(it.key() + QLatin1Char(' ') + now));
        }
        QList<QRect> placesNow;
        for (const QWidget *child : start->findChildren<QWidget *>()) {
            if (child->window() == start)
                placesNow.append(child->geometry());
        }
        QCOMPARE(placesNow, places);

        CalculatorWindow *calculator = windows->calculator();
        const QImage preview = control<PictureBox>(calculator, "dg")->picture();
        QVERIFY(preview != russianPreview);
        // A fresh drawing of the same size and input must match pixel for pixel, which shows that
        // the preview was redrawn completely after the switch. The line before rules out a picture
        // that simply stayed the same.
        QVERIFY(preview == RenderPreview(preview.size(), calculator->previewInput()));
        QVERIFY(windows->currentViewer()->image()->picture() ==
                RenderReportSheet(CurrentSheetInput(calculator->previewInput())));

        // The same texts as windows built in Ukrainian.
        {
            // A second set is built while the first is still open, and is destroyed at the end of
            // this block, before the language is switched back.
            const std::unique_ptr<ProgramWindowSet> built = usedWindows();
            QVERIFY(built);
            QCOMPARE(shownTexts(*built), ukrainian);
        }

        chooseFromMenu(start, "LanguageRu");
        QCOMPARE(InstalledLanguage(), Language::Russian);
        QCOMPARE(SavedLanguage(), Language::Russian);
        QCOMPARE(shownTexts(*windows), russian);
        QVERIFY(control<PictureBox>(calculator, "dg")->picture() == russianPreview);
        QVERIFY(m_boxes.empty());
    }

    // The choice outlives the program: the next start takes it, whatever the locale.
    void savedChoice_isTheNextStartsLanguage()
    {
        QCOMPARE(PreferredLanguage(), Language::Russian);
        const std::unique_ptr<ProgramWindowSet> windows = usedWindows();
        QVERIFY(windows);
        chooseFromMenu(windows->startWindow(), "LanguageUk");
        // Changes the installed language only: the check that follows still finds Ukrainian as the
        // saved choice, which SetUpApplication then installs.
        InstallLanguage(Language::Russian); // as a new program would start, before its choice
        QCOMPARE(PreferredLanguage(), Language::Ukrainian);
        SetUpApplication(*qApp);
        QCOMPARE(InstalledLanguage(), Language::Ukrainian);
        QCOMPARE(control<QAbstractButton>(windows->startWindow(), "Button2")->text(),
                 QStringLiteral("Розрахунок стіни"));
    }
};

// Creates the QApplication that widgets and qApp need before the tests run.
QTEST_MAIN(LanguageWindowsTest)
#include "tst_language_windows.moc"
