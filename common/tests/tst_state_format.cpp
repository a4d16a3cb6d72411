/*
 * Tests the format layer on its own. unwrapState turns a file's bytes into an image and, for a
 * recognized state, records in state.emulator how the image was wrapped; rewrapState turns an
 * edited image back into file bytes through that record. Fixtures come from the emulator_states
 * helpers, which build each supported chain of packings around a work RAM. unpackAs and unpack
 * undo the packing, so results are compared at the unpacked level. Refusals are checked through
 * wordsOf and refusalKind, and archives are opened by an entry name given as unwrapState's third
 * argument. The sample tests read real files and are skipped when those are absent.
 */
#include "common/core/state_file.h"
#include "common/formats/compression.h"
#include "common/formats/rle.h"
#include "common/formats/state_format.h"
#include "common/words/failure_words.h"

#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"

#include <QTest>

#include <algorithm>
#include <tuple>

using namespace TestSupport::Emulators;
using Common::EmulatorState;

namespace {

// Passed as the unpacking limit to every unwrapState and decode call.
constexpr qint64 kBound = 16 * 1024 * 1024;
// The image puts the work RAM at its ZSNES offset; kImageSize - 1, the last edited position, is
// therefore the last work RAM byte.
constexpr qsizetype kImageSize = kZsnesWorkRamOffset + kWorkRamSize;

// ZSNES positions of fields the editors write: gold, the first capsule
// monster's name, the last byte of the work RAM.
const QList<qsizetype> kEditedPositions {0x169D, 0x169E, 0x169F, 0x1FD93, kImageSize - 1};

// The image with every edited position changed, and the unpacked data as a
// save must leave it: the same bytes changed at their work RAM place.
void edit(QByteArray &image, QByteArray &unpacked, qsizetype workRamAt)
{
    // Each position p maps to workRamAt + p - kZsnesWorkRamOffset in the unpacked data, so every
    // position must lie at or past kZsnesWorkRamOffset; rewrapState refuses changes below that
    // offset.
    for (const qsizetype position : kEditedPositions) {
        // XOR with a nonzero mask always changes the byte, so every edited position really differs
        // from before.
        const char changed = static_cast<char>(image[position] ^ 0x5A);
        image[position] = changed;
        unpacked[workRamAt + position - kZsnesWorkRamOffset] = changed;
    }
}

} // namespace

