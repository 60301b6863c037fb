#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace wallcalc
{

// The errors a step can fail with. Each carries the exact text that the error box shows
// (before the full-stop rule of MessageText).
class WallError : public std::exception
{
public:
    explicit WallError(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// "List index out of bounds (N)": a name that is in no name list, a missing catalogue line.
class ListIndexError : public WallError
{
public:
    explicit ListIndexError(qsizetype index);
};

// "Range check error": a material line without a comma.
class RangeCheckError : public WallError
{
public:
    RangeCheckError();
};

// "'text' is not a valid floating point value".
class ConversionError : public WallError
{
public:
    explicit ConversionError(const QString &text);
};

// "Floating point overflow (what)": a figure single precision cannot hold. `what` names
// it: the number text as read ("1e39"), or the computation that overflowed with each
// operand written as its stored value ("3e38 + 3e38", "0.1585 + 300 * 0.001 / 1e-45").
class FloatOverflowError : public WallError
{
public:
    explicit FloatOverflowError(const QString &what);
};

// Cannot create file "path". reason
class FileCreateError : public WallError
{
public:
    FileCreateError(const QString &path, const QString &reason);
};

// Cannot open file "path". reason
class FileOpenError : public WallError
{
public:
    FileOpenError(const QString &path, const QString &reason);
};

// The message of the exception being handled, worded as the error box words it (before the
// full-stop rule of MessageText): a WallError's own text, another std::exception's what()
// read in the local 8-bit encoding, anything else an empty text. Call it only from a catch
// block; every place that turns a failure into a message goes through it.
QString CurrentErrorMessage();

// The text an error box shows for a message: a full stop is appended when the last
// character has a code above 46 (so ".", ",", " " and other low punctuation get none).
QString MessageText(const QString &message);

// The system's text for an errno value ("No such file or directory").
QString SystemErrorText(int errorNumber);

} // namespace wallcalc
