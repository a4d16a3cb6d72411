// The registry of formats as a table: each row knows the tests' own file of
// its format and no other row's, and what a row writes reads back to the
// same row.

#include "common/formats/ares_state.h"
#include "common/formats/bizhawk_state.h"
#include "common/formats/bsnes_program_state.h"
#include "common/formats/bsnes_state.h"
#include "common/formats/compressed_files.h"
#include "common/formats/foreign_files.h"
#include "common/formats/mednafen_state.h"
#include "common/formats/mesen_s_state.h"
#include "common/formats/mesen_state.h"
#include "common/formats/retroarch_container.h"
#include "common/formats/snes9x2005_state.h"
#include "common/formats/snes9x_state.h"
#include "common/formats/state_blocks.h"
#include "common/formats/state_format.h"
#include "common/formats/zip_archive.h"
#include "common/formats/zsnes_state.h"
#include "common/words/phrase_words.h"

#include "common/test_support/emulator_states.h"

#include <QFile>
#include <QTest>

using namespace TestSupport::Emulators;
using Common::StateFormat;

namespace {

// The size bound passed to every unwrapState call here: 16 × 1024 × 1024 = 16,777,216 bytes.
constexpr qint64 kBound = 16 * 1024 * 1024;

// Pairs a row of the registry with bytes of that row's own format. When refused is true,
// unwrapState must answer with a refusal rather than an image. In the list below, that holds for
// the BizHawk file, the bare Zstandard magic and the lock file.
struct OwnFile {
    const StateFormat *format;
    QByteArray bytes;
    bool refused = false; // plainly no saved state
};

// One file of each row's format, as the tests make them.
QList<OwnFile> ownFiles()
{
    // One sample of work RAM feeds every file built from it.
    const QByteArray ram = sampleWorkRam();
    // The order here must match Common::stateFormats() entry for entry, because everyRowHasAFile
    // compares the two lists whole. A new row in the registry needs its file added at the same
    // place.
    return {
        {&Common::kBizHawkState, bizHawkState(), true},
        {&Common::kBsnesArchive, stateFile(Chain::BsnesArchive, ram)},
        {&Common::kRzipFile, stateFile(Chain::RetroArchRzip1, ram)},
        {&Common::kGzipFile, stateFile(Chain::Snes9xGzip, ram)},
        {&Common::kRetroArchContainer, stateFile(Chain::RetroArch, ram)},
        {&Common::kMesenState, stateFile(Chain::Mesen, ram)},
        {&Common::kSnes9xStream, stateFile(Chain::Snes9x, ram)},
        {&Common::kAresState, stateFile(Chain::Ares126, ram)},
        {&Common::kBsnesSerializer, stateFile(Chain::BsnesCore, ram)},
        {&Common::kMesenSState, coreDataOf(Chain::MesenSRetroArch, ram)},
        {&Common::kMednafenState, stateFile(Chain::Beetle, ram)},
        {&Common::kSupafaustState, stateFile(Chain::Supafaust, ram)},
        {&Common::kSnes9x2005State, stateFile(Chain::Snes9x2005, ram)},
        {&Common::kBsnesProgramState, stateFile(Chain::BsnesProgram, ram)},
        {&Common::kZstandardArchive, zstandardMagicBytes() + QByteArray(64, 'x'), true},
        {&Common::kLockFile, QByteArray(Common::kLockMagic) + "\npid 1\n", true},
        {&Common::kZsnesState, zsnesState(ram)},
    };
}

// The rows that may stand as a file by itself, the catch-all last one aside.
QList<const StateFormat *> fileRows()
{
    QList<const StateFormat *> rows;
    for (const StateFormat *format : Common::stateFormats()) {
        // The bitwise test keeps only rows that may be a file by themselves. kZsnesState is left
        // out, so no row ever equals it in the loop of recognisesItsOwnFileFirst. Its case there
        // therefore only checks that no other file row claims a ZSNES file.
        if ((format->within & Common::Within::File) != 0 && format != &Common::kZsnesState)
            rows << format;
    }
    return rows;
}

} // namespace

// Lets the pointer be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(const StateFormat *)

class TestFormatRegistry : public QObject {
    Q_OBJECT

private slots:
    void everyRowHasAFile();
    // Both data functions build the same table through rows(), one row per entry of ownFiles().
    void recognisesItsOwnFileFirst_data() { rows(); }
    void recognisesItsOwnFileFirst();
    void writesWhatReadsBackToItself_data() { rows(); }
    void writesWhatReadsBackToItself();
    void namesWhatItReads();
    void handWrittenTextsNameEveryFormat_data();
    void handWrittenTextsNameEveryFormat();

private:
    // Private and not a slot, so QtTest never runs it as a test of its own.
    void rows();
};

void TestFormatRegistry::everyRowHasAFile()
{
    QList<const StateFormat *> covered;
    for (const OwnFile &file : ownFiles())
        covered << file.format;
    // QList equality compares the pointers in order, so a missing, extra, repeated or misplaced
    // row fails.
    QCOMPARE(covered, Common::stateFormats());
}

void TestFormatRegistry::rows()
{
    QTest::addColumn<const StateFormat *>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    for (const OwnFile &file : ownFiles()) {
        // The row name is the format's name, with " core data" appended when the format has no
        // unwrap.
        QTest::addRow("%s%s", file.format->name, file.format->unwrap ? "" : " core data")
            << file.format << file.bytes << file.refused;
    }
}

