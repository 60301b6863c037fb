// The chooser's inline completion where its entries are many or change: the first entry that
// begins with what was typed, letter case ignored, whatever changed the entries before.
#include "ui/widgets/Chooser.h"

#include "support/TypeText.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include <memory>

using namespace wallcalc;

namespace
{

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

    Chooser &make(const QStringList &entries)
    {
        m_chooser = std::make_unique<Chooser>();
        m_chooser->setEntries(entries);
        m_changes = std::make_unique<QSignalSpy>(m_chooser.get(), &Chooser::userChanged);
        return *m_chooser;
    }

    // Empties the text as the program does, then types `text`.
    void typeAfresh(const QString &text)
    {
        m_chooser->setEditText(QString());
        TypeText(m_chooser.get(), text);
    }

    QString text() const { return m_chooser->currentText(); }
    QString selected() const { return m_chooser->lineEdit()->selectedText(); }

private slots:
    void cleanup()
    {
        m_changes.reset();
        m_chooser.reset();
    }

    void longList_completesToTheFirstMatchLetterCaseIgnored()
    {
        Chooser &chooser = make(LongList());
        TypeText(&chooser, QStringLiteral("Кир"));
        QCOMPARE(text(), QStringLiteral("кирпич б"));
        QCOMPARE(selected(), QStringLiteral("пич б"));
        QCOMPARE(chooser.currentIndex(), 3000);
        // The first key changed the text; the next two completed to the same entry.
        QCOMPARE(m_changes->count(), 1);

        TypeText(&chooser, QStringLiteral("ПИЧ а"));
        QCOMPARE(text(), QStringLiteral("КИРПИЧ А"));
        QCOMPARE(selected(), QString());
        QCOMPARE(chooser.currentIndex(), 3001);
        QCOMPARE(m_changes->count(), 2);

        typeAfresh(QStringLiteral("материал 04999"));
        QCOMPARE(text(), QStringLiteral("Материал 04999"));
        QCOMPARE(chooser.currentIndex(), 4999);
        // One beyond the list begins nothing: it goes in as typed, an edit.
        const int before = m_changes->count();
        TypeText(&chooser, QStringLiteral("9"));
        QCOMPARE(text(), QStringLiteral("Материал 049999"));
        QCOMPARE(m_changes->count(), before + 1);
        QCOMPARE(chooser.entries(), LongList());
    }

    void completion_foldsLettersOneForOne()
    {
        make({QStringLiteral("Straße"), QStringLiteral("Strasse")});
        // A capital sharp s is a sharp s; "ss" is not.
        TypeText(m_chooser.get(), QStringLiteral("STRA") + QChar(0x1E9E));
        QCOMPARE(text(), QStringLiteral("Straße"));
        typeAfresh(QStringLiteral("strass"));
        QCOMPARE(text(), QStringLiteral("Strasse"));
        QCOMPARE(selected(), QStringLiteral("e"));
    }

    void replacedEntries_completeFromTheNewOnes()
    {
        Chooser &chooser = make({QStringLiteral("Газобетон D500"), QStringLiteral("Гипс")});
        TypeText(&chooser, QStringLiteral("г"));
        QCOMPARE(text(), QStringLiteral("Газобетон D500"));

        chooser.setEntries({QStringLiteral("Гранит"), QStringLiteral("Газобетон D400")});
        QCOMPARE(text(), QStringLiteral("Газобетон D500")); // the text stays as it is
        typeAfresh(QStringLiteral("г"));
        QCOMPARE(text(), QStringLiteral("Гранит"));
        typeAfresh(QStringLiteral("га"));
        QCOMPARE(text(), QStringLiteral("Газобетон D400"));
        // "Г" completed to "Гранит"; "Ги" begins nothing and goes in as typed.
        typeAfresh(QStringLiteral("ги"));
        QCOMPARE(text(), QStringLiteral("Ги"));

        chooser.setEntries({});
        typeAfresh(QStringLiteral("г"));
        QCOMPARE(text(), QStringLiteral("г"));
        QCOMPARE(chooser.entries(), QStringList());
    }

    void entriesChangedAnotherWay_completeFromWhatIsShown()
    {
        Chooser &chooser = make({QStringLiteral("Газобетон"), QStringLiteral("Кирпич")});
        TypeText(&chooser, QStringLiteral("к"));
        QCOMPARE(text(), QStringLiteral("Кирпич"));

        chooser.setItemText(1, QStringLiteral("Керамзит"));
        typeAfresh(QStringLiteral("к"));
        QCOMPARE(text(), QStringLiteral("Керамзит"));

        chooser.insertItem(0, QStringLiteral("Клинкер"));
        typeAfresh(QStringLiteral("к"));
        QCOMPARE(text(), QStringLiteral("Клинкер"));

        chooser.removeItem(0);
        chooser.addItem(QStringLiteral("Камень"));
        typeAfresh(QStringLiteral("ка"));
        QCOMPARE(text(), QStringLiteral("Камень"));

        auto *model = new QStringListModel({QStringLiteral("Кирпич М150"), QStringLiteral("Пенопласт")}, &chooser);
        chooser.setModel(model);
        typeAfresh(QStringLiteral("к"));
        QCOMPARE(text(), QStringLiteral("Кирпич М150"));
        model->setStringList({QStringLiteral("Пеноплекс"), QStringLiteral("Кирпич М200")});
        typeAfresh(QStringLiteral("к"));
        QCOMPARE(text(), QStringLiteral("Кирпич М200"));
        QCOMPARE(chooser.entries(), (QStringList{QStringLiteral("Пеноплекс"), QStringLiteral("Кирпич М200")}));
    }
};

QTEST_MAIN(ChooserTest)
#include "tst_chooser.moc"