// Lets Packing serve as a QTest column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(TestSupport::Emulators::Packing)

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
    void rleCodesAsTheProgram_data();
    void rleCodesAsTheProgram();
    void archiveOfSeveralStates();
    void archiveEntryNamed_data();
    void archiveEntryNamed();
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
        // The .bst's signature; the archive's first local header up to the
        // entry's checksum.
        const int header = packing == Packing::Gzip                  ? 10
            : packing == Packing::Rzip1 || packing == Packing::Rzip2 ? 20
            : isMesen(chain)                                         ? int(mesenHeader().size() + 1)
            : packing == Packing::BsnesProgram                       ? 4
            : packing == Packing::BsnesArchive                       ? 14
                                                                     : 0;
        // Each row holds the packed file built around ram, its unpacked form, and where the work
        // RAM starts inside that unpacked form.
        QTest::newRow(qPrintable(nameOf(chain)))
            << stateFile(chain, ram) << unpackedState(chain, ram) << workRamInUnpacked(chain)
            << packing << header;
    }
    // workRamAt counts the header and its one flag byte ahead of the body's own offset, since the
    // unpacked form keeps both.
    const QByteArray format3 = mesenState(mesenHeader(0, 3), mesenBody(ram));
    QTest::newRow("Mesen state of format 3")
        << format3 << mesenUnpacked(format3) << mesenHeader(0, 3).size() + 1 + workRamInMesenBody()
        << Packing::Mesen << int(mesenHeader(0, 3).size() + 1);
    // Packed by another writer than Mesen's: still read, and written back at Mesen's level.
    const QByteArray level9 = mesenHeader() + '\1' + QByteArray::fromRawData("\0\0\0\0\0\0\0\0", 8)
        + zlibbed(mesenBody(ram), 9);
    QByteArray otherWriter = level9;
    // Fills the two little-endian u32 fields: the unpacked body size at header+1 and the packed
    // size at header+5, the layout mesenBodyIsPackedAsMesenPacksIt reads back.
    qToLittleEndian<quint32>(
        quint32(mesenBody(ram).size()), otherWriter.data() + mesenHeader().size() + 1);
    qToLittleEndian<quint32>(
        quint32(zlibbed(mesenBody(ram), 9).size()), otherWriter.data() + mesenHeader().size() + 5);
    QTest::newRow("Mesen state packed at level 9")
        << otherWriter << unpackedState(Chain::Mesen, ram) << workRamInUnpacked(Chain::Mesen)
        << Packing::Mesen << int(mesenHeader().size() + 1);

    // The bsnes family's other layouts and battery RAM sizes.
    for (const auto &[name, layout, batteryRam] :
        {std::tuple("bare bsnes v094 Accuracy core data, 0 KiB", kMercuryAccuracy, 0),
            std::tuple(
                "bare bsnes v094 Performance core data, 128 KiB", kMercuryPerformance, 0x20000),
            std::tuple("bare bsnes v085 core data, 2 KiB", kBsnesV085, 0x800)}) {
        const QByteArray data = bsnesNumbered(ram, batteryRam, layout);
        QTest::newRow(name) << data << data << numberedWorkRamAt(layout.number) + batteryRam
                            << Packing::None << 0;
    }
    const QByteArray fast1151 = bsnesSerializer(ram, 0, true, "115.1");
    QTest::newRow("bsnes 115.1 in RetroArch container, 0 KiB")
        << retroArchContainer(fast1151) << retroArchContainer(fast1151)
        << kCoreInRetroArchContainer + kBsnesWorkRamWithoutBatteryRam << Packing::None << 0;

    // The old stream header is read too; the unpacked form is the stream itself.
    const QByteArray oldStream = snes9xStream(typicalBlocks(ram), "#!snes9x:0001\n");
    QTest::newRow("Snes9x 1.43 stream in gzip")
        << gzipped(oldStream) << oldStream << workRamInTypicalStream() << Packing::Gzip << 10;
    const QByteArray longHeaders = snes9xStream(typicalBlocks(ram), "#!s9xsnp:0012\n", true);
    QTest::newRow("stream whose blocks have long headers")
        << longHeaders << longHeaders << workRamInTypicalStream() << Packing::None << 0;
    const QByteArray replay(1000, '\x17');
    const QByteArray withBlocks = retroArchContainer(stream, replay, QByteArray(77, '\x21'));
    // The work RAM offset grows by the 1000 replay bytes and 8 more, so the reader must step past
    // the replay block to find the core.
    QTest::newRow("container with replay and achievements in RZIP")
        << rzipped(withBlocks) << withBlocks
        << workRamInTypicalStream() + kCoreInRetroArchContainer + 8 + 1000 << Packing::Rzip1 << 20;
    const QByteArray container = retroArchContainer(stream);
    // Chunks of 4096 bytes make the container span several RZIP chunks, which must be joined in
    // order.
    QTest::newRow("RZIP of 4 KiB chunks")
        << rzipped(container, 1, 4096) << container << workRamInUnpacked(Chain::RetroArch)
        << Packing::Rzip1 << 20;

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
    // 10 fixed bytes + 2 for the extra length + 8 extra bytes + 9 for "slot.000" with its NUL + 23
    // for the 22-character comment with its NUL + 2 for the header CRC = 54 bytes kept as they
    // were.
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
    // First confirms the fixture itself: undoing the packing gives the expected unpacked bytes.
    QCOMPARE(unpackAs(packing, file), unpacked);

    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QCOMPARE(Common::wordsOf(state.refusal), QString());
    QVERIFY(state.emulator);
    QCOMPARE(state.emulator->fileBytes, file);
    QCOMPARE(state.image.size(), kImageSize);
    // Everything before kZsnesWorkRamOffset is zero; only the work RAM carries data.
    QVERIFY(std::all_of(state.image.cbegin(), state.image.cbegin() + kZsnesWorkRamOffset,
        [](char c) { return c == '\0'; }));
    QCOMPARE(state.image.mid(kZsnesWorkRamOffset), unpacked.mid(workRamAt, kWorkRamSize));

    // Untouched, a save gives back the same unpacked bytes.
    Common::Phrase problem;
    // Compared after unpacking, not byte for byte, since the packed bytes may differ (the level 9
    // row is written back at another level); only the leading headerSize bytes must match exactly.
    const QByteArray same = Common::rewrapState(*state.emulator, state.image, &problem);
    QCOMPARE(Common::wordsOf(problem), QString());
    QCOMPARE(unpackAs(packing, same), unpacked);
    QCOMPARE(same.left(headerSize), file.left(headerSize));

    // Edited, exactly the edited bytes change, at their work RAM place.
    QByteArray image = state.image;
    QByteArray expected = unpacked;
    edit(image, expected, workRamAt);
    const QByteArray saved = Common::rewrapState(*state.emulator, image, &problem);
    QCOMPARE(Common::wordsOf(problem), QString());
    QCOMPARE(saved.left(headerSize), file.left(headerSize));
    const QByteArray savedUnpacked = unpackAs(packing, saved);
    // The same size proves that edits never shift or resize anything around the work RAM.
    QCOMPARE(savedUnpacked.size(), unpacked.size());
    QVERIFY(savedUnpacked == expected);

    // And the saved file is read as what was saved.
    const Common::UnwrappedState again = Common::unwrapState(saved, kBound);
    QCOMPARE(Common::wordsOf(again.refusal), QString());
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
    QVERIFY2(Common::wordsOf(state.refusal).contains(message),
        qPrintable(Common::wordsOf(state.refusal)));
    // Every refusal sentence ends the same way, whatever the cause.
    QVERIFY2(Common::wordsOf(state.refusal).endsWith(QLatin1String(" Nothing was written.")),
        qPrintable(Common::wordsOf(state.refusal)));
    QVERIFY(state.image.isEmpty());
    QVERIFY(!state.emulator);
    // The kind a script reads agrees with the sentence a person reads.
    const QString words = Common::wordsOf(state.refusal);
    const auto says = [&words](const char *part) { return words.contains(QLatin1String(part)); };
    using Common::FormatFailure;
    // Maps the phrases of the sentence to the expected refusalKind; rows whose sentence matches
    // none of these phrases check no kind.
    if (says("damaged") || says("cut short") || says("cut inside")) {
        QCOMPARE(state.refusalKind, FormatFailure::Damaged);
    } else if (says("cannot edit") || says("layout") || says("another console")
        || says("not of the Super") || says("coprocessor")) {
        QCOMPARE(state.refusalKind, FormatFailure::NotEditable);
    } else if (says("does not know") || says("do not know")) {
        QCOMPARE(state.refusalKind, FormatFailure::UnknownVersion);
        // For an unknown version, the emulator must be named and the sentence must quote the
        // version it found.
        QVERIFY2(!state.refusalEmulator.isEmpty() && words.contains(state.refusalVersion),
            qPrintable(state.refusalEmulator + u' ' + state.refusalVersion));
    }
}

