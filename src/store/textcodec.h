#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one place where bytes become text and back. Every file the program reads or writes is
// 8-bit Windows-1250 text with CR LF line ends.
namespace textcodec {

inline constexpr char lineEnd[] = "\r\n";

QString decode(const QByteArray &bytes);

// A character that Windows-1250 cannot hold becomes '?'.
QByteArray encode(const QString &text);

// Splits text into lines at CR LF, a lone CR or a lone LF; the line ends are not kept.
// A final line end adds no empty line.
QStringList splitLines(const QString &text);

} // namespace textcodec
