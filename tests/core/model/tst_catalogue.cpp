/*
 * Checks how materials and works are read from tab-separated catalogue lines, written back, and
 * found by name. Most tests run a line through fromLine, compare the fields, then compare toLine
 * with the expected text, because the number of fields written depends both on what was read and
 * on what is set now. The lookup tests share one fixed list of materials, whose order matters: of
 * names that differ only in letter case, the first one wins. Failed lookups are compared by the
 * message of the error they throw.
 */
#include "core/model/Catalogue.h"

#include "core/model/Errors.h"

#include <QTest>

using namespace wallcalc;

namespace
{

// Lists the fields in the order they have in a line, μ ninth, so that a mismatch reports the index
// of the field. The three after μ are left to BuyingFields.
QStringList Fields(const Material &m)
{
    return {m.name, m.thicknesses, m.lambda, m.density, m.massMode, m.mass, m.price, m.priceUnit, m.mu};
}

// The fields after μ: waste, pack size, pack name.
QStringList BuyingFields(const Material &m)
{
    return {m.waste, m.packSize, m.packName};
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
    // Only ListIndexError is turned into text; another exception type would escape and fail the
    // test. A lookup that succeeds gives "no error", which matches no expected message.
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

// Qt Test runs the private slots and pairs a slot with the rows of the slot named the same plus
// "_data". A renamed test must therefore take its data slot along.
class CatalogueTest : public QObject
{
    Q_OBJECT

private:
    // Stands outside the slots section so that Qt Test does not run it as a test. The column names
    // and types have to agree with the QFETCH lines of the tests that use them.
    static void addLineColumns()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields"); // in file order
        QTest::addColumn<QString>("written");
    }

private slots:
    void joinCatalogueFields_breakersBecomeSpaces()
    {
        // A breaker becomes one space each, so CR LF leaves two: "a\r\nb" gives "a  b". Joining
        // does not trim, hence the outer spaces of the first field stay, and the empty last field
        // still gets its tab.
        QCOMPARE(JoinCatalogueFields({QStringLiteral(" Кирпич\tМ100 "), QStringLiteral("a\r\nb"),
                                      QString(QLatin1Char('x')) + QChar(0) + QLatin1Char('y'), QString()}),
                 QStringLiteral(" Кирпич М100 \ta  b\tx y\t"));
    }

    void takeFields_shortAndLongLines()
    {
        // The result has exactly the number of fields asked for: one field given and three wanted
        // leaves two empty strings at the end.
        QCOMPARE(TakeFields(QStringLiteral("Кирпич"), 3),
                 (QStringList{QStringLiteral("Кирпич"), QString(), QString()}));
        // Reading trims the fields, unlike joining. With two wanted out of four, "c" and "d" are
        // dropped.
        QCOMPARE(TakeFields(QStringLiteral(" a \tb\tc\td"), 2),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // Even an empty line fills up to the full count, so callers can index the result without
        // checking its size.
        QCOMPARE(TakeFields(QString(), 2), (QStringList{QString(), QString()}));
    }

    void materialFromLine_thenToLine_data()
    {
        addLineColumns();
        // The ninth expected field is μ, empty here. The written line ends at the unit with no tab
        // after it, since eight fields were read and μ is not set.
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
        // The tab at the end makes a ninth, empty field. It has to survive writing, so the record
        // must remember how many fields it was read with and not judge by μ alone.
        QTest::newRow("nine fields, μ empty: still nine")
            << QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t")
            << QStringList{QStringLiteral("Вата"), QStringLiteral("100"), QStringLiteral("0.038"),
                           QStringLiteral("35"),   QStringLiteral("0"),   QString(),
                           QStringLiteral("1500"), QStringLiteral("м³"),  QString()}
            << QStringLiteral("Вата\t100\t0.038\t35\t0\t\t1500\tм³\t");
        // Eight fields is the least that is written: two are read, and the six missing ones come
        // out as empty, seven tabs in the line.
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
        // Thirteen fields are read and "m" is lost. Fields() shows only the first nine, but "j",
        // "k" and "l" are kept as the buying fields, which the written text proves.
        QTest::newRow("fields past the twelfth dropped")
            << QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                           QStringLiteral("g"), QStringLiteral("h"), QStringLiteral("i")}
            << QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl");
        // Trimming takes control characters as well as spaces, so \x01 and \x1F around ".04" go.
        // The two spaces inside the name stay, as nothing is collapsed.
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
        // An empty line still gives a record, with empty fields, and it is written as seven tabs,
        // not as an empty line.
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
        // The list reader must agree with fromLine, and it keeps both of two identical lines
        // rather than merging them.
        QCOMPARE(MaterialsFromLines({line, line}), (QList<Material>{material, material}));
    }

    // The field count is settled when the line is written, from the count read and the fields set
    // at that moment. These rows change μ in between, in both directions.
    void materialMu_setAndCleared_fieldCountFollowsIt_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mu");
        QTest::addColumn<QString>("written");
        QTest::newRow("eight fields, μ given: nine")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³") << QStringLiteral("0.11")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t0.11");
        // Clearing μ does not shrink the line back to eight: nine were read, so the last tab
        // stays.
        QTest::newRow("nine fields, μ cleared: nine, as read")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t0.11") << QString()
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t");
        // The tenth field, "5", is the waste. It calls for the full twelve, and the cleared μ must
        // leave an empty place before it, or the waste would be read as μ next time.
        QTest::newRow("ten fields, μ cleared: twelve")
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t0.11\t5") << QString()
            << QStringLiteral("a\t1\t0.5\t\t0\t\t2\tм³\t\t5\t\t");
        // Material::fromLine of an empty line serves as a new record here. It has no remembered
        // ninth field, so μ alone decides between eight and nine.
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

