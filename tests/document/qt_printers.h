/*
 * Prints Qt strings and byte arrays in quotes for GoogleTest, whose argument-dependent lookup
 * finds these overloads in the global namespace of the Qt types.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable failure messages for Qt's text types in GoogleTest assertions.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"';
    for (const char c : bytes) {
        // Where char is signed, 0x83 would be negative and its shifted value no valid index into
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        // The bytes 0x83 0x65 print as \x83e.
        if (byte >= 0x20 && byte < 0x7F) {
            *out << c;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            *out << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
        }
    }
    *out << '"';
}
