/*
 * Builds usb2snes requests as compact JSON, writes addresses and sizes as upper-case hex, and
 * checks a text reply before any of its values is used. A reply must be short enough, a JSON
 * object, with a Results array of at most 64 strings; any failure gives a problem in words and no
 * values. Info's first three results become version, kind and game, and AppVersion plus the device
 * kind decide whether writes to work RAM are allowed.
 */
#include "common/live/usb2snes_reply.h"

#include "common/live/network_text.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Common::Usb2Snes {
namespace {

// No bridge lists more than a handful of devices or flags; a reply with more
// is not one of theirs.
constexpr qsizetype kMostResults = 64;
// Nor does a text reply run longer than this.
constexpr qsizetype kLongestReply = 64 * 1024;

} // namespace

QByteArray request(const QString &opcode, const QStringList &operands)
{
    const QJsonObject object {
        {QStringLiteral("Opcode"), opcode},
        {QStringLiteral("Space"), QStringLiteral("SNES")},
        {QStringLiteral("Operands"), QJsonArray::fromStringList(operands)},
    };
    // Compact, without spaces: {"Opcode":"AppVersion","Space":"SNES","Operands":[]}.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString workRamAddress(qint64 offset)
{
    // Offset 0xA8A gives 0xF50000 + 0xA8A = 0xF50A8A, written "F50A8A".
    return QString::number(kBridgeWorkRamAddress + static_cast<quint32>(offset), 16).toUpper();
}

QString hexSize(qint64 count)
{
    // A count of 2048 gives "800".
    return QString::number(count, 16).toUpper();
}

Results parseResults(QByteArrayView reply)
{
    Results results;
    // The length is checked before parsing, so an oversized reply is never handed to the JSON
    // parser.
    if (reply.size() > kLongestReply) {
        results.problem = PHRASE("Usb2SnesReply", "it is far longer than any answer of a bridge");
        return results;
    }
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(reply.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        results.problem = PHRASE("Usb2SnesReply", "it is no JSON object");
        return results;
    }
    const QJsonValue list = document.object().value(QStringLiteral("Results"));
    if (!list.isArray()) {
        results.problem = PHRASE("Usb2SnesReply", "it holds no list of results");
        return results;
    }
    const QJsonArray values = list.toArray();
    if (values.size() > kMostResults) {
        results.problem = PHRASE("Usb2SnesReply", "it lists more results than any bridge gives");
        return results;
    }
    for (const QJsonValue &value : values) {
        if (!value.isString()) {
            // Earlier values are dropped too, so a caller never gets part of a list.
            results.values.clear();
            results.problem = PHRASE("Usb2SnesReply", "one of its results is no text");
            return results;
        }
        results.values << Live::plainText(value.toString().toUtf8());
    }
    return results;
}

Info parseInfo(const QStringList &results)
{
    Info info;
    // Fewer than three results is a problem; any beyond the third (flags) are ignored.
    if (results.size() < 3) {
        info.problem = PHRASE("Usb2SnesReply", "it names no device kind and game");
        return info;
    }
    info.version = results.at(0);
    info.kind = results.at(1);
    info.game = results.at(2);
    return info;
}

Bridge bridgeOf(const QString &appVersion)
{
    // Case-insensitive prefixes: "QUsb2Snes-0.7.36" gives QUsb2Snes, "sni-0.0.97" gives Sni.
    if (appVersion.startsWith(QLatin1String("QUsb2Snes"), Qt::CaseInsensitive))
        return Bridge::QUsb2Snes;
    if (appVersion.startsWith(QLatin1String("SNI"), Qt::CaseInsensitive))
        return Bridge::Sni;
    return Bridge::Other;
}

bool writesWorkRam(Bridge bridge, const QString &kind)
{
    const bool console = kind.startsWith(QLatin1String("SD2SNES"), Qt::CaseInsensitive)
        || kind.startsWith(QLatin1String("FXPak"), Qt::CaseInsensitive);
    // "SD2SNES" behind QUsb2Snes gives false; behind SNI, true. "RetroArch" or an empty kind is no
    // console, so true with any bridge.
    return !console || bridge == Bridge::Sni;
}

} // namespace Common::Usb2Snes
