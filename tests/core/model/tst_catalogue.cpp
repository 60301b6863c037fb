#include "core/model/Catalogue.h"

#include "core/model/Errors.h"

#include <QTest>

using namespace wallcalc;

namespace
{

QStringList Fields(const Material &m)
{
    return {m.name, m.thicknesses, m.lambda, m.density, m.massMode, m.mass, m.price, m.priceUnit, m.mu};
}

QStringList Fields(const Work &w)
{
    return {w.name, w.price};
}

// Names that match one another in letter case only, an empty name, and a sharp s.
const QList<Material> kNamedMaterials = MaterialsFromLines({
    QStringLiteral("Кирпич\t120"),
    QStringLiteral("КИРПИЧ\t250"),
    QStringLiteral("Газобетон D500\t300"),
    QStringLiteral("\t10"),
    QStringLiteral("Straße\t5"),
    QStringLiteral("STRASSE\t6"),
});

// The message of the ListIndexError `lookUp` throws, or "no error".
template <typename LookUp> QString LookUpError(LookUp lookUp)
{
    try {
        lookUp();
    } catch (const ListIndexError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

// A field holding every character a line cannot carry.
const QString kBreakers = QStringLiteral("a\tb\rc\nd") + QChar(0) + QStringLiteral("e");

} // namespace

class CatalogueTest : public QObject
{
    Q_OBJECT

private:
    static void addLineColumns()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields"); // in file order
        QTest::addColumn<QString>("written");
    }

private slots:
    void joinCatalogueFields_breakersBecomeSpaces()
    {
        QCOMPARE(JoinCatalogueFields({QStringLiteral(" Кирпич\tМ100 "), QStringLiteral("a\r\nb"),
                                      QString(QLatin1Char('x')) + QChar(0) + QLatin1Char('y'), QString()}),
                 QStringLiteral(" Кирпич М100 \ta  b\tx y\t"));
    }

    void takeFields_shortAndLongLines()
    {
        QCOMPARE(TakeFields(QStringLiteral("Кирпич"), 3),
                 (QStringList{QStringLiteral("Кирпич"), QString(), QString()}));
        QCOMPARE(TakeFields(QStringLiteral(" a \tb\tc\td"), 2),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(TakeFields(QString(), 2), (QStringList{QString(), QString()}));
    }

    void materialFromLine_thenToLine_data()
    {
        addLineColumns();
        QTest::newRow("all eight fields")
            << QStringLiteral("Кирпич\t120,250\t0.56\t800\t0\t\t950\tм³")
            << QStringList{QStringLiteral("Кирпич"), QStringLiteral("120,250"), QStringLiteral("0.56"),
                           QStringLiteral("800"),    QStringLiteral("0"),       QString(),
                           QStringLiteral("950"),    QStringLiteral("м³"),      QString()}
            << QStringLiteral("Кирпич\t120,250\t0.56\t800\t0\t\t950\tм³");
        QTest::newRow("nine fields: μ read and written")
            << QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t 0.3 ")
            << QStringList{QStringLiteral("Вата"), QStringLiteral("100"), QStringLiteral("0.038"),
                           QStringLiteral("35"),   QStringLiteral("0"),   QString(),
                           QStringLiteral("1500"), QStringLiteral("м³"),  QStringLiteral("0.3")}
            << QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t0.3");
        QTest::newRow("nine fields, μ empty: still nine")
            << QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t")
            << QStringList{QStringLiteral("Вата"), QStringLiteral("100"), QStringLiteral("0.038"),
                           QStringLiteral("35"),   QStringLiteral("0"),   QString(),
                           QStringLiteral("1500"), QStringLiteral("м³"),  QString()}
            << QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t");
        QTest::newRow("short line: the rest empty") << QStringLiteral("Кирпич\t20")
                                                    << QStringList{QStringLiteral("Кирпич"),
                                                                   QStringLiteral("20"),
                                                                   QString(),
                                                                   QString(),
                                                                   QString(),
                                                                   QString(),
                                                                   QString(),
                                                                   QString(),
                                                                   QString()}
                                                    << QStringLiteral("Кирпич\t20\t\t\t\t\t\t");
        QTest::newRow("fields past the ninth dropped")
            << QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                           QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")}
            << QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti");
        QTest::newRow("spaces and control characters trimmed as read, inner ones kept")
            << QStringLiteral(" Пена  плита \t 50 \t\x01.04\x1F\t\t 1\t\t\t м² ")
            << QStringList{QStringLiteral("Пена  плита"),
                           QStringLiteral("50"),
                           QStringLiteral(".04"),
                           QString(),
                           QStringLiteral("1"),
                           QString(),
                           QString(),
                           QStringLiteral("м²"),
                           QString()}
            << QStringLiteral("Пена  плита\t50\t.04\t\t1\t\t\tм²");
        QTest::newRow("empty line") << QString() << QStringList(9, QString()) << QStringLiteral("\t\t\t\t\t\t\t");
    }
    void materialFromLine_thenToLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QString, written);
        const Material material = Material::fromLine(line);
        QCOMPARE(Fields(material), fields);
        QCOMPARE(material.toLine(), written);
        QCOMPARE(MaterialsFromLines({line, line}), (QList<Material>{material, material}));
    }

