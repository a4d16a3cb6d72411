#include "common/core/compression.h"
#include "common/core/state_file.h"
#include "common/core/state_format.h"

#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"

#include <QTest>

#include <algorithm>

using namespace TestSupport::Emulators;
using Common::EmulatorState;

namespace {

constexpr qint64 kBound = 16 * 1024 * 1024;
constexpr qsizetype kImageSize = kZsnesWorkRamOffset + kWorkRamSize;

// ZSNES positions of fields the editors write: gold, the first capsule
// monster's name, the last byte of the work RAM.
const QList<qsizetype> kEditedPositions {0x169D, 0x169E, 0x169F, 0x1FD93, kImageSize - 1};

enum class Packing { None, Gzip, Rzip, Mesen };

QByteArray unpackAs(Packing packing, const QByteArray &file)
{
    switch (packing) {
    case Packing::Gzip:
        return gunzipped(file);
    case Packing::Rzip:
        return unrzipped(file);
    case Packing::Mesen:
        return mesenUnpacked(file);
    case Packing::None:
        break;
    }
    return file;
}

Packing packingOf(Chain chain)
{
    switch (chain) {
    case Chain::Snes9xGzip:
        return Packing::Gzip;
    case Chain::RetroArchRzip1:
    case Chain::RetroArchRzip2:
    case Chain::StreamRzip1:
    case Chain::BsnesRetroArchRzip1:
        return Packing::Rzip;
    case Chain::Mesen:
        return Packing::Mesen;
    case Chain::MesenPlain:
    case Chain::Snes9x:
    case Chain::RetroArch:
    case Chain::BsnesCore:
    case Chain::BsnesRetroArch:
        break;
    }
    return Packing::None;
}

// The image with every edited position changed, and the unpacked data as a
// save must leave it: the same bytes changed at their work RAM place.
void edit(QByteArray &image, QByteArray &unpacked, qsizetype workRamAt)
{
    for (const qsizetype position : kEditedPositions) {
        const char changed = static_cast<char>(image[position] ^ 0x5A);
        image[position] = changed;
        unpacked[workRamAt + position - kZsnesWorkRamOffset] = changed;
    }
}

} // namespace

Q_DECLARE_METATYPE(Packing)

// The format layer on its own: every accepted chain unwraps to the work RAM
// and wraps again byte for byte; every foreign or damaged file is refused.
class TestStateFormat : public QObject {
    Q_OBJECT

private slots:
    void everyChainRoundTrips_data();
    void everyChainRoundTrips();
    void refused_data();
    void refused();
    void editedInPlace_data();
    void editedInPlace();
    void unpackingStopsAtTheBound();
    void changeOutsideTheWorkRamIsNeverWritten();
    void archivesAreRefused_data();
    void archivesAreRefused();
    void mesenBodyIsPackedAsMesenPacksIt();
    void samples_data();
    void samples();
    void realStateOfAnotherConsoleIsRefused();
};