void TestStateFormat::editedInPlace_data()
{
    QTest::addColumn<QByteArray>("file");
    const QByteArray ram = sampleWorkRam();
    // Files that are no recognized state, even empty ones or ones that start like a zlib stream,
    // pass through unrefused with no emulator, and the image is the file.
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
    QCOMPARE(Common::wordsOf(state.refusal), QString());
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
    // The bound is inclusive: exactly data.size() unpacks, and one byte less gives TooLarge.
    QCOMPARE(gunzip(packedGzip, data.size()).bytes, data);
    QCOMPARE(gunzip(packedGzip, data.size() - 1).failure, Failure::TooLarge);
    // Chunks of 65536 bytes split the 300000 bytes into 5 chunks, so the bound is checked across
    // chunk borders.
    const QByteArray packedRzip = rzipped(data, 1, 65536);
    QCOMPARE(unrzip(packedRzip, data.size()).bytes, data);
    QCOMPARE(unrzip(packedRzip, data.size() - 1).failure, Failure::TooLarge);
    // A gzip file that claims a tiny size still unpacks, and one that claims
    // a huge one is never given more than the bound.
    QByteArray smallClaim = packedGzip;
    // The last four bytes of a gzip file are the little-endian size of the unpacked data.
    qToLittleEndian<quint32>(10, smallClaim.data() + smallClaim.size() - 4);
    QCOMPARE(gunzip(smallClaim, kBound).failure, Failure::Damaged);
    QByteArray hugeClaim = packedGzip;
    qToLittleEndian<quint32>(0xFFFFFFFF, hugeClaim.data() + hugeClaim.size() - 4);
    // A trailer size that disagrees with the real length is Damaged either way; even 0xFFFFFFFF,
    // far over kBound, is not reported as TooLarge.
    QCOMPARE(gunzip(hugeClaim, kBound).failure, Failure::Damaged);
}