    // A line keeps the fields it was read with: eight or nine as before, twelve once it has any
    // field after μ; written again, a written line stays as it is.
    void materialBuyingFields_readAndWrittenBack_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mu");
        QTest::addColumn<QStringList>("buying"); // waste, pack size, pack name
        QTest::addColumn<QString>("written");
        // Holds exactly eight fields, the sixth one empty. The rows append to it, so the first tab
        // they add starts μ, the second the waste, the third the pack size and the fourth the pack
        // name.
        const QString wool = QStringLiteral("Вата минеральная фасадная\t50,80,100\t0.038\t140\t0\t\t4300\tм³");
        QTest::newRow("eight fields: eight") << wool << QString() << QStringList(3, QString()) << wool;
        QTest::newRow("nine fields: nine") << wool + QStringLiteral("\t0.72") << QStringLiteral("0.72")
                                           << QStringList(3, QString()) << wool + QStringLiteral("\t0.72");
        QTest::newRow("ten fields: the waste, written with twelve")
            << wool + QStringLiteral("\t0.72\t3") << QStringLiteral("0.72")
            << QStringList{QStringLiteral("3"), QString(), QString()} << wool + QStringLiteral("\t0.72\t3\t\t");
        // Nothing after the unit has a value, yet ten fields were read, so twelve are written. The
        // number of fields counts here, not whether they are filled.
        QTest::newRow("ten fields, μ and waste empty: twelve")
            << wool + QStringLiteral("\t\t") << QString() << QStringList(3, QString())
            << wool + QStringLiteral("\t\t\t\t");
        QTest::newRow("eleven fields: twelve") << wool + QStringLiteral("\t0.72\t3\t0.288") << QStringLiteral("0.72")
                                               << QStringList{QStringLiteral("3"), QStringLiteral("0.288"), QString()}
                                               << wool + QStringLiteral("\t0.72\t3\t0.288\t");
        QTest::newRow("twelve fields: as read")
            << wool + QStringLiteral("\t0.72\t3\t0.288\tуп.") << QStringLiteral("0.72")
            << QStringList{QStringLiteral("3"), QStringLiteral("0.288"), QStringLiteral("уп.")}
            << wool + QStringLiteral("\t0.72\t3\t0.288\tуп.");
        // Four tabs and no text after the unit: a twelve-field line keeps its length even when it
        // says nothing beyond the eighth field.
        QTest::newRow("twelve fields, all empty: twelve")
            << wool + QStringLiteral("\t\t\t\t") << QString() << QStringList(3, QString())
            << wool + QStringLiteral("\t\t\t\t");
        // The literal is split after \x01 because a hex escape takes in as many hex digits as
        // follow; joined, "\x0150" would be one different character.
        QTest::newRow("twelve fields trimmed as read, inner spaces kept")
            << wool + QStringLiteral("\t0.72\t 10 \t\x01"
                                     "50\x1F\t  большой рулон ")
            << QStringLiteral("0.72")
            << QStringList{QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("большой рулон")}
            << wool + QStringLiteral("\t0.72\t10\t50\tбольшой рулон");
        QTest::newRow("thirteen fields: the last dropped")
            << wool + QStringLiteral("\t0.72\t5\t1.8\tподдон\tлишнее") << QStringLiteral("0.72")
            << QStringList{QStringLiteral("5"), QStringLiteral("1.8"), QStringLiteral("поддон")}
            << wool + QStringLiteral("\t0.72\t5\t1.8\tподдон");
    }
    void materialBuyingFields_readAndWrittenBack()
    {
        QFETCH(QString, line);
        QFETCH(QString, mu);
        QFETCH(QStringList, buying);
        QFETCH(QString, written);
        const Material material = Material::fromLine(line);
        // The name and the unit are the first and the eighth field. Checking them shows that the
        // longer lines do not shift the fields before μ.
        QCOMPARE(material.name, QStringLiteral("Вата минеральная фасадная"));
        QCOMPARE(material.priceUnit, QStringLiteral("м³"));
        QCOMPARE(material.mu, mu);
        QCOMPARE(BuyingFields(material), buying);
        QCOMPARE(material.toLine(), written);
        const Material again = Material::fromLine(written);
        // Equality must not depend on the exact count read: in the ten-field rows, material came
        // from ten fields and again from twelve, and they still have to compare equal.
        QCOMPARE(again, material);
        QCOMPARE(again.toLine(), written);
    }

    // Giving a record any field after μ writes all twelve; clearing them keeps the twelve a line
    // was read with.
    void materialBuyingFields_set_twelveFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("buying"); // waste, pack size, pack name
        QTest::addColumn<QString>("written");
        const QString mesh = QStringLiteral("Базовый слой с сеткой\t5\t0.93\t\t1\t8\t280\tм²");
        // Eleven tabs come before the pack name, as it is the twelfth field. The empty fields
        // before it must be written, or it would be read back as another field.
        QTest::newRow("a new record, only a pack name")
            << QString() << QStringList{QString(), QString(), QStringLiteral("рулон")}
            << QStringLiteral("\t\t\t\t\t\t\t\t\t\t\tрулон");
        QTest::newRow("eight fields, only a pack name: μ empty")
            << mesh << QStringList{QString(), QString(), QStringLiteral("рулон")}
            << mesh + QStringLiteral("\t\t\t\tрулон");
        // The waste is the tenth field, so μ stays in front of it and two empty fields follow to
        // make twelve.
        QTest::newRow("nine fields, only a waste: μ kept")
            << mesh + QStringLiteral("\t0.072") << QStringList{QStringLiteral("10"), QString(), QString()}
            << mesh + QStringLiteral("\t0.072\t10\t\t");
        QTest::newRow("eight fields, only a pack size")
            << mesh << QStringList{QString(), QStringLiteral("50"), QString()} << mesh + QStringLiteral("\t\t\t50\t");
        // Written as it is, the tab would split the name in two: the pack name would read back as
        // "рулон", and "1 м" would be dropped as a thirteenth field.
        QTest::newRow("a tab in the pack name: a space")
            << mesh << QStringList{QString(), QString(), QStringLiteral("рулон\t1 м")}
            << mesh + QStringLiteral("\t\t\t\tрулон 1 м");
        // The three fields are emptied after reading, but the count read was twelve, so three tabs
        // remain after μ.
        QTest::newRow("twelve fields, all cleared: twelve, as read")
            << mesh + QStringLiteral("\t0.072\t10\t50\tрулон") << QStringList(3, QString())
            << mesh + QStringLiteral("\t0.072\t\t\t");
        // Assigning empty strings to the buying fields does not count as setting them, so an
        // eight-field line stays at eight.
        QTest::newRow("eight fields, none set: eight") << mesh << QStringList(3, QString()) << mesh;
    }
    void materialBuyingFields_set_twelveFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, buying);
        QFETCH(QString, written);
        Material material = Material::fromLine(line);
        // The places in the list follow the order of the line: waste, pack size, pack name.
        material.waste = buying[0];
        material.packSize = buying[1];
        material.packName = buying[2];
        QCOMPARE(material.toLine(), written);
        // A line once written must come out the same after another reading, so repeated saving
        // does not make it grow.
        QCOMPARE(Material::fromLine(written).toLine(), written);
    }

    // A work has two fields in a line, name and price. In contrast to materials, the number of
    // fields read is not remembered: a short line is filled up and a long one cut to two.
    void workFromLine_thenToLine_data()
    {
        addLineColumns();
        QTest::newRow("name and price") << QStringLiteral("Монтаж кладки\t180")
                                        << QStringList{QStringLiteral("Монтаж кладки"), QStringLiteral("180")}
                                        << QStringLiteral("Монтаж кладки\t180");
        QTest::newRow("short line: no price")
            << QStringLiteral("  Покраска  ") << QStringList{QStringLiteral("Покраска"), QString()}
            << QStringLiteral("Покраска\t");
        // The price stays text: "1,5" keeps its comma, since reading a line trims it but does not
        // turn it into a number.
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

    // Writing replaces the characters that would break the line or its fields, but does not trim.
    // The outer spaces of " м²\n" are therefore still there, and would go only when the line is
    // read again.
    void toLine_tabCrLfNulInAFieldBecomeSpaces()
    {
        Material material;
        material.name = kBreakers;
        material.priceUnit = QStringLiteral(" м²\n");
        QCOMPARE(material.toLine(), QStringLiteral("a b c d e\t\t\t\t\t\t\t м² "));
        // The same replacing applies to a work, here in its price; the spaces around "x" are kept.
        QCOMPARE((Work{QStringLiteral(" x "), kBreakers}.toLine()), QStringLiteral(" x \ta b c d e"));
    }

    // Positions count from 0 in kNamedMaterials. Adding a material before the others or reordering
    // the list shifts these numbers.
    void nameIndex_findsTheRecordMaterialNamedFinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position"); // -1: none
        QTest::newRow("the first of two that differ in case") << QStringLiteral("кирпич") << 0;
        // An exact spelling gets no preference: "КИРПИЧ" stands at 1, but the name at 0 matches it
        // with letter case ignored and comes first.
        QTest::newRow("the second's own spelling finds the first") << QStringLiteral("КИРПИЧ") << 0;
        QTest::newRow("another case") << QStringLiteral("газобетон d500") << 2;
        QTest::newRow("a beginning is no match") << QStringLiteral("Газобетон") << -1;
        // The name looked up is not trimmed, so the caller has to pass it without stray spaces.
        QTest::newRow("a trailing space is no match") << QStringLiteral("Кирпич ") << -1;
        // An empty name is a name like any other and matches the record whose line starts with a
        // tab; it does not mean "nothing chosen".
        QTest::newRow("an empty name finds the empty-named record") << QString() << 3;
        // The capital sharp s folds to ß, so this finds "Straße" at 4, while "strasse" in the next
        // row passes it by and finds "STRASSE" at 5.
        QTest::newRow("a capital sharp s") << QStringLiteral("STRA") + QChar(0x1E9E) + QLatin1Char('E') << 4;
        QTest::newRow("ss is not a sharp s") << QStringLiteral("strasse") << 5;
        QTest::newRow("missing") << QStringLiteral("Пенопласт") << -1;
    }

    void nameIndex_findsTheRecordMaterialNamedFinds()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        // The index gives positions in the list of names it was built from, so it has to be built
        // from the same materials, in the same order, that it is later used with.
        const NameIndex index(MaterialNames(kNamedMaterials));
        QCOMPARE(index.firstNamed(name), position);
        if (position >= 0) {
            // Addresses are compared, not contents: the lookup must return a reference to the
            // element in the list itself, and a copy with equal fields would fail. The lookup with
            // an index and the one without must pick the same element.
            QCOMPARE(&MaterialNamed(kNamedMaterials, index, name), &kNamedMaterials.at(position));
            QCOMPARE(&MaterialNamed(kNamedMaterials, name), &kNamedMaterials.at(position));
        } else {
            // The missing position, -1, goes into the message as it is, and both forms of the
            // lookup report it alike.
            QCOMPARE(LookUpError([&] { MaterialNamed(kNamedMaterials, index, name); }),
                     QStringLiteral("List index out of bounds (-1)"));
            QCOMPARE(LookUpError([&] { MaterialNamed(kNamedMaterials, name); }),
                     QStringLiteral("List index out of bounds (-1)"));
        }
    }

    void nameIndex_emptyCatalogue_findsNothing()
    {
        // An index built from nothing and a default one behave the same: -1 for an empty name too,
        // which is found only if a record has an empty name.
        QCOMPARE(NameIndex().firstNamed(QString()), -1);
        QCOMPARE(NameIndex(QStringList()).firstNamed(QStringLiteral("Кирпич")), -1);
        QCOMPARE(LookUpError([] { MaterialNamed({}, NameIndex(), QString()); }),
                 QStringLiteral("List index out of bounds (-1)"));
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
