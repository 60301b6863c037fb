// Every window on a laptop's screen: 1366 × 768 less a task bar leaves about 1366 × 728. The
// off-screen platform is given a screen of that size (its whole screen is its free area) and
// frames of its own; every window, shown as the program shows it, lies inside.
#include "core/io/DataFolder.h"
#include "ui/app/ProgramWindowSet.h"
#include "ui/app/StartWindow.h"
#include "ui/calculator/CalculatorWindow.h"
#include "ui/calculator/InsulationWindow.h"
#include "ui/calculator/MoistureWindow.h"
#include "ui/catalogues/MaterialsEditor.h"
#include "ui/catalogues/WorksEditor.h"
#include "ui/estimate/EstimateWindow.h"
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/EnsureDataFolder.h"
#include "ui/widgets/ErrorBox.h"
#include "ui/widgets/ProgramWindows.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace wallcalc;

namespace
{

constexpr QRect kLaptop(0, 0, 1366, 728);

QString Describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

class LaptopScreenTest : public QObject
{
    Q_OBJECT

private:
    std::vector<ShownBox> m_boxes;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        SetUpApplication(*qApp);
        SetBoxRecorder([this](const ShownBox &box) { m_boxes.push_back(box); });
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kLaptop);
    }

    // The moisture window under the calculator's composer, the estimate over the start window,
    // the editors, the viewers: each frame inside the screen, each first size the designed one.
    void everyWindow_shown_liesInsideTheScreen()
    {
        ProgramWindowSet windows(DataFolderPlace{m_dir.filePath(QStringLiteral("data")), QString()});
        windows.startWindow()->show();
        struct Shown {
            QWidget *window;
            QSize size;
        };
        const std::vector<Shown> shown{
            {windows.materialsEditor(), QSize(1180, 566)}, {windows.worksEditor(), QSize(792, 566)},
            {windows.calculator(), QSize(792, 566)},       {windows.insulationWindow(), QSize(860, 500)},
            {windows.moistureWindow(), QSize(820, 640)},   {windows.estimateWindow(), QSize(1240, 660)},
            {windows.currentViewer(), QSize(202, 263)},    {windows.comparisonViewer(), QSize(202, 263)},
        };
        QVERIFY(kLaptop.contains(windows.startWindow()->frameGeometry()));
        for (const Shown &item : shown) {
            ShowInFront(item.window);
            QCoreApplication::processEvents();
            QCOMPARE(item.window->size(), item.size);
            const QRect frame = item.window->frameGeometry();
            QVERIFY(frame.height() > item.size.height()); // a frame of its own
            QVERIFY2(kLaptop.contains(frame),
                     qPrintable(item.window->objectName() + QLatin1Char(' ') + Describe(frame)));
            // A real title bar of 30 pixels and borders of 8 still fit.
            QVERIFY2(item.size.width() + 16 <= kLaptop.width() && item.size.height() + 30 + 8 <= kLaptop.height(),
                     qPrintable(item.window->objectName()));
        }
        QVERIFY(m_boxes.empty());
    }

    void placeInside_data()
    {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("placed");
        const QMargins frame(8, 30, 8, 8);
        QTest::newRow("fits: as wanted") << QPoint(100, 60) << QSize(792, 566) << frame << kLaptop << QPoint(100, 60);
        // Under the calculator's composer: lifted until its bottom border stands on the task bar,
        // the frame taken as the place or the client area.
        QTest::newRow("moisture window under the composer")
            << QPoint(273, 400) << QSize(820, 640) << frame << kLaptop << QPoint(273, 30);
        QTest::newRow("past the right and bottom")
            << QPoint(1300, 700) << QSize(202, 263) << frame << kLaptop << QPoint(1148, 397);
        QTest::newRow("above and left of the area")
            << QPoint(-50, -20) << QSize(202, 263) << frame << QRect(40, 28, 1326, 700) << QPoint(40, 58);
        QTest::newRow("taller than the area: its title bar inside")
            << QPoint(300, 300) << QSize(1240, 760) << frame << kLaptop << QPoint(110, 30);
        QTest::newRow("no frame known") << QPoint(900, 500) << QSize(820, 640) << QMargins() << kLaptop
                                        << QPoint(546, 88);
    }
    void placeInside()
    {
        QFETCH(QPoint, wanted);
        QFETCH(QSize, size);
        QFETCH(QMargins, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, placed);
        QCOMPARE(PlaceInside(wanted, size, frame, area), placed);
        if (size.width() + frame.left() + frame.right() > area.width() ||
            size.height() + 2 * frame.top() + frame.bottom() > area.height())
            return;
        // Read as the frame's place, the frame lies inside; read as the client area's, the title
        // bar and the bottom border do.
        const QRect asFrame(placed, size.grownBy(frame));
        const QRect asClient(placed - QPoint(frame.left(), frame.top()), size.grownBy(frame));
        QVERIFY2(area.contains(asFrame), qPrintable(Describe(asFrame)));
        QVERIFY2(asClient.top() >= area.top() && asClient.bottom() <= area.bottom(), qPrintable(Describe(asClient)));
    }
};

// The screen is the platform's to make: it is configured before the application starts.
int main(int argc, char *argv[])
{
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("screen.json"));
    QFile json(file);
    if (!json.open(QIODevice::WriteOnly) ||
        json.write(R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366,
                       "height": 728, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})") < 0)
        return 2;
    json.close();
    // Named from the folder it is in: the platform's options are split at colons, and a Windows
    // path has one after its drive letter.
    if (!QDir::setCurrent(config.path()))
        return 2;
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=screen.json"));
    QApplication app(argc, argv);
    LaptopScreenTest test;
    const int result = QTest::qExec(&test, argc, argv);
    QDir::setCurrent(QDir::tempPath()); // so that the folder can go (Windows keeps a current one)
    return result;
}

#include "tst_laptopscreen.moc"