void TestStateFormat::changeOutsideTheWorkRamIsNeverWritten()
{
    const QByteArray file = stateFile(Chain::Snes9xGzip, sampleWorkRam());
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QVERIFY(state.emulator);
    // The first byte of the image and the last byte before the work RAM: changing either makes
    // rewrapState return nothing and name the cause.
    for (const qsizetype position : {qsizetype(0), kZsnesWorkRamOffset - 1}) {
        QByteArray image = state.image;
        image[position] = '\x01';
        Common::Phrase problem;
        QVERIFY(Common::rewrapState(*state.emulator, image, &problem).isEmpty());
        QVERIFY2(Common::wordsOf(problem).contains("outside the work RAM"),
            qPrintable(Common::wordsOf(problem)));
    }
    Common::Phrase problem;
    // An image one byte longer is refused as well.
    QVERIFY(Common::rewrapState(*state.emulator, state.image + "x", &problem).isEmpty());
    QVERIFY(!problem.isEmpty());
}

void TestStateFormat::archivesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("Zstandard archive") << zstandardMagicBytes() + QByteArray(200000, 'x')
                                       << "looks like a Zstandard archive, not a saved state.";
    // A save's lock file text is named for what it is, not treated as unknown bytes passed
    // through.
    QTest::newRow("the lock file of a save")
        << QByteArray("Tarnveil state lock\n4242\ntarnveil-cli\n")
        << "is the lock file of a save of these editors, not a saved state. Nothing was written.";
    // A local header signature with no end of central directory is refused as a damaged ZIP.
    QTest::newRow("ZIP archive that is only a local header")
        << QByteArrayLiteral("PK\x03\x04") + QByteArray(200000, 'x')
        << "is a damaged ZIP archive (the end of its central directory is missing). Nothing was "
           "written.";
}

void TestStateFormat::archivesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    // The whole sentence is compared, so the message must match exactly.
    QCOMPARE(Common::wordsOf(state.refusal), message);
    QVERIFY(state.image.isEmpty());
}

// The bsnes program's coder, as it codes: runs of four equal bytes or more
// (at most 131), literals of at most 128 bytes, a literal written out before
// the run that ends it. Each row's code was worked out by hand from that rule.
void TestStateFormat::rleCodesAsTheProgram_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("coded"); // after the u64 length

    // A control byte under 0x80 means control+1 literals and one of 0x80 or more means a run of
    // control-0x80+4 bytes: "aaa" gives 0x02 for 3 literals, 0x81 gives 5 z's, 0xFF gives 131, and
    // 0x86 gives 10 zeros.
    QTest::newRow("nothing") << QByteArray() << QByteArray();
    QTest::newRow("three equal bytes are literals") << QByteArray("aaa")
                                                    << QByteArray("\x02"
                                                                  "aaa");
    QTest::newRow("four equal bytes are a run") << QByteArray("aaaa")
                                                << QByteArray("\x80"
                                                              "a");
    QTest::newRow("literals, then a run") << QByteArray("xyzzzzz") << QByteArray("\x01xy\x81z");
    QTest::newRow("a run, then literals") << QByteArray("zzzzxy") << QByteArray("\x80z\x01xy");
    QTest::newRow("131 equal bytes are one run") << QByteArray(131, 'q') << QByteArray("\xFFq");
    QTest::newRow("132 equal bytes: a run and a literal")
        << QByteArray(132, 'q') << QByteArray("\xFFq\x00q", 4);
    QTest::newRow("135 equal bytes: two runs") << QByteArray(135, 'q') << QByteArray("\xFFq\x80q");
    QByteArray distinct;
    for (int i = 0; i < 130; ++i)
        distinct.append(char(i));
    QTest::newRow("130 distinct bytes: literals of 128 and 2")
        << distinct << QByteArray("\x7F") + distinct.left(128) + "\x01" + distinct.mid(128);
    QTest::newRow("zeros run") << QByteArray(10, '\0') << QByteArray("\x86\x00", 2);
}

void TestStateFormat::rleCodesAsTheProgram()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, coded);
    // The coded data starts with the input length as a little-endian u64.
    QByteArray expected(8, '\0');
    qToLittleEndian<quint64>(quint64(data.size()), expected.data());
    expected += coded;
    const QByteArray made = Common::Compression::encodeRle(data);
    // Comparing hex with spaces makes a mismatch print readable bytes.
    QCOMPARE(made.toHex(' '), expected.toHex(' '));
    const Common::Compression::Unpacked decoded
        = Common::Compression::decodeRle(made, 0, made.size(), kBound);
    QCOMPARE(decoded.failure, Common::Compression::Failure::None);
    QCOMPARE(decoded.bytes, data);
}

