#pragma once

#include "common/failures/phrase.h"
#include <QByteArray>
#include <QByteArrayView>

#include <QString>
#include <QStringList>

// The usb2snes protocol's requests and text replies, as QUsb2Snes and SNI
// speak it: a request is a JSON object {"Opcode", "Space":"SNES",
// "Operands"} whose numbers are hex text; DeviceList, Info and AppVersion
// answer {"Results":[…]}. A reply comes from the network and is trusted no
// further than a file: anything but an object with a list of texts is a
// problem in words, never a value, and every text is made plain.
namespace Common::Usb2Snes {

// The work RAM's first byte in the bridge's address space ($7E:0000).
constexpr quint32 kBridgeWorkRamAddress = 0xF50000;

// {"Opcode":"GetAddress","Space":"SNES","Operands":["F50A8A","3"]}
[[nodiscard]] QByteArray request(const QString &opcode, const QStringList &operands = {});
// "F50A8A": the bridge's address of a work RAM offset.
[[nodiscard]] QString workRamAddress(qint64 offset);
// "800": a size as the bridge reads it, hex without "0x".
[[nodiscard]] QString hexSize(qint64 count);

// {"Results":[…]}: its texts, or why the reply is none a bridge gives.
struct Results {
    QStringList values;
    Phrase problem;
};
[[nodiscard]] Results parseResults(QByteArrayView reply);

// Info's results: [firmware or RetroArch version, device kind, game, flags…].
struct Info {
    QString version; // "1.14.0"
    QString kind;    // "RetroArch", "SD2SNES"
    QString game;    // the content's or ROM's file name
    Phrase problem;  // why the results are no Info; the rest is then empty
};
[[nodiscard]] Info parseInfo(const QStringList &results);

// Which bridge AppVersion names: "QUsb2Snes-0.7.36", "SNI-0.0.97".
enum class Bridge { QUsb2Snes, Sni, Other };
[[nodiscard]] Bridge bridgeOf(const QString &appVersion);

// Whether a write to the work RAM reaches the game's own RAM. A cartridge
// on a real console (FXPak Pro, SD2SNES) sees the work RAM only as a copy it
// keeps by watching the console's bus: QUsb2Snes writes that copy, which the
// game never reads; SNI has the console itself write its RAM.
[[nodiscard]] bool writesWorkRam(Bridge bridge, const QString &kind);

} // namespace Common::Usb2Snes