void TestStateFormat::everyChainRoundTrips_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("unpacked");
    QTest::addColumn<qsizetype>("workRamAt");
    QTest::addColumn<Packing>("packing");
    QTest::addColumn<int>("headerSize"); // leading bytes a save keeps as they were

    const QByteArray ram = TestSupport::randomImage(kWorkRamSize, 15);
    const QByteArray stream = typicalStream(ram);
    for (const Chain chain : allChains()) {
        const Packing packing = packingOf(chain);
        const int header = packing == Packing::Gzip ? 10
            : packing == Packing::Rzip              ? 20
            : isMesen(chain)                        ? int(mesenHeader().size() + 1)
                                                    : 0;
        QTest::newRow(qPrintable(nameOf(chain)))
            << stateFile(chain, ram) << unpackedState(chain, ram) << workRamInUnpacked(chain)
            << packing << header;
    }
    const QByteArray format3 = mesenState(mesenHeader(0, 3), mesenBody(ram));
    QTest::newRow("Mesen state of format 3")
        << format3 << mesenUnpacked(format3) << mesenHeader(0, 3).size() + 1 + workRamInMesenBody()
        << Packing::Mesen << int(mesenHeader(0, 3).size() + 1);
    // Packed by another writer than Mesen's: still read, and written back at Mesen's level.
    const QByteArray level9 = mesenHeader() + '\1' + QByteArray::fromRawData("\0\0\0\0\0\0\0\0", 8)
        + zlibbed(mesenBody(ram), 9);
    QByteArray otherWriter = level9;
    qToLittleEndian<quint32>(
        quint32(mesenBody(ram).size()), otherWriter.data() + mesenHeader().size() + 1);
    qToLittleEndian<quint32>(
        quint32(zlibbed(mesenBody(ram), 9).size()), otherWriter.data() + mesenHeader().size() + 5);
    QTest::newRow("Mesen state packed at level 9")
        << otherWriter << unpackedState(Chain::Mesen, ram) << workRamInUnpacked(Chain::Mesen)
        << Packing::Mesen << int(mesenHeader().size() + 1);

    const QByteArray oldStream = snes9xStream(typicalBlocks(ram), "#!snes9x:0001\n");
    QTest::newRow("Snes9x 1.43 stream in gzip")
        << gzipped(oldStream) << oldStream << workRamInTypicalStream() << Packing::Gzip << 10;
    const QByteArray longHeaders = snes9xStream(typicalBlocks(ram), "#!s9xsnp:0012\n", true);
    QTest::newRow("stream whose blocks have long headers")
        << longHeaders << longHeaders << workRamInTypicalStream() << Packing::None << 0;
    const QByteArray replay(1000, '\x17');
    const QByteArray withBlocks = retroArchContainer(stream, replay, QByteArray(77, '\x21'));
    QTest::newRow("container with replay and achievements in RZIP")
        << rzipped(withBlocks) << withBlocks
        << workRamInTypicalStream() + kCoreInRetroArchContainer + 8 + 1000 << Packing::Rzip << 20;
    const QByteArray container = retroArchContainer(stream);
    QTest::newRow("RZIP of 4 KiB chunks")
        << rzipped(container, 1, 4096) << container << workRamInUnpacked(Chain::RetroArch)
        << Packing::Rzip << 20;

    // A gzip header with a name, a comment, extra data and its own CRC.
    Common::Compression::GzipHeader header;
    header.modified = 1234567890;
    header.hasName = true;
    header.name = "slot.000";
    header.hasComment = true;
    header.comment = "party before the tower";
    header.hasExtra = true;
    header.extra = QByteArray("AB\x04\x00wxyz", 8);
    header.headerCrc = true;
    const QByteArray named = Common::Compression::gzip(stream, header);
    QTest::newRow("gzip with a name, a comment and extra data")
        << named << stream << workRamInTypicalStream() << Packing::Gzip
        << int(10 + 2 + 8 + 9 + 23 + 2);
}

void TestStateFormat::everyChainRoundTrips()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, unpacked);
    QFETCH(qsizetype, workRamAt);
    QFETCH(Packing, packing);
    QFETCH(int, headerSize);
    QCOMPARE(unpackAs(packing, file), unpacked);

    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QCOMPARE(state.refusal, QString());
    QVERIFY(state.emulator);
    QCOMPARE(state.emulator->fileBytes, file);
    QCOMPARE(state.image.size(), kImageSize);
    QVERIFY(std::all_of(state.image.cbegin(), state.image.cbegin() + kZsnesWorkRamOffset,
        [](char c) { return c == '\0'; }));
    QCOMPARE(state.image.mid(kZsnesWorkRamOffset), unpacked.mid(workRamAt, kWorkRamSize));

    // Untouched, a save gives back the same unpacked bytes.
    QString problem;
    const QByteArray same = Common::rewrapState(*state.emulator, state.image, &problem);
    QCOMPARE(problem, QString());
    QCOMPARE(unpackAs(packing, same), unpacked);
    QCOMPARE(same.left(headerSize), file.left(headerSize));

    // Edited, exactly the edited bytes change, at their work RAM place.
    QByteArray image = state.image;
    QByteArray expected = unpacked;
    edit(image, expected, workRamAt);
    const QByteArray saved = Common::rewrapState(*state.emulator, image, &problem);
    QCOMPARE(problem, QString());
    QCOMPARE(saved.left(headerSize), file.left(headerSize));
    const QByteArray savedUnpacked = unpackAs(packing, saved);
    QCOMPARE(savedUnpacked.size(), unpacked.size());
    QVERIFY(savedUnpacked == expected);

    // And the saved file is read as what was saved.
    const Common::UnwrappedState again = Common::unwrapState(saved, kBound);
    QCOMPARE(again.refusal, QString());
    QVERIFY(again.image == image);
}

