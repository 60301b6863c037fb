/*
 * Folds letter case one UTF-16 unit at a time, remembering the unit before so that a low surrogate
 * can be joined with its high half first.
 */
#include "core/model/CaseFold.h"

#include <QChar>

namespace wallcalc
{

std::u32string CaseFoldKey(QStringView text)
{
    std::u32string key;
    key.reserve(static_cast<size_t>(text.size()));
    char16_t previous = 0;
    for (const QChar c : text) {
        char32_t character = c.unicode();
        if (QChar::isLowSurrogate(character) && QChar::isHighSurrogate(previous))
            character = QChar::surrogateToUcs4(previous, c.unicode());
        previous = c.unicode();
        key.push_back(QChar::toCaseFolded(character));
    }
    return key;
}

} // namespace wallcalc
