// The chooser's inline completion where its entries are many or change: the first entry that
// begins with what was typed, letter case ignored, whatever changed the entries before.
#include "ui/widgets/Chooser.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

// Types text key by key, as a keyboard does (QTest::keyClicks knows ASCII only).
void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// 5,000 names that all begin alike, with three that differ only in letter case further down.
QStringList LongList()
{
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names.append(QStringLiteral("Материал %1").arg(i, 5, 10, QLatin1Char('0')));
    names[3000] = QStringLiteral("кирпич б");
    names[3001] = QStringLiteral("КИРПИЧ А");
    names[4000] = QStringLiteral("Кирпич");
    return names;
}

} // namespace

class ChooserTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Chooser> m_chooser;
    std::unique_ptr<QSignalSpy> m_changes;

    Chooser &Make(const QStringList &entries)
    {
        m_chooser = std::make_unique<Chooser>();
        m_chooser->setEntries(entries);
        m_changes = std::make_unique<QSignalSpy>(m_chooser.get(), &Chooser::userChanged);
        return *m_chooser;
    }

    // Empties the text as the program does, then types `text`.
    void TypeAfresh(const QString &text)
    {
        m_chooser->setEditText(QString());
        TypeText(m_chooser.get(), text);
    }

    QString Text() const { return m_chooser->currentText(); }
    QString Selected() const { return m_chooser->lineEdit()->selectedText(); }

private slots:
    void cleanup()
    {
        m_changes.reset();
        m_chooser.reset();
    }

    void longList_completesToTheFirstMatchLetterCaseIgnored()
    {
        Chooser &chooser = Make(LongList());
        TypeText(&chooser, QStringLiteral("Кир"));
        QCOMPARE(Text(), QStringLiteral("кирпич б"));
        QCOMPARE(Selected(), QStringLiteral("пич б"));
        QCOMPARE(chooser.currentIndex(), 3000);
        // The first key changed the text; the next two completed to the same entry.
        QCOMPARE(m_changes->count(), 1);

        TypeText(&chooser, QStringLiteral("ПИЧ а"));
        QCOMPARE(Text(), QStringLiteral("КИРПИЧ А"));
        QCOMPARE(Selected(), QString());
        QCOMPARE(chooser.currentIndex(), 3001);
        QCOMPARE(m_changes->count(), 2);

        TypeAfresh(QStringLiteral("материал 04999"));
        QCOMPARE(Text(), QStringLiteral("Материал 04999"));
        QCOMPARE(chooser.currentIndex(), 4999);
        // One beyond the list begins nothing: it goes in as typed, an edit.
        const int before = m_changes->count();
        TypeText(&chooser, QStringLiteral("9"));
        QCOMPARE(Text(), QStringLiteral("Материал 049999"));
        QCOMPARE(m_changes->count(), before + 1);
        QCOMPARE(chooser.entries(), LongList());
    }

    void completion_foldsLettersOneForOne()
    {
        Make({QStringLiteral("Straße"), QStringLiteral("Strasse")});
        // A capital sharp s is a sharp s; "ss" is not.
        TypeText(m_chooser.get(), QStringLiteral("STRA") + QChar(0x1E9E));
        QCOMPARE(Text(), QStringLiteral("Straße"));
        TypeAfresh(QStringLiteral("strass"));
        QCOMPARE(Text(), QStringLiteral("Strasse"));
        QCOMPARE(Selected(), QStringLiteral("e"));
    }

    void replacedEntries_completeFromTheNewOnes()
    {
        Chooser &chooser = Make({QStringLiteral("Газобетон D500"), QStringLiteral("Гипс")});
        TypeText(&chooser, QStringLiteral("г"));
        QCOMPARE(Text(), QStringLiteral("Газобетон D500"));

        chooser.setEntries({QStringLiteral("Гранит"), QStringLiteral("Газобетон D400")});
        QCOMPARE(Text(), QStringLiteral("Газобетон D500")); // the text stays as it is
        TypeAfresh(QStringLiteral("г"));
        QCOMPARE(Text(), QStringLiteral("Гранит"));
        TypeAfresh(QStringLiteral("га"));
        QCOMPARE(Text(), QStringLiteral("Газобетон D400"));
        // "Г" completed to "Гранит"; "Ги" begins nothing and goes in as typed.
        TypeAfresh(QStringLiteral("ги"));
        QCOMPARE(Text(), QStringLiteral("Ги"));

        chooser.setEntries({});
        TypeAfresh(QStringLiteral("г"));
        QCOMPARE(Text(), QStringLiteral("г"));
        QCOMPARE(chooser.entries(), QStringList());
    }

    void entriesChangedAnotherWay_completeFromWhatIsShown()
    {
        Chooser &chooser = Make({QStringLiteral("Газобетон"), QStringLiteral("Кирпич")});
        TypeText(&chooser, QStringLiteral("к"));
        QCOMPARE(Text(), QStringLiteral("Кирпич"));

        chooser.setItemText(1, QStringLiteral("Керамзит"));
        TypeAfresh(QStringLiteral("к"));
        QCOMPARE(Text(), QStringLiteral("Керамзит"));

        chooser.insertItem(0, QStringLiteral("Клинкер"));
        TypeAfresh(QStringLiteral("к"));
        QCOMPARE(Text(), QStringLiteral("Клинкер"));

        chooser.removeItem(0);
        chooser.addItem(QStringLiteral("Камень"));
        TypeAfresh(QStringLiteral("ка"));
        QCOMPARE(Text(), QStringLiteral("Камень"));

        auto *model = new QStringListModel({QStringLiteral("Кирпич М150"), QStringLiteral("Пенопласт")}, &chooser);
        chooser.setModel(model);
        TypeAfresh(QStringLiteral("к"));
        QCOMPARE(Text(), QStringLiteral("Кирпич М150"));
        model->setStringList({QStringLiteral("Пеноплекс"), QStringLiteral("Кирпич М200")});
        TypeAfresh(QStringLiteral("к"));
        QCOMPARE(Text(), QStringLiteral("Кирпич М200"));
        QCOMPARE(chooser.entries(), (QStringList{QStringLiteral("Пеноплекс"), QStringLiteral("Кирпич М200")}));
    }
};

QTEST_MAIN(ChooserTest)
#include "tst_chooser.moc"