void TestStateFormat::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    for (const RefusedFile &refused : refusedFiles())
        QTest::newRow(refused.tag) << refused.bytes << refused.message;
}

void TestStateFormat::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QVERIFY2(state.refusal.contains(message), qPrintable(state.refusal));
    QVERIFY2(
        state.refusal.endsWith(QLatin1String(" Nothing was written.")), qPrintable(state.refusal));
    QVERIFY(state.image.isEmpty());
    QVERIFY(!state.emulator);
}

void TestStateFormat::editedInPlace_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray ram = sampleWorkRam();
    QTest::newRow("ZSNES state") << zsnesState(ram);
    QTest::newRow("unknown bytes") << TestSupport::randomImage(200000, 3);
    QTest::newRow("short unknown bytes") << QByteArray("#!s9x");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("zlib stream") << QByteArray::fromHex("789c") + ram;
}

void TestStateFormat::editedInPlace()
{
    QFETCH(QByteArray, file);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QCOMPARE(state.refusal, QString());
    QVERIFY(!state.emulator);
    QCOMPARE(state.image, file);
    // The file's bytes themselves, not a copy of them.
    QCOMPARE(state.image.constData(), file.constData());
}

void TestStateFormat::unpackingStopsAtTheBound()
{
    using namespace Common::Compression;
    const QByteArray data = TestSupport::randomImage(300000, 4);
    const QByteArray packedGzip = gzipped(data);
    QCOMPARE(gunzip(packedGzip, data.size()).bytes, data);
    QCOMPARE(gunzip(packedGzip, data.size() - 1).failure, Failure::TooLarge);
    const QByteArray packedRzip = rzipped(data, 1, 65536);
    QCOMPARE(unrzip(packedRzip, data.size()).bytes, data);
    QCOMPARE(unrzip(packedRzip, data.size() - 1).failure, Failure::TooLarge);
    // A gzip file that claims a tiny size still unpacks, and one that claims
    // a huge one is never given more than the bound.
    QByteArray smallClaim = packedGzip;
    qToLittleEndian<quint32>(10, smallClaim.data() + smallClaim.size() - 4);
    QCOMPARE(gunzip(smallClaim, kBound).failure, Failure::Damaged);
    QByteArray hugeClaim = packedGzip;
    qToLittleEndian<quint32>(0xFFFFFFFF, hugeClaim.data() + hugeClaim.size() - 4);
    QCOMPARE(gunzip(hugeClaim, kBound).failure, Failure::Damaged);
}

void TestStateFormat::changeOutsideTheWorkRamIsNeverWritten()
{
    const QByteArray file = stateFile(Chain::Snes9xGzip, sampleWorkRam());
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QVERIFY(state.emulator);
    for (const qsizetype position : {qsizetype(0), kZsnesWorkRamOffset - 1}) {
        QByteArray image = state.image;
        image[position] = '\x01';
        QString problem;
        QVERIFY(Common::rewrapState(*state.emulator, image, &problem).isEmpty());
        QVERIFY2(problem.contains("outside the work RAM"), qPrintable(problem));
    }
    QString problem;
    QVERIFY(Common::rewrapState(*state.emulator, state.image + "x", &problem).isEmpty());
    QVERIFY(!problem.isEmpty());
}