void TestFormatRegistry::recognisesItsOwnFileFirst()
{
    QFETCH(const StateFormat *, format);
    QFETCH(QByteArray, bytes);
    // No row tried before its own claims it; a row tried after may (the
    // general ZIP archive after a ZIP of BizHawk's lumps): the order decides.
    bool ownRowTried = false;
    for (const StateFormat *row : fileRows()) {
        // Asks whether the row claims the whole buffer, from offset 0 to its full size.
        const bool recognised = row->recognises(bytes, 0, bytes.size());
        if (row != format && recognised && !ownRowTried)
            QFAIL(qPrintable(QStringLiteral("the row %1 recognises it too").arg(row->name)));
        if (row == format) {
            QVERIFY(recognised);
            ownRowTried = true;
        }
    }
}

void TestFormatRegistry::writesWhatReadsBackToItself()
{
    QFETCH(const StateFormat *, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    const Common::UnwrappedState read = Common::unwrapState(bytes, kBound);
    // Refused files stop here, once the refusal is shown to have words.
    if (refused) {
        QVERIFY2(
            !Common::wordsOf(read.refusal).isEmpty(), "a file that is no saved state is refused");
        return;
    }
    QVERIFY2(Common::wordsOf(read.refusal).isEmpty(), qPrintable(Common::wordsOf(read.refusal)));
    QByteArray image = read.image;
    // Flips one byte of the image (XOR 0x5A at the fixed offset 0x169D), so the round trip must
    // carry an edit rather than echo the bytes it read. The image must be at least 0x169E bytes
    // long for this index.
    image[0x169D] = static_cast<char>(image[0x169D] ^ 0x5A);
    // With no emulator, the bytes are the image itself and there are no layers to rewrap. Only the
    // ZSNES row may reach this.
    if (!read.emulator) {
        QCOMPARE(format, &Common::kZsnesState);
        return; // edited in place: nothing is wrapped
    }
    // The first layer recorded must be the row's own format.
    QCOMPARE(read.emulator->layers.constFirst().format, format);
    Common::Phrase problem;
    // Wraps the edited image in the same layers that were read; problem stays empty on success.
    const QByteArray written = Common::rewrapState(*read.emulator, image, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(Common::wordsOf(problem)));
    // Reading the written bytes again must give the same first layer, the same core and the edited
    // image byte for byte.
    const Common::UnwrappedState again = Common::unwrapState(written, kBound);
    QVERIFY2(Common::wordsOf(again.refusal).isEmpty(), qPrintable(Common::wordsOf(again.refusal)));
    QCOMPARE(again.emulator->layers.constFirst().format, format);
    QCOMPARE(again.emulator->core().name, read.emulator->core().name);
    QVERIFY(again.image == image);
}

void TestFormatRegistry::namesWhatItReads()
{
    // Each non-null program and RetroArch core name must appear in the text that lists the formats
    // read.
    const QString words = Common::wordsOf(Common::formatsInWords());
    for (const StateFormat *format : Common::stateFormats()) {
        if (format->program != nullptr)
            QVERIFY2(words.contains(QLatin1String(format->program)), format->program);
        if (format->retroArchCore != nullptr)
            QVERIFY2(words.contains(QLatin1String(format->retroArchCore)), format->retroArchCore);
    }
    QStringList filterList;
    for (const Common::Phrase &filter : Common::openFilters())
        filterList << Common::wordsOf(filter);
    // The filters are joined with ";;", the separator of Qt's file dialog filters. Each non-null
    // pattern must then appear somewhere in the joined text.
    const QString filters = filterList.join(QStringLiteral(";;"));
    for (const StateFormat *format : Common::stateFormats()) {
        if (format->patterns != nullptr)
            QVERIFY2(filters.contains(QLatin1String(format->patterns)), format->patterns);
    }
}

void TestFormatRegistry::handWrittenTextsNameEveryFormat_data()
{
    QTest::addColumn<QString>("path");
    // TARNVEIL_SOURCE_DIR is a string literal, joined with "/packaging/" at compile time.
    const QString packaging = QStringLiteral(TARNVEIL_SOURCE_DIR "/packaging/");
    for (const char *name : {"man/Vessivar.1", "man/Ombrith.1", "man/tarnveil-cli.1",
             "org.example.tarnveil_tools.Vessivar.metainfo.xml",
             "org.example.tarnveil_tools.Ombrith.metainfo.xml", "tarnveil-editors.xml"})
        QTest::newRow(name) << packaging + QLatin1String(name);
}

// The MIME package names every row's type; the manual pages and the
// AppStream texts every program and core whose states the editors read.
void TestFormatRegistry::handWrittenTextsNameEveryFormat()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QString text = QString::fromUtf8(file.readAll());
    // The MIME package is told by its file name. It alone is checked for each row's type="…"
    // attribute; the other five files are checked for program and core names.
    const bool mimePackage = path.endsWith(QLatin1String("tarnveil-editors.xml"));
    for (const StateFormat *format : Common::stateFormats()) {
        if (mimePackage) {
            if (format->mimeType != nullptr)
                QVERIFY2(text.contains(QStringLiteral("type=\"%1\"").arg(format->mimeType)),
                    format->mimeType);
            continue;
        }
        // Both fields may be null; each non-null one must appear in the text.
        for (const char *name : {format->program, format->retroArchCore}) {
            if (name != nullptr)
                QVERIFY2(text.contains(QLatin1String(name)), name);
        }
    }
}

// Runs without widgets: the tests only read bytes and text.
QTEST_GUILESS_MAIN(TestFormatRegistry)
#include "tst_format_registry.moc"