// An archive of several states: Open without a name lists them, newest
// first; each opens by its name; a save of one keeps every other entry,
// name, date and order byte for byte, and its own preview.
void TestStateFormat::archiveOfSeveralStates()
{
    const QByteArray ram = TestSupport::randomImage(kWorkRamSize, 21);
    const QList<ZipEntry> entries = typicalArchiveEntries(ram);
    const QByteArray archive = zipArchive(entries);

    // Without a name, the archive is not opened: the entries are listed newest first and the
    // refusal names them with an example.
    const Common::UnwrappedState listed = Common::unwrapState(archive, kBound);
    const QStringList newestFirst {QStringLiteral("Quick/Slot 2.bst"),
        QStringLiteral("Quick/Undo.bst"), QStringLiteral("Managed/Before the tower.bst"),
        QStringLiteral("Quick/Slot 1.bst")};
    QCOMPARE(listed.entries, newestFirst);
    QVERIFY(!listed.emulator);
    QCOMPARE(Common::wordsOf(listed.refusal),
        QStringLiteral("is a bsnes archive of 4 saved states (newest first: “Quick/Slot 2.bst”, "
                       "“Quick/Undo.bst”, “Managed/Before the tower.bst” and “Quick/Slot "
                       "1.bst”); name one after the file's name and a colon, as in "
                       "“FILE.bsz:Quick/Slot 2.bst”. Nothing was written."));

    for (qsizetype chosen = 0; chosen < entries.size(); ++chosen) {
        const ZipEntry &entry = entries[chosen];
        const QString name = QString::fromUtf8(entry.name);
        const Common::UnwrappedState state = Common::unwrapState(archive, kBound, name);
        QCOMPARE(Common::wordsOf(state.refusal), QString());
        QVERIFY(state.image.mid(kZsnesWorkRamOffset) == ram);
        QCOMPARE(state.emulator->archiveEntry, name);
        QCOMPARE(Common::wordsOf(state.emulator->description()),
            QStringLiteral("a bsnes saved state “%1” in a ZIP archive").arg(name));

        QByteArray image = state.image;
        QByteArray expected = bsnesProgramUnpacked(entry.data);
        edit(image, expected, state.emulator->workRamAt);
        // Battery RAM of 0x2000 bytes puts the first and the last entries' work RAM 8 KiB further
        // in than the other two.
        const qsizetype batteryRam[]
            = {0x2000, 0, 0, 0x2000}; // as typicalArchiveEntries() makes them
        QCOMPARE(state.emulator->workRamAt, kBsnesWorkRamWithoutBatteryRam + batteryRam[chosen]);
        Common::Phrase problem;
        const QByteArray saved = Common::rewrapState(*state.emulator, image, &problem);
        QCOMPARE(Common::wordsOf(problem), QString());
        // Parses the saved archive back into entries, so each entry can be checked.
        const QList<ZipEntry> after = zipEntries(saved);
        QVERIFY(onlyEntryChanged(after, entries, entry.name));
        QVERIFY(bsnesProgramUnpacked(after[chosen].data) == expected);
        // The edited entry still ends with its preview.
        QVERIFY(after[chosen].data.endsWith(bsnesPreview()));
        // Every other entry's local header and bytes stand as they stood.
        for (qsizetype i = 0; i < chosen; ++i)
            QVERIFY(saved.contains(entries[i].name + entries[i].data));
        const Common::UnwrappedState again = Common::unwrapState(saved, kBound, name);
        QVERIFY(again.image == image);
    }
}

void TestStateFormat::archiveEntryNamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("refusal");
    const QByteArray ram = sampleWorkRam();
    const QByteArray archive = zipArchive(typicalArchiveEntries(ram));
    // A name the archive lacks is refused, and the names it does hold are listed.
    QTest::newRow("an entry the archive does not hold")
        << archive << "Quick/Slot 9.bst"
        << "is a bsnes archive that holds no saved state “Quick/Slot 9.bst” (it holds “Quick/Slot "
           "2.bst”, “Quick/Undo.bst”, “Managed/Before the tower.bst” and “Quick/Slot 1.bst”). "
           "Nothing was written.";
    QTest::newRow("an entry named in a file that is no archive")
        << stateFile(Chain::BsnesCore, ram) << "Quick/Slot 1.bst"
        << "is no ZIP archive, so it holds no saved state “Quick/Slot 1.bst”. Nothing was "
           "written.";
    QTest::newRow("an archive of one state, named")
        << stateFile(Chain::BsnesArchive, ram) << "Quick/Slot 1.bst" << QString();
    QTest::newRow("an archive of one state, unnamed")
        << stateFile(Chain::BsnesArchive, ram) << QString() << QString();
    // Other files in the archive are passed over when exactly one state is present, so no name is
    // needed.
    QTest::newRow("a state among other files") << zipArchive(
        {{"readme.txt", "x"}, {"Quick/Slot 3.bst", stateFile(Chain::BsnesProgram, ram)}})
                                               << QString() << QString();
}

