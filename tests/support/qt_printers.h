// Readable GoogleTest output for Qt values.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// These overloads sit at global scope with the Qt types, where GoogleTest's lookup of PrintTo
// finds them.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Bytes print as spaced hex, so "ab" shows as 61 62.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) { *out << bytes.toHex(' ').toStdString(); }

inline void PrintTo(const QPoint& point, std::ostream* out) { *out << '(' << point.x() << ", " << point.y() << ')'; }

inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << 'x' << size.height(); }

// A 10 by 20 rectangle at (3, 4) prints as 10x20@(3, 4).
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << 'x' << rect.height() << '@' << '(' << rect.x() << ", " << rect.y() << ')';
}
