// The wheel rule for choosers: without the keyboard focus a combo box leaves the wheel to
// the scroll area around it; with the focus it steps through its list. Wheel turns are fed
// in as the window system delivers them, so they travel up the widgets as a real one does.
#include "ui/widgets/WheelGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "support/WheelSupport.h"

#include <memory>

using namespace wallcalc;

namespace
{

// A scroll area far taller than its view, with an edit box that may hold the focus and a
// chooser near the top showing entry 1 of 3.
struct Fixture {
    std::unique_ptr<QScrollArea> area = std::make_unique<QScrollArea>();
    QLineEdit *other = nullptr;
    QComboBox *combo = nullptr;

    explicit Fixture(bool editable)
    {
        auto *content = new QWidget;
        content->resize(300, 3000);
        other = new QLineEdit(content);
        other->setGeometry(10, 60, 100, 21);
        combo = new QComboBox(content);
        combo->setEditable(editable);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        combo->setCurrentIndex(1);
        combo->setGeometry(10, 20, 100, 21);
        TakeWheelOnlyWithFocus(combo);
        area->setWidget(content);
        area->resize(320, 200);
        area->show();
        area->activateWindow();
    }

    int scrolled() const { return area->verticalScrollBar()->value(); }
};

} // namespace

class WheelGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void wheel_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("editable, unfocused: the area scrolls") << true << false << 1 << true;
        QTest::newRow("editable, focused: the next entry") << true << true << 2 << false;
        QTest::newRow("list only, unfocused: the area scrolls") << false << false << 1 << true;
        QTest::newRow("list only, focused: the next entry") << false << true << 2 << false;
    }
    void wheel()
    {
        QFETCH(bool, editable);
        QFETCH(bool, focused);
        QFETCH(int, index);
        QFETCH(bool, scrolls);
        Fixture f(editable);
        QVERIFY(QTest::qWaitForWindowActive(f.area.get()));
        (focused ? static_cast<QWidget *>(f.combo) : f.other)->setFocus();
        QCOMPARE(f.combo->hasFocus(), focused);
        QCOMPARE(f.scrolled(), 0);

        TurnWheelOver(f.combo, -1);

        QCOMPARE(f.combo->currentIndex(), index);
        QCOMPARE(f.combo->currentText(), QString(QLatin1Char("abc"[index])));
        QCOMPARE(f.scrolled() > 0, scrolls);
        // Nor does the wheel give it the focus (combo boxes take it from the wheel by default).
        QCOMPARE(f.combo->hasFocus(), focused);
    }

    void focusPolicy_wheelFocusBecomesStrong_otherPoliciesStay()
    {
        QComboBox combo;
        TakeWheelOnlyWithFocus(&combo);
        QCOMPARE(combo.focusPolicy(), Qt::StrongFocus);
        QComboBox fixed;
        fixed.setFocusPolicy(Qt::NoFocus);
        TakeWheelOnlyWithFocus(&fixed);
        QCOMPARE(fixed.focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(WheelGuardTest)
#include "tst_wheelguard.moc"
