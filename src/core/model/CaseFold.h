#pragma once

#include <QStringView>

#include <string>

namespace wallcalc
{

// A text's case-folded key: one value per UTF-16 unit, the unit folded as the toolkit's
// comparisons that ignore letter case fold it (the low half of a surrogate pair folded together
// with its high half, so that it holds the whole character's fold). Texts prepared once compare
// with plain equality, so a long list is searched without folding every entry again:
//   a.compare(b, Qt::CaseInsensitive) == 0   exactly when CaseFoldKey(a) == CaseFoldKey(b);
//   a.startsWith(b, Qt::CaseInsensitive)     exactly when CaseFoldKey(a) starts with CaseFoldKey(b),
//                                            for any b that is not empty.
// Folding is one character to one (ß stays ß, it never becomes "ss"), so the key is as long as
// the text.
std::u32string CaseFoldKey(QStringView text);

} // namespace wallcalc
