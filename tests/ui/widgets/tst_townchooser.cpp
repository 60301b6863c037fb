// The town chooser: typing offers the towns that begin so, a pick or a whole name chooses and
// reports the degree-days, the indoor temperature changes them, and the choice is kept for the
// next chooser.
#include "ui/widgets/TownChooser.h"

#include "core/io/UserSettings.h"
#include "core/lang/Language.h"

#include "support/TypeText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

} // namespace

// Drives one TownChooser through its child widgets with simulated keys, clicks and signals, then
// compares the towns offered, the townChosen signals recorded and the chooser's state. make()
// builds a shown, active chooser with a fresh spy, and the typing helpers act on whichever chooser
// is current. offered() and reports() flatten the popup and the spy into string lists, so one
// comparison checks both content and order. Settings go to a temporary folder and are emptied
// before each test, so a second make() within a test sees just what that test has kept.
class TownChooserTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    std::unique_ptr<TownChooser> m_chooser;
    std::unique_ptr<QSignalSpy> m_chosen;

    // Replaces the current chooser and its spy; the returned reference is good until the next
    // make() or cleanup(). Calling it twice in one test plays the part of a restarted program.
    TownChooser &make()
    {
        m_chosen.reset();
        // The new chooser is constructed before the assignment destroys the old one, so a choice
        // it restores must have been stored while the old one was still alive.
        m_chooser = std::make_unique<TownChooser>();
        // The spy attaches after construction, so reports() covers what is emitted from here on,
        // showing and focusing included.
        m_chosen = std::make_unique<QSignalSpy>(m_chooser.get(), &TownChooser::townChosen);
        m_chooser->show();
        m_chooser->activateWindow();
        // Focus changes and popups need an active window. The function returns a reference, so
        // QVERIFY, which returns without a value, cannot be used here; qFatal ends the run
        // instead.
        if (!QTest::qWaitForWindowActive(m_chooser.get()))
            qFatal("the chooser's window is not active");
        townBox()->setFocus();
        return *m_chooser;
    }
    // Looked up by object name at each call, because make() replaces the widgets. A chooser must
    // exist.
    QComboBox *townBox() const { return m_chooser->findChild<QComboBox *>(QStringLiteral("TownBox")); }
    QLineEdit *indoorBox() const { return m_chooser->findChild<QLineEdit *>(QStringLiteral("IndoorEdit")); }
    QCompleter *completer() const { return townBox()->completer(); }
    // What the list under the box offers, while it is shown.
    QStringList offered() const
    {
        QStringList names;
        if (!completer()->popup()->isVisible())
            return names;
        // The popup shows the completer's filtered model, so these rows are the matches and not
        // the whole list of 57.
        const QAbstractItemModel *model = completer()->popup()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }
    // Each report as "town D".
    QStringList reports() const
    {
        QStringList texts;
        // The signal's arguments are read by position: a name and a whole number, so "Київ" and
        // 3558 become "Київ 3558".
        for (const QList<QVariant> &report : *m_chosen)
            texts.append(report[0].toString() + QLatin1Char(' ') + QString::number(report[1].toLongLong()));
        return texts;
    }
    void typeTown(const QString &text)
    {
        townBox()->lineEdit()->clear();
        TypeText(townBox(), text);
    }
    void typeIndoor(const QString &text)
    {
        // Taking the focus first also makes the town box lose it, which counts as leaving that
        // box.
        indoorBox()->setFocus();
        indoorBox()->clear();
        TypeText(indoorBox(), text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        // setPath affects only settings objects created later, so it must run before any chooser
        // is made. Without it the tests would read and clear the settings of whoever runs them.
        QSettings::setPath(UserSettingsFormat(), QSettings::UserScope, m_settings.path());
    }

    // Runs before every test and every data row, so no town or temperature carries over.
    void init() { UserSettings().clear(); }

    void cleanup()
    {
        // The chooser goes before the language is put back, so no live widget has to follow the
        // change. This runs after a failed test too, and the next one starts in Russian again.
        m_chosen.reset();
        m_chooser.reset();
        InstallLanguage(Language::Russian);
    }

    void typing_offersTheTownsBeginningSo_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("towns");
        QTest::newRow("small letters") << QStringLiteral("ки")
                                       << QStringList{QStringLiteral("Київ"), QStringLiteral("Кирилівка")};
        QTest::newRow("capitals") << QStringLiteral("КИ")
                                  << QStringList{QStringLiteral("Київ"), QStringLiteral("Кирилівка")};
        QTest::newRow("Ukrainian letters")
            << QStringLiteral("і") << QStringList{QStringLiteral("Івано-Франківськ"), QStringLiteral("Ізмаїл")};
        // The typed apostrophe is the curly one, while the list's name has the straight one; they
        // must match.
        QTest::newRow("another apostrophe") << QStringLiteral("міжгір’") << QStringList{QStringLiteral("Міжгір'я")};
        QTest::newRow("a name whole") << QStringLiteral("одеса") << QStringList{QStringLiteral("Одеса")};
        // "Ки" still has matches on the way, but "Кие" has none, so the list must close again.
        QTest::newRow("nothing begins so") << QStringLiteral("Киев") << QStringList{};
    }
    void typing_offersTheTownsBeginningSo()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, towns);
        make();
        typeTown(typed);
        // The box keeps the typed text, letter case included: matches appear only in the list,
        // with no completion inside the box.
        QCOMPARE(townBox()->currentText(), typed);
        QCOMPARE(offered(), towns);
        // Offering chooses nothing.
        QCOMPARE(reports(), QStringList());
        QCOMPARE(m_chooser->town(), nullptr);
    }

    void typing_aShorterText_offersMoreAgain()
    {
        make();
        typeTown(QStringLiteral("кри"));
        QCOMPARE(offered(), QStringList{QStringLiteral("Кривий Ріг")});
        QTest::keyClick(townBox(), Qt::Key_Backspace);
        QTest::keyClick(townBox(), Qt::Key_Backspace);
        QCOMPARE(townBox()->currentText(), QStringLiteral("к"));
        QCOMPARE(offered().size(), 7);
        QTest::keyClick(townBox(), Qt::Key_Backspace);
        // An empty text begins every name, yet it offers nothing instead of the whole list.
        QCOMPARE(offered(), QStringList());
    }

    // The names are the list's own, Ukrainian, in either interface language; the captions follow it.
    void inUkrainian_namesStayAndCaptionsFollow()
    {
        InstallLanguage(Language::Ukrainian);
        make();
        QCOMPARE(m_chooser->findChildren<QLabel *>().first()->text(), QStringLiteral("Місто:"));
        QCOMPARE(townBox()->count(), 57);
        QCOMPARE(townBox()->itemText(0), QStringLiteral("Ай-Петрі"));
        typeTown(QStringLiteral("ЛЬ"));
        QCOMPARE(offered(), QStringList{QStringLiteral("Львів")});
        InstallLanguage(Language::Russian);
        // Retried while events are processed, since the change of language may reach the captions
        // through the event loop.
        QTRY_COMPARE(m_chooser->findChildren<QLabel *>().first()->text(), QStringLiteral("Город:"));
        QCOMPARE(townBox()->itemText(0), QStringLiteral("Ай-Петрі"));
    }

    void pickFromTheOfferedList_choosesAndReports()
    {
        make();
        typeTown(QStringLiteral("кр"));
        QCOMPARE(offered(), (QStringList{QStringLiteral("Кривий Ріг"), QStringLiteral("Кропивницький")}));
        QAbstractItemView *popup = completer()->popup();
        const QModelIndex second = popup->model()->index(1, 0);
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // popup itself.
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(second).center());
        // (20 − (−0.3)) · 176 = 3572.8.
        QCOMPARE(reports(), QStringList{QStringLiteral("Кропивницький 3573")});
        QCOMPARE(townBox()->currentText(), QStringLiteral("Кропивницький"));
        QCOMPARE(m_chooser->town()->name, QStringLiteral("Кропивницький"));
        // An ExactDecimal pairs digits with a count of decimals: 3572.8 is rounded to the whole
        // 3573, with 0 decimals.
        QCOMPARE(m_chooser->degreeDays(), (ExactDecimal{3573, 0}));
    }

    void pickWithTheKeys_choosesAndReports()
    {
        make();
        typeTown(QStringLiteral("кр"));
        // No row is current when the list opens: the first Down reaches "Кривий Ріг", the second
        // "Кропивницький".
        QTest::keyClick(completer()->popup(), Qt::Key_Down);
        QTest::keyClick(completer()->popup(), Qt::Key_Down);
        QTest::keyClick(completer()->popup(), Qt::Key_Return);
        QCOMPARE(reports(), QStringList{QStringLiteral("Кропивницький 3573")});
        QCOMPARE(townBox()->currentText(), QStringLiteral("Кропивницький"));
    }

    // Enter on a beginning chooses nothing: the list stays for a pick.
    void beginningAndEnter_choosesNothing()
    {
        make();
        typeTown(QStringLiteral("чернів"));
        QTest::keyClick(townBox(), Qt::Key_Return);
        QCOMPARE(reports(), QStringList());
        QCOMPARE(m_chooser->town(), nullptr);
    }

    void wholeNameAndEnter_choosesOnce()
    {
        make();
        typeTown(QStringLiteral("київ"));
        // Enter makes a line edit emit both returnPressed and editingFinished, yet one report must
        // come of it. (20 − (−0.1)) · 177 = 3557.7, reported as 3558.
        QTest::keyClick(townBox(), Qt::Key_Return);
        QCOMPARE(reports(), QStringList{QStringLiteral("Київ 3558")});
        QCOMPARE(townBox()->currentText(), QStringLiteral("Київ"));
    }

    void wholeNameAndLeaving_chooses()
    {
        make();
        typeTown(QStringLiteral("ЛЬВІВ"));
        // With the list closed first, the focus change alone has to choose the town.
        completer()->popup()->hide();
        indoorBox()->setFocus();
        // (20 − 0.4) · 180 = 3528.
        QCOMPARE(reports(), QStringList{QStringLiteral("Львів 3528")});
        QCOMPARE(townBox()->currentText(), QStringLiteral("Львів"));
    }

    void pickFromTheBoxsOwnList_chooses()
    {
        make();
        QCOMPARE(townBox()->count(), 57);
        const int index = townBox()->findText(QStringLiteral("Одеса"));
        QVERIFY(index >= 0);
        townBox()->setCurrentIndex(index);
        // A combo box emits activated only for a user's pick, not for setCurrentIndex, so the test
        // emits it by hand.
        emit townBox()->activated(index);
        // (20 − 2) · 159 = 2862.
        QCOMPARE(reports(), QStringList{QStringLiteral("Одеса 2862")});
        // Picked again, it is not reported again: the window's field holds its figure.
        emit townBox()->activated(index);
        QCOMPARE(reports().size(), 1);
        // After the window cleared it (a figure typed by hand), it is.
        m_chooser->clearTown();
        townBox()->setCurrentIndex(index);
        emit townBox()->activated(index);
        QCOMPARE(reports().size(), 2);
    }

    void aNameOfNoTown_leavesNoneChosen()
    {
        make();
        typeTown(QStringLiteral("київ"));
        QTest::keyClick(townBox(), Qt::Key_Return);
        QCOMPARE(m_chooser->town()->name, QStringLiteral("Київ"));
        // The earlier choice is dropped on leaving the box: no degree-days, no further report and
        // no stored town, though the typed text stays.
        typeTown(QStringLiteral("Киев"));
        indoorBox()->setFocus();
        QCOMPARE(m_chooser->town(), nullptr);
        QCOMPARE(m_chooser->degreeDays(), std::nullopt);
        QCOMPARE(townBox()->currentText(), QStringLiteral("Киев"));
        QCOMPARE(reports().size(), 1);
        QVERIFY(!UserSettings().contains(QStringLiteral("climate/town")));
    }

    // (18 − (−0.1)) · 177 = 3203.7; (18.5 − (−0.1)) · 177 = 3292.2.
    void indoorTemperature_reportsTheTownAgain()
    {
        make();
        QCOMPARE(indoorBox()->text(), QStringLiteral("20"));
        typeTown(QStringLiteral("київ"));
        QTest::keyClick(townBox(), Qt::Key_Return);
        typeIndoor(QStringLiteral("18"));
        // "1" on the way is no temperature: nothing is reported for it.
        QCOMPARE(reports(), (QStringList{QStringLiteral("Київ 3558"), QStringLiteral("Київ 3204")}));
        // On the way to 18,5 the box holds 18 again: the same temperature, not reported twice.
        typeIndoor(QStringLiteral("18,5"));
        QCOMPARE(reports(),
                 (QStringList{QStringLiteral("Київ 3558"), QStringLiteral("Київ 3204"), QStringLiteral("Київ 3292")}));
        // 185 with one decimal is 18.5; the comma typed is taken as a decimal separator.
        QCOMPARE(m_chooser->indoorTemperature(), (ExactDecimal{185, 1}));
        const qsizetype count = reports().size();
        // Too warm: not used, and leaving the box puts the last good text back.
        typeIndoor(QStringLiteral("26"));
        // Neither the "2" on the way nor 26 itself is accepted, so the count stands still.
        QCOMPARE(reports().size(), count);
        townBox()->setFocus();
        QCOMPARE(indoorBox()->text(), QStringLiteral("18,5"));
        QCOMPARE(m_chooser->degreeDays(), (ExactDecimal{3292, 0}));
    }

    void indoorTemperature_withoutATown_reportsNothing()
    {
        make();
        // The temperature is taken even without a town, ready for the next one chosen.
        typeIndoor(QStringLiteral("22"));
        QCOMPARE(reports(), QStringList());
        QCOMPARE(m_chooser->indoorTemperature(), (ExactDecimal{22, 0}));
    }

    // The window clears the town when a figure is typed by hand.
    void clearTown_forgetsWithoutReporting()
    {
        make();
        typeTown(QStringLiteral("суми"));
        QTest::keyClick(townBox(), Qt::Key_Return);
        QCOMPARE(reports(), QStringList{QStringLiteral("Суми 4023")});
        m_chooser->clearTown();
        QCOMPARE(m_chooser->town(), nullptr);
        QCOMPARE(townBox()->currentText(), QString());
        QCOMPARE(reports().size(), 1);
        // A second chooser shows that clearing also removed the stored town, not just the text on
        // screen.
        make();
        QCOMPARE(m_chooser->town(), nullptr);
        QCOMPARE(townBox()->currentText(), QString());
    }

    void choice_isRestoredByANewChooser()
    {
        make();
        typeTown(QStringLiteral("чернівці"));
        QTest::keyClick(townBox(), Qt::Key_Return);
        typeIndoor(QStringLiteral("21.5"));
        // (20 − 0.5) · 176 = 3432; at 21 on the way 3608; at 21.5 3696.
        QCOMPARE(reports(), (QStringList{QStringLiteral("Чернівці 3432"), QStringLiteral("Чернівці 3608"),
                                         QStringLiteral("Чернівці 3696")}));

        make();
        QCOMPARE(m_chooser->town()->name, QStringLiteral("Чернівці"));
        QCOMPARE(townBox()->currentText(), QStringLiteral("Чернівці"));
        // The text comes back as it was typed, with its point, not rewritten with a comma.
        QCOMPARE(indoorBox()->text(), QStringLiteral("21.5"));
        // (21.5 − 0.5) · 176 = 3696.
        QCOMPARE(m_chooser->degreeDays(), (ExactDecimal{3696, 0}));
        // Restoring reports nothing: the window keeps its own field.
        QCOMPARE(reports(), QStringList());
    }

    void keptChoice_thatNamesNoTown_isNotChosen()
    {
        UserSettings settings;
        settings.setValue(QStringLiteral("climate/town"), QStringLiteral("Атлантида"));
        // 40 lies beyond the accepted range, where 26 is already too warm, so the default 20 must
        // take its place.
        settings.setValue(QStringLiteral("climate/indoor"), QStringLiteral("40"));
        // Writes the values out before the chooser opens its own settings.
        settings.sync();
        make();
        QCOMPARE(m_chooser->town(), nullptr);
        QCOMPARE(townBox()->currentText(), QString());
        QCOMPARE(indoorBox()->text(), QStringLiteral("20"));
        QCOMPARE(m_chooser->indoorTemperature(), (ExactDecimal{20, 0}));
    }
};

QTEST_MAIN(TownChooserTest)
#include "tst_townchooser.moc"