void TestStateFormat::archiveEntryNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, entry);
    QFETCH(QString, refusal);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound, entry);
    QCOMPARE(Common::wordsOf(state.refusal), refusal);
    // An emulator is set exactly when there is no refusal.
    QCOMPARE(state.emulator != nullptr, refusal.isEmpty());
    // The entry list is filled only for an unnamed archive of several states.
    QVERIFY(state.entries.isEmpty());
}

// A Mesen body is packed again at zlib's level 1 ("78 01"), whatever packed it before.
void TestStateFormat::mesenBodyIsPackedAsMesenPacksIt()
{
    const QByteArray body = mesenBody(sampleWorkRam());
    const QByteArray file = mesenState(mesenHeader(), body);
    const Common::UnwrappedState state = Common::unwrapState(file, kBound);
    QVERIFY(state.emulator);
    QCOMPARE(Common::wordsOf(state.emulator->description()), QStringLiteral("a Mesen saved state"));
    QByteArray image = state.image;
    image[0x169D] = '\x01';
    Common::Phrase problem;
    const QByteArray saved = Common::rewrapState(*state.emulator, image, &problem);
    QCOMPARE(Common::wordsOf(problem), QString());
    // Layout after the header: one flag byte, the u32 unpacked size at flagAt+1, the u32 packed
    // size at flagAt+5, and the zlib stream from flagAt+9.
    const qsizetype flagAt = mesenHeader().size();
    QCOMPARE(saved.left(flagAt + 1), file.left(flagAt + 1));
    QCOMPARE(saved.mid(flagAt + 9, 2), QByteArray::fromHex("7801"));
    QCOMPARE(qFromLittleEndian<quint32>(saved.constData() + flagAt + 1), quint32(body.size()));
    // The packed size covers everything after those nine bytes.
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
    // The index chooses a row added by addSampleRows.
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
    QCOMPARE(Common::sentenceOf(state.failure), QString());
    QVERIFY(state.emulator);
    // fileBytes() still returns the file as it was read.
    QCOMPARE(state.fileBytes(), real);
    QVERIFY(state.bytes.mid(kZsnesWorkRamOffset) == sampleWorkRam());
    // The gold field from kEditedPositions holds the sample's known bytes.
    QCOMPARE(state.bytes.mid(0x169D, 3), QByteArray::fromHex("c6cdd4"));

    // A save without edits must unpack to the same data as the real file.
    QCOMPARE(Common::sentenceOf(Common::writeState(path, state)), QString());
    QVERIFY(unpack(sample.chain, TestSupport::readFile(path)) == unpacked);

    QByteArray expected = unpacked;
    // Edits state.bytes in place, so the next writeState saves the changed image.
    edit(state.bytes, expected, sample.workRamAt);
    QCOMPARE(Common::sentenceOf(Common::writeState(path, state)), QString());
    const QByteArray saved = TestSupport::readFile(path);
    // The first 8 bytes of the file stay as they were.
    QCOMPARE(saved.left(8), real.left(8));
    QVERIFY(unpack(sample.chain, saved) == expected);
}

// Mesen's state of a NES program: a Mesen state, but not of this console.
void TestStateFormat::realStateOfAnotherConsoleIsRefused()
{
    // Skipped like samples when the real files are absent.
    if (const QString missing = missingSamples(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QByteArray real
        = TestSupport::readFile(QDir(samplesFolder()).filePath(QStringLiteral("mesen2-nes.mss")));
    QVERIFY(!real.isEmpty());
    const Common::UnwrappedState state = Common::unwrapState(real, kBound);
    QCOMPARE(Common::wordsOf(state.refusal),
        QStringLiteral("is a Mesen saved state of another console: NES, not the Super Nintendo. "
                       "Nothing was written."));
}

// Builds main() for these slots without a GUI application object.
QTEST_GUILESS_MAIN(TestStateFormat)
#include "tst_state_format.moc"
