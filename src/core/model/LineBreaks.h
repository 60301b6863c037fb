#pragma once

#include <QChar>
#include <QString>

namespace wallcalc
{

// A line break as a one-line box sees it: CR, LF, U+2028 (line separator) and U+2029
// (paragraph separator).
bool IsLineBreak(QChar c);

// An edit turned `before` into `after`, the caret standing at `caret`, the end of what went
// in. Of the text that went in, only what comes before its first line break is kept, as a
// one-line box keeps of a pasted or dropped text of several lines; the text around it stays,
// a break already in it too. `after` and `caret` are changed in place; true when something
// was cut.
bool CutInsertionAtLineBreak(const QString &before, QString &after, int &caret);

} // namespace wallcalc
