#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The numeric routines beneath load and save. They work through hexadecimal
// text as the saved-state format has always been handled by this program:
// a number becomes its hex digits, padded to a fixed width, and each digit
// pair becomes one byte. Positions are 1-based (position 1 is the first byte
// of the file); the writers patch an in-memory image of the file.
namespace Vessivar::Process {

// Uppercase hex digits of the value rounded half-to-even, shortest form.
// A negative value in the 16-bit range gives the four digits of its 16-bit
// two's complement (-1 gives FFFF), a lower one those of its 32-bit one.
QString hexText(double value);

// 8 hex digits (an optional "&H" prefix is dropped, a shorter text is
// zero-padded, a longer one keeps its last 8) as a value 0..4294967295;
// 0 when the text is not hexadecimal.
std::int64_t HexToUnsigned(const QString &text);

// A signed 16-bit value as read from a 2-byte field, as 0..65535.
std::int64_t UnsignedWord(std::int16_t value);

// Joins a triple's low word (0..65535) and high byte into 0..16777215.
std::int32_t JoinTriple(std::int64_t word, int high);

// One "0" in front of a text of odd length up to 7.
QString PadHexEven(const QString &text);

// Zero-pads a text on the left to at least 6 characters.
QString PadHex6(const QString &text);

// The class-list entry of a stored class byte: 0..5 for 0..5, 6 for 12,
// -1 (no entry) for anything else.
int ClassToIndex(int classValue);

// The values the word and triple writers accept, after rounding.
inline constexpr qint64 kWordLowest = -256;
inline constexpr qint64 kWordHighest = 65535;
inline constexpr qint64 kTripleHighest = 16777215;

// Writes the value's little-endian word at position and position + 1.
// Accepts kWordLowest..kWordHighest after rounding (a negative value gives its 16-bit two's
// complement). Returns an empty text on success, otherwise why the value
// does not fit; the image is then unchanged.
[[nodiscard]] QString PutWord(QByteArray &image, qint64 position, double value);

// Writes the value's little-endian triple at position + 1 to position + 3:
// the position is the byte before the field. Accepts 0..kTripleHighest after
// rounding. Returns an empty text on success, otherwise
// why it does not fit.
[[nodiscard]] QString PutTriple(QByteArray &image, qint64 position, double value);

// The text every range error shares, so messages read alike:
// "1500 is not between 0 and 255".
[[nodiscard]] QString notBetween(double value, qint64 low, qint64 high);

} // namespace Vessivar::Process
