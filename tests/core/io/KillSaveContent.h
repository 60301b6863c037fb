#pragma once

// The files the kill test saves: a large catalogue, wall or house, in an old and a new version
// that differ in every line, so any mixture of the two would show.

#include <QString>
#include <QStringList>

namespace wallcalc
{

enum class KillSaveKind { Catalogue, Wall, House };

inline KillSaveKind KillSaveKindNamed(const QString &name)
{
    if (name == QStringLiteral("catalogue"))
        return KillSaveKind::Catalogue;
    return name == QStringLiteral("house") ? KillSaveKind::House : KillSaveKind::Wall;
}

inline QStringList KillSaveLines(KillSaveKind kind, bool newVersion, int count)
{
    // The number leads, so that sorting the catalogue is quick and most of a save is writing.
    const QString material = newVersion ? QStringLiteral("%1 Кирпич керамический полнотелый М150 одинарный")
                                        : QStringLiteral("%1 Блок газобетонный D500");
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = material.arg(i, 6, 10, QLatin1Char('0'));
        switch (kind) {
        case KillSaveKind::Catalogue:
            lines.append(name + QStringLiteral("\t120,250,380\t0.56\t800\t0\t\t950\tм³"));
            break;
        case KillSaveKind::Wall:
            lines.append(name + QStringLiteral(", 250 мм"));
            break;
        case KillSaveKind::House:
            lines.append(QStringLiteral("Стена\t") + name + QStringLiteral("\tСтена\t12.5\t2.7\t1"));
            break;
        }
    }
    return lines;
}

} // namespace wallcalc