void TestStateFormat::archivesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("Zstandard archive") << zstandardMagicBytes() + QByteArray(200000, 'x')
                                       << "looks like a Zstandard archive, not a saved state.";
    QTest::newRow("ZIP archive, as bsnes keeps its states")
        << QByteArrayLiteral("PK\x03\x04") + QByteArray(200000, 'x')
        << "looks like a ZIP archive, not a saved state (bsnes keeps its saved states in such "
           "archives, which this editor cannot edit).";
}

void TestStateFormat::archivesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QCOMPARE(state.refusal, message);
    QVERIFY(state.image.isEmpty());
}

// A Mesen body is packed again at zlib's level 1 ("78 01"), whatever packed it before.
void TestStateFormat::mesenBodyIsPackedAsMesenPacksIt()
{
    const QByteArray body = mesenBody(sampleWorkRam());
    const QByteArray file = mesenState(mesenHeader(), body);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QVERIFY(state.emulator);
    QCOMPARE(state.emulator->description(), QStringLiteral("a Mesen saved state"));
    QByteArray image = state.image;
    image[0x169D] = '\x01';
    QString problem;
    const QByteArray saved = Common::rewrapState(*state.emulator, image, &problem);
    QCOMPARE(problem, QString());
    const qsizetype flagAt = mesenHeader().size();
    QCOMPARE(saved.left(flagAt + 1), file.left(flagAt + 1));
    QCOMPARE(saved.mid(flagAt + 9, 2), QByteArray::fromHex("7801"));
    QCOMPARE(qFromLittleEndian<quint32>(saved.constData() + flagAt + 1), quint32(body.size()));
    QCOMPARE(qFromLittleEndian<quint32>(saved.constData() + flagAt + 5),
        quint32(saved.size() - flagAt - 9));
}

void TestStateFormat::samples_data()
{
    addSampleRows();
}

// The real files, through the file layer: read, edited and written back.
void TestStateFormat::samples()
{
    QFETCH(int, index);
    if (const QString missing = missingSamples(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const Sample sample = TestSupport::Emulators::samples().at(index);
    const QByteArray real = sampleBytes(sample);
    QVERIFY(!real.isEmpty());
    const QByteArray unpacked = unpack(sample.chain, real);
    QVERIFY(!unpacked.isEmpty());

    TestSupport::StateFolder folder;
    const QString path = folder.create(QString::fromLatin1(sample.name), real);
    const Common::StateSize size {130514, kBound};
    Common::StateImage state = Common::readStateFile(path, size, Common::ReadFor::Save);
    QCOMPARE(state.error, QString());
    QVERIFY(state.emulator);
    QCOMPARE(state.fileBytes(), real);
    QVERIFY(state.bytes.mid(kZsnesWorkRamOffset) == sampleWorkRam());
    QCOMPARE(state.bytes.mid(0x169D, 3), QByteArray::fromHex("c6cdd4"));

    QCOMPARE(Common::writeState(path, state), QString());
    QVERIFY(unpack(sample.chain, TestSupport::readFile(path)) == unpacked);

    QByteArray expected = unpacked;
    edit(state.bytes, expected, sample.workRamAt);
    QCOMPARE(Common::writeState(path, state), QString());
    const QByteArray saved = TestSupport::readFile(path);
    QCOMPARE(saved.left(8), real.left(8));
    QVERIFY(unpack(sample.chain, saved) == expected);
}

// Mesen's state of a NES program: a Mesen state, but not of this console.
void TestStateFormat::realStateOfAnotherConsoleIsRefused()
{
    if (const QString missing = missingSamples(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QByteArray real
        = TestSupport::readFile(QDir(samplesFolder()).filePath(QStringLiteral("mesen2-nes.mss")));
    QVERIFY(!real.isEmpty());
    const Common::UnwrappedState state = Common::unwrapState(real, kBound);
    QCOMPARE(state.refusal,
        QStringLiteral("is a Mesen saved state of another console: NES, not the Super Nintendo. "
                       "Nothing was written."));
}

QTEST_GUILESS_MAIN(TestStateFormat)
#include "tst_state_format.moc"
