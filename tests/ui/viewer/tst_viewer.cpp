// The viewer window: its layout, the zoom arithmetic of the menu commands and of resizing,
// opening and reopening, hiding on close, the popup menu, and how the picture is drawn.
#include "ui/viewer/SheetViewer.h"
#include "ui/widgets/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

// A picture whose every pixel says where it came from is not needed: a flat colour shows where
// the picture lands, the window's background where it does not.
QImage Flat(QSize size, QColor color)
{
    QImage picture(size, QImage::Format_RGB32);
    // A QImage built from a size and a format starts with undefined pixels, so the fill is what
    // makes the picture's content predictable.
    picture.fill(color);
    return picture;
}

// Finds a menu command by its object name, not its caption, so the tests can trigger it as a click
// would. The lookup gives null for a name that no action carries, and the callers trigger the
// result unchecked, so the name must match exactly.
QAction *Item(SheetViewer &viewer, const char *name)
{
    return viewer.menu()->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which surround every test and
// every data row, and the slots ending in _data, which supply the rows. Each run therefore starts
// from a new hidden viewer, and no zoom, caption or picture carries over from another test.
class ViewerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SheetViewer> m_viewer;

private slots:
    void init() { m_viewer = std::make_unique<SheetViewer>(nullptr); }
    void cleanup() { m_viewer.reset(); }

    void created_hiddenWithItsLayout()
    {
        SheetViewer &viewer = *m_viewer;
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Просмотр"));
        QCOMPARE(viewer.size(), QSize(202, 263));
        QCOMPARE(viewer.minimumSize(), QSize(202, 263));
        // QWIDGETSIZE_MAX is Qt's value for no limit; a real maximum appears only once a picture
        // has been opened.
        QCOMPARE(viewer.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(viewer.pos(), QPoint(0, 0));
        const Qt::WindowFlags flags = viewer.windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));

        QCOMPARE(viewer.scrollBox()->objectName(), QStringLiteral("ScrollBox1"));
        QCOMPARE(viewer.scrollBox()->geometry(), QRect(0, 0, 202, 263));
        QCOMPARE(viewer.scrollBox()->frameShape(), QFrame::NoFrame);
        QCOMPARE(viewer.scrollBox()->widget(), viewer.image());
        QCOMPARE(viewer.image()->objectName(), QStringLiteral("Image1"));
        QCOMPARE(viewer.image()->pos(), QPoint(0, 0));

        // The menu is flattened into name=caption strings so that one comparison covers the order,
        // names, captions and number of items. A separator is written as "-", which tells it apart
        // from a command whose caption is empty.
        QStringList items;
        for (QAction *action : viewer.menu()->actions())
            items << action->objectName() + QLatin1Char('=') +
                         (action->isSeparator() ? QStringLiteral("-") : action->text());
        // The outer parentheses are needed: without them the preprocessor would split the braced
        // list at its commas into extra macro arguments.
        QCOMPARE(items, (QStringList{QStringLiteral("N1=Увеличить"), QStringLiteral("N2=Уменьшить"),
                                     QStringLiteral("N3=Подогнать под размер окна"), QStringLiteral("N4=-"),
                                     QStringLiteral("N5=Закрыть")}));
    }

    // Each row gives the window size, the image size before the command, the command's object name
    // and the image size expected after it. Client sizes must not go below 202 x 263, because
    // resize() would raise them to the window's minimum.
    void menuCommands_zoomArithmetic_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QSize>("result");
        const QSize small(202, 263);
        QTest::newRow("in: both grow by 100") << small << QSize(500, 700) << QByteArray("N1") << QSize(600, 800);
        // 2050 + 100 = 2150 is cut to 2100 and 2900 + 100 = 3000 to 2970, each without regard to
        // the other, so the proportions may change.
        QTest::newRow("in: each dimension capped by itself")
            << small << QSize(2050, 2900) << QByteArray("N1") << QSize(2100, 2970);
        QTest::newRow("in: full width, only the height grows")
            << small << QSize(2100, 2600) << QByteArray("N1") << QSize(2100, 2700);
        QTest::newRow("in: at full size stays") << small << QSize(2100, 2970) << QByteArray("N1") << QSize(2100, 2970);
        QTest::newRow("out: both shrink by 100") << small << QSize(600, 800) << QByteArray("N2") << QSize(500, 700);
        // 1000 - 100 = 900 is under the client width and becomes 950, while the height of 900 is
        // well above 400 and stands.
        QTest::newRow("out: never below the client area")
            << QSize(950, 400) << QSize(1000, 1000) << QByteArray("N2") << QSize(950, 900);
        QTest::newRow("out: from the fitted size stays")
            << QSize(400, 500) << QSize(400, 500) << QByteArray("N2") << QSize(400, 500);
        // Fitting takes the client size as it is, without keeping the image's proportions: 1000 x
        // 1400 becomes 400 x 500.
        QTest::newRow("fit: shrinks to the client area")
            << QSize(400, 500) << QSize(1000, 1400) << QByteArray("N3") << QSize(400, 500);
        QTest::newRow("fit: grows to the client area")
            << QSize(600, 700) << QSize(300, 300) << QByteArray("N3") << QSize(600, 700);
    }
    void menuCommands_zoomArithmetic()
    {
        QFETCH(QSize, client);
        QFETCH(QSize, image);
        QFETCH(QByteArray, item);
        QFETCH(QSize, result);
        SheetViewer &viewer = *m_viewer;
        viewer.resize(client); // hidden: the resize handler waits for the showing
        viewer.image()->resize(image);
        // trigger() runs the connected command before it returns, so the result can be compared at
        // once, without waiting for events.
        Item(viewer, item.constData())->trigger();
        QCOMPARE(viewer.image()->size(), result);
    }

    void open_fitsSetsTheLimitAndShows()
    {
        SheetViewer &viewer = *m_viewer;
        const QImage sheet = Flat(QSize(2100, 2970), Qt::red);
        OpenViewer(viewer, QStringLiteral("Просмотр: "), sheet);
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Просмотр: ")); // the trailing space kept
        // QImage's equality compares size and pixels, so this holds for a copy of the sheet as
        // well as for the same data.
        QCOMPARE(viewer.image()->picture(), sheet);
        QCOMPARE(viewer.image()->size(), viewer.size());
        // The window may grow until the whole sheet shows at full size, and no further.
        QCOMPARE(viewer.maximumSize(), QSize(2100, 2970));
        QCOMPARE(viewer.minimumSize(), QSize(202, 263));
    }

    void reopen_replacesCaptionAndPictureAndFitsAgain()
    {
        SheetViewer &viewer = *m_viewer;
        OpenViewer(viewer, QStringLiteral("Просмотр: Дача"), Flat(QSize(2100, 2970), Qt::red));
        viewer.resize(500, 600);
        // A visible window may receive its resize event only later, from the event loop;
        // QTRY_COMPARE keeps processing events until the sizes agree or the time runs out.
        QTRY_COMPARE(viewer.image()->size(), QSize(500, 600));
        for (int step = 0; step < 3; ++step)
            viewer.zoomIn();
        // Three steps of 100 take 500 x 600 to 800 x 900, so the image no longer matches the
        // window and the refit on reopening can be seen.
        QCOMPARE(viewer.image()->size(), QSize(800, 900));

        // The same size in another colour: only the pixels can show that the picture was replaced.
        const QImage second = Flat(QSize(2100, 2970), Qt::blue);
        OpenViewer(viewer, QStringLiteral("Просмотр: Дом"), second);
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Просмотр: Дом"));
        QCOMPARE(viewer.image()->picture(), second);
        // The window keeps its 500 x 600 across the reopening, and the zoomed image is brought
        // back to that size.
        QCOMPARE(viewer.image()->size(), QSize(500, 600));
        QCOMPARE(viewer.maximumSize(), QSize(2100, 2970));
    }

    void resize_growsTheImageOnlyWhereTheWindowExceedsIt()
    {
        SheetViewer &viewer = *m_viewer;
        OpenViewer(viewer, QStringLiteral("Просмотр: "), Flat(QSize(2100, 2970), Qt::red));
        viewer.resize(400, 500);
        QTRY_COMPARE(viewer.image()->size(), QSize(400, 500));
        viewer.zoomIn();         // 500 x 600
        viewer.resize(450, 700); // narrower than the image, taller than it
        QTRY_COMPARE(viewer.size(), QSize(450, 700));
        // Each dimension is the larger of image and window: max(500, 450) = 500 and max(600, 700)
        // = 700.
        QCOMPARE(viewer.image()->size(), QSize(500, 700));
        QCOMPARE(viewer.scrollBox()->geometry(), QRect(0, 0, 450, 700));
        viewer.resize(300, 300); // smaller: the image stays, the box scrolls
        QTRY_COMPARE(viewer.size(), QSize(300, 300));
        QCOMPARE(viewer.image()->size(), QSize(500, 700));
        // A scroll bar's maximum is above zero only when the content exceeds the viewport. Here
        // the image overhangs the 300 x 300 window by at least 200 across and 400 down.
        QVERIFY(viewer.scrollBox()->horizontalScrollBar()->maximum() > 0);
        QVERIFY(viewer.scrollBox()->verticalScrollBar()->maximum() > 0);
    }

    void close_hidesAndKeepsEverything()
    {
        SheetViewer &viewer = *m_viewer;
        const QImage sheet = Flat(QSize(2100, 2970), Qt::red);
        OpenViewer(viewer, QStringLiteral("Просмотр: Дача"), sheet);
        viewer.zoomIn();
        // Taken after the zoom, when the image is larger than the window, so a refit on closing
        // would show up as a changed size.
        const QSize image = viewer.image()->size();
        Item(viewer, "N5")->trigger();
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Просмотр: Дача"));
        QCOMPARE(viewer.image()->picture(), sheet);
        QCOMPARE(viewer.image()->size(), image);
        QCOMPARE(viewer.maximumSize(), QSize(2100, 2970));
        // The title bar's close box does the same.
        OpenViewer(viewer, QStringLiteral("Просмотр: Дача"), sheet);
        // close() returns true when the window accepts the close event. The viewer must outlive
        // it, since it is read below and m_viewer still owns it until cleanup.
        QVERIFY(viewer.close());
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.image()->picture(), sheet);
    }

    void rightButtonRelease_opensTheMenuAtTheCursor()
    {
        SheetViewer &viewer = *m_viewer;
        OpenViewer(viewer, QStringLiteral("Просмотр: "), Flat(QSize(2100, 2970), Qt::red));
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        // A release is sent without a press before it, so the menu has to depend on the release
        // alone, and on the right button only.
        QTest::mouseRelease(viewer.image(), Qt::LeftButton, {}, QPoint(40, 50));
        QTest::mouseRelease(viewer.image(), Qt::MiddleButton, {}, QPoint(40, 50));
        QVERIFY(!viewer.menu()->isVisible());
        QTest::mouseRelease(viewer.image(), Qt::RightButton, {}, QPoint(40, 50));
        QTRY_VERIFY(viewer.menu()->isVisible());
        // The expected place is the same local point, 40,50 in the image, converted to screen
        // coordinates, so it holds wherever the window was put.
        const QPoint cursor = viewer.image()->mapToGlobal(QPoint(40, 50));
        QCOMPARE(viewer.menu()->pos(), cursor);
        // An open popup grabs mouse and keyboard, so it is closed before the viewer is destroyed.
        viewer.menu()->close();
    }

    void picture_fittedCentredOnTheWindowBackground_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("picture"); // where it must show, in window pixels
        // A 210 x 297 picture (the sheet's shape) in a wider and in a taller image.
        QTest::newRow("wide window: bands left and right") << QSize(500, 297) << QRect(145, 0, 210, 297);
        // The width allows a scale of 1, leaving 500 - 297 = 203 spare rows; half of that is
        // 101.5, and the picture starts at row 101. In the wide row above, (500 - 210) / 2 gives
        // exactly 145.
        QTest::newRow("tall window: bands above and below") << QSize(210, 500) << QRect(0, 101, 210, 297);
        QTest::newRow("twice the size, no band") << QSize(420, 594) << QRect(0, 0, 420, 594);
    }
    void picture_fittedCentredOnTheWindowBackground()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, picture);
        SheetViewer &viewer = *m_viewer;
        // The size is set before opening because opening fits the image to the window as it then
        // stands.
        viewer.resize(client);
        OpenViewer(viewer, QStringLiteral("Просмотр: "), Flat(QSize(210, 297), Qt::red));
        // The window must stay larger than the 210 x 297 picture, so its maximum cannot simply be
        // the picture's own size.
        QTRY_COMPARE(viewer.size(), client);
        // In Format_RGB32 pixel() reports full opacity, which makes the values comparable with
        // those of qRgb().
        const QImage shown = viewer.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb red = qRgb(255, 0, 0);
        const QRgb background = viewer.palette().color(QPalette::Window).rgb();
        // If the palette's background were red as well, the bands could not be told from the
        // picture.
        QVERIFY(background != red);
        // A grid of samples stands in for every pixel: a 500 x 297 window needs 100 x 43 of them.
        // The first mismatch ends the test through QFAIL and reports its position and its colour
        // in hexadecimal.
        for (int y = 0; y < client.height(); y += 7) {
            for (int x = 0; x < client.width(); x += 5) {
                const QRgb expected = picture.contains(x, y) ? red : background;
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3").arg(x).arg(y).arg(shown.pixel(x, y), 0, 16)));
            }
        }
        QCOMPARE(shown.pixel(picture.left(), picture.top()), red);
        // right() and bottom() are the last pixels inside the rectangle, 354 for left 145 and
        // width 210. The two corners are checked apart because the grid can step over them.
        QCOMPARE(shown.pixel(picture.right(), picture.bottom()), red);
    }

    void picture_scaledSmoothly()
    {
        // One-pixel black and white stripes at half size average to grey: fine lines and small
        // print turn lighter instead of vanishing or doubling as with nearest-pixel sampling.
        QImage stripes(400, 400, QImage::Format_RGB32);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x)
                stripes.setPixel(x, y, x % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        SheetViewer &viewer = *m_viewer;
        // The 400 x 400 stripes are limited by the width of 200, so they are drawn at half size as
        // 200 x 200, with a band of 50 rows above and below.
        viewer.resize(200, 300);
        OpenViewer(viewer, QStringLiteral("Просмотр: "), stripes);
        const QImage shown = viewer.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // All three points lie within the picture's rows 50 to 249, and their columns are both
        // even and odd.
        for (const QPoint at : {QPoint(10, 60), QPoint(101, 150), QPoint(190, 240)}) {
            const int grey = qGray(shown.pixel(at));
            // Black 0 and white 255 average to about 127; the margin allows for rounding and
            // filter differences, while an unblended stripe would give 0 or 255 and fail.
            QVERIFY2(grey > 96 && grey < 160, qPrintable(QStringLiteral("grey %1").arg(grey)));
        }
        // The scaled copy is made once per size: the next repaint reuses it.
        const QImage &first = viewer.image()->scaledPicture(QSize(200, 200));
        // constBits() gives the address of the pixel data, so this compares storage and not
        // colours. Unlike bits(), it does not detach a shared image, which would change the
        // address.
        QCOMPARE(viewer.image()->scaledPicture(QSize(200, 200)).constBits(), first.constBits());
    }
};

// Creates the QApplication that widgets need before any can be built, then runs the slots. The moc
// file is included after it because the Q_OBJECT class is declared in this source file rather than
// in a header.
QTEST_MAIN(ViewerTest)
#include "tst_viewer.moc"
