#include <QTest>
class LanguageWindowsTest : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(LanguageWindowsTest)
#include "tst_language_windows.moc"