    void materialMu_setAndCleared_fieldCountFollowsIt_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mu");
        QTest::addColumn<QString>("written");
        QTest::newRow("eight fields, μ given: nine")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³") << QStringLiteral("0.11")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t0.11");
        QTest::newRow("nine fields, μ cleared: nine, as read")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t0.11") << QString()
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t");
        QTest::newRow("ten fields, μ cleared: nine") << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t0.11\tx") << QString()
                                                     << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t");
        QTest::newRow("a new record without μ: eight") << QString() << QString() << QStringLiteral("\t\t\t\t\t\t\t");
        QTest::newRow("a new record with μ: nine")
            << QString() << QStringLiteral(".5") << QStringLiteral("\t\t\t\t\t\t\t\t.5");
    }
    void materialMu_setAndCleared_fieldCountFollowsIt()
    {
        QFETCH(QString, line);
        QFETCH(QString, mu);
        QFETCH(QString, written);
        Material material = Material::fromLine(line);
        material.mu = mu;
        QCOMPARE(material.toLine(), written);
        // What is written reads back as the same record.
        QCOMPARE(Fields(Material::fromLine(material.toLine())), Fields(material));
    }

    void workFromLine_thenToLine_data()
    {
        addLineColumns();
        QTest::newRow("name and price") << QStringLiteral("Монтаж кладки\t180")
                                        << QStringList{QStringLiteral("Монтаж кладки"), QStringLiteral("180")}
                                        << QStringLiteral("Монтаж кладки\t180");
        QTest::newRow("short line: no price")
            << QStringLiteral("  Покраска  ") << QStringList{QStringLiteral("Покраска"), QString()}
            << QStringLiteral("Покраска\t");
        QTest::newRow("extra fields dropped, spaces trimmed")
            << QStringLiteral(" Грунт\t 1,5 \tлишнее\t7") << QStringList{QStringLiteral("Грунт"), QStringLiteral("1,5")}
            << QStringLiteral("Грунт\t1,5");
        QTest::newRow("empty line") << QString() << QStringList{QString(), QString()} << QStringLiteral("\t");
    }
    void workFromLine_thenToLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QString, written);
        const Work work = Work::fromLine(line);
        QCOMPARE(Fields(work), fields);
        QCOMPARE(work.toLine(), written);
        QCOMPARE(WorksFromLines({line}), QList<Work>{work});
    }

    void toLine_tabCrLfNulInAFieldBecomeSpaces()
    {
        Material material;
        material.name = kBreakers;
        material.priceUnit = QStringLiteral(" м²\n");
        QCOMPARE(material.toLine(), QStringLiteral("a b c d e\t\t\t\t\t\t\t м² "));
        QCOMPARE((Work{QStringLiteral(" x "), kBreakers}.toLine()), QStringLiteral(" x \ta b c d e"));
    }

    void nameIndex_findsTheRecordMaterialNamedFinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position"); // -1: none
        QTest::newRow("the first of two that differ in case") << QStringLiteral("кирпич") << 0;
        QTest::newRow("the second's own spelling finds the first") << QStringLiteral("КИРПИЧ") << 0;
        QTest::newRow("another case") << QStringLiteral("газобетон d500") << 2;
        QTest::newRow("a beginning is no match") << QStringLiteral("Газобетон") << -1;
        QTest::newRow("a trailing space is no match") << QStringLiteral("Кирпич ") << -1;
        QTest::newRow("an empty name finds the empty-named record") << QString() << 3;
        QTest::newRow("a capital sharp s") << QStringLiteral("STRA") + QChar(0x1E9E) + QLatin1Char('E') << 4;
        QTest::newRow("ss is not a sharp s") << QStringLiteral("strasse") << 5;
        QTest::newRow("missing") << QStringLiteral("Пенопласт") << -1;
    }

    void nameIndex_findsTheRecordMaterialNamedFinds()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        const NameIndex index(MaterialNames(kNamedMaterials));
        QCOMPARE(index.firstNamed(name), position);
        if (position >= 0) {
            QCOMPARE(&MaterialNamed(kNamedMaterials, index, name), &kNamedMaterials.at(position));
            QCOMPARE(&MaterialNamed(kNamedMaterials, name), &kNamedMaterials.at(position));
        } else {
            QCOMPARE(LookUpError([&] { MaterialNamed(kNamedMaterials, index, name); }),
                     QStringLiteral("List index out of bounds (-1)"));
            QCOMPARE(LookUpError([&] { MaterialNamed(kNamedMaterials, name); }),
                     QStringLiteral("List index out of bounds (-1)"));
        }
    }

    void nameIndex_emptyCatalogue_findsNothing()
    {
        QCOMPARE(NameIndex().firstNamed(QString()), -1);
        QCOMPARE(NameIndex(QStringList()).firstNamed(QStringLiteral("Кирпич")), -1);
        QCOMPARE(LookUpError([] { MaterialNamed({}, NameIndex(), QString()); }),
                 QStringLiteral("List index out of bounds (-1)"));
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
