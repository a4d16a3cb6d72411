/*
 * Holds the table of formats and the two walks through it. unwrapState tries each row in order
 * against the file, and for a container tries the rows again against what it unpacks, until a
 * core's row finds the work RAM; that RAM is then copied into a ZSNES-shaped image. rewrapState
 * copies the image's work RAM back and reapplies each layer's wrap from the innermost outward,
 * then unpacks the result again to check it. Between the two walks, the shared EmulatorState
 * carries the unpacked bytes, the layers in the order they were unwrapped, and the work RAM's
 * offset. Refusals are built here too, each followed by the note that nothing was written.
 */
#include "common/formats/state_format.h"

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
#include "common/formats/zip_archive.h"
#include "common/formats/zsnes_state.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cstring>

namespace Common {
namespace {

using StateBlocks::kWorkRamSize;

// The formats in the order a file is tried against them: the containers
// first, then each core's data, then what is plainly no state, and last a
// ZSNES state, which is anything else.
constexpr std::array kFormats {
    &kBizHawkState,
    &kBsnesArchive,
    &kRzipFile,
    &kGzipFile,
    &kRetroArchContainer,
    &kMesenState,
    &kSnes9xStream,
    &kAresState,
    &kBsnesSerializer,
    &kMesenSState,
    &kMednafenState,
    &kSupafaustState,
    &kSnes9x2005State,
    &kBsnesProgramState,
    &kZstandardArchive,
    &kLockFile,
    &kZsnesState,
};

// Images built here are the work RAM preceded by kZsnesWorkRamOffset zero bytes; rewrapState
// refuses any image that is not exactly this long.
constexpr qsizetype kImageSize = kZsnesWorkRamOffset + kWorkRamSize;
constexpr char kNothingWritten[] = QT_TRANSLATE_NOOP("StateFormat", " Nothing was written.");

// The names in the order of the alphabet.
QStringList sorted(QStringList names)
{
    // The comparison ignores case, so names with lowercase letters sort among the others.
    std::sort(names.begin(), names.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace

QList<const StateFormat *> stateFormats()
{
    return {kFormats.begin(), kFormats.end()};
}

Phrase formatsInWords()
{
    QStringList programs;
    QStringList cores;
    // Program names are kept only once even when several rows share one. Core names are appended
    // for every row that has one.
    for (const StateFormat *format : kFormats) {
        if (format->program != nullptr && !programs.contains(QLatin1String(format->program)))
            programs << QLatin1String(format->program);
        if (format->retroArchCore != nullptr)
            cores << QLatin1String(format->retroArchCore);
    }
    // "a, b, c and RetroArch's d, e and f cores": the programs' list goes on
    // into the cores'.
    return PHRASE("StateFormat", "%1 and RetroArch's %2 cores")
        .arg(sorted(programs).join(QStringLiteral(", ")), StateBlocks::inWords(sorted(cores)));
}

QList<Phrase> openFilters()
{
    QList<Phrase> filters;
    for (const StateFormat *format : kFormats) {
        if (format->filterName != nullptr)
            filters << Phrase::pattern("%1 (%2)").arg(
                Phrase("Dialogs", format->filterName), QString::fromLatin1(format->patterns));
    }
    // "All Files" always closes the list, after every format's own filter.
    filters << Phrase::pattern("%1 (*)").arg(PHRASE("Dialogs", "All Files"));
    return filters;
}

QStringList openPatterns()
{
    QStringList patterns;
    for (const StateFormat *format : kFormats) {
        if (format->patterns != nullptr)
            patterns << QLatin1String(format->patterns);
    }
    return patterns;
}

Phrase describeInFull(const QByteArray &bytes, const EmulatorState *emulator)
{
    // A null emulator means the bytes are a ZSNES image, which is described directly.
    if (emulator == nullptr)
        return describeZsnesImage(bytes);
    const Phrase description = emulator->description();
    const StateFormat &core = emulator->core();
    return core.details != nullptr ? core.details(*emulator, description) : description;
}

Phrase EmulatorState::description() const
{
    Phrase what;
    // Layers are walked innermost first, so each outer describe receives its inner phrase. For a
    // state in a ZIP archive, the core describes itself first and describeArchive then appends the
    // entry's name. A row without describe leaves the phrase as it was.
    for (auto layer = layers.crbegin(); layer != layers.crend(); ++layer) {
        if (layer->format->describe != nullptr)
            what = layer->format->describe(*this, *layer, what);
    }
    return what;
}

std::optional<UnwrappedState> unwrapWithin(
    Walk &walk, qsizetype from, qsizetype end, unsigned where)
{
    for (const StateFormat *format : kFormats) {
        // The first row that is allowed at `where` and recognises the bytes decides the outcome.
        // No later row is tried, even when that row's unwrap refuses. Containers bring their own
        // unwrap; core rows go through unwrapCore. When no row matches, the result is empty.
        if ((format->within & where) == 0 || !format->recognises(walk.state->unpacked, from, end))
            continue;
        if (format->unwrap != nullptr)
            return format->unwrap(walk, from, end);
        return unwrapCore(walk, *format, from, end);
    }
    return std::nullopt;
}

Phrase namesWithin(unsigned where)
{
    QStringList names;
    for (const StateFormat *format : kFormats) {
        // The program's name is preferred; a row that has only a core lists the core's name.
        const char *name = format->program != nullptr ? format->program : format->retroArchCore;
        if ((format->within & where) != 0 && name != nullptr)
            names << QLatin1String(name);
    }
    if (names.size() < 2)
        return Phrase::literal(names.join(QString()));
    const QString last = names.takeLast();
    return PHRASE("StateFormat", "%1 or %2", "names of emulators")
        .arg(names.join(QStringLiteral(", ")), last);
}

UnwrappedState refuse(
    const Phrase &what, FormatFailure kind, const QString &emulator, const QString &version)
{
    UnwrappedState refused;
    refused.refusal = Phrase::joined(
        PHRASE("StateFormat", "is %1.").arg(what), Phrase("StateFormat", kNothingWritten));
    refused.refusalKind = kind;
    refused.refusalEmulator = emulator;
    refused.refusalVersion = version;
    return refused;
}

UnwrappedState cannotEdit(const Phrase &what)
{
    return refuse(
        PHRASE("StateFormat", "%1, which this editor cannot edit: it edits the saved states of %2")
            .arg(what, formatsInWords()),
        FormatFailure::NotEditable);
}

UnwrappedState unpackFailed(const Compression::Unpacked &unpacked, const Phrase &kind, qint64 bound)
{
    // Too much data is worded with the bound both exact and in IEC units, for example 16777216 as
    // "16.0 MiB". Any other failure quotes the unpacker's own detail.
    if (unpacked.failure == Compression::Failure::TooLarge) {
        const QString size = QLocale::c().formattedDataSize(bound, 1, QLocale::DataSizeIecFormat);
        UnwrappedState refused;
        refused.refusal = Phrase::joined(PHRASE("StateFormat",
                                             "would unpack to more than %1 bytes (%2), more "
                                             "than any saved state holds.")
                                             .arg(bound)
                                             .arg(size),
            Phrase("StateFormat", kNothingWritten));
        refused.refusalKind = FormatFailure::Damaged;
        return refused;
    }
    return refuse(PHRASE("StateFormat", "a damaged %1: %2").arg(kind, unpacked.detail),
        FormatFailure::Damaged);
}

UnwrappedState taken(std::shared_ptr<EmulatorState> state)
{
    // The zeros before the work RAM are what rewrapState checks later, to tell that no field
    // outside the work RAM was changed.
    QByteArray image(kImageSize, '\0');
    std::memcpy(image.data() + kZsnesWorkRamOffset, state->unpacked.constData() + state->workRamAt,
        size_t(kWorkRamSize));
    return {std::move(image), std::move(state), {}, {}};
}

Phrase describeCoreData(const EmulatorState &state, const Layer &layer, const Phrase &)
{
    const QString name = QLatin1String(layer.format->name);
    return state.inRetroArchContainer
        ? PHRASE("StateFormat", "a RetroArch saved state of the %1 core").arg(name)
        : PHRASE("StateFormat", "a %1 core's saved state").arg(name);
}

UnwrappedState unwrapCore(Walk &walk, const StateFormat &format, qsizetype from, qsizetype end)
{
    EmulatorState &state = *walk.state;
    // The core's layer and the core's offset and size are recorded before the search, so details
    // such as snes9xDetails can later read the core's bytes from coreAt.
    state.layers.append(Layer {&format, {}});
    state.coreAt = from;
    state.coreSize = end - from;
    const StateBlocks::Found ram = format.findWorkRam(state.unpacked, from, end);
    // A negative offset marks a refusal, which is passed on with the row's name as the emulator.
    if (ram.at < 0)
        return refuse(ram.problem, ram.kind, QLatin1String(format.name), ram.version);
    state.workRamAt = ram.at;
    // walk.state is moved into the result, so the walk holds no state afterwards.
    return taken(std::move(walk.state));
}

UnwrappedState unwrapState(const QByteArray &file, qint64 bound, const QString &entry)
{
    Walk walk {std::make_shared<EmulatorState>(), bound, entry};
    walk.state->fileBytes = file;
    // unpacked starts as the whole file. Containers replace it with what they unpack, so each
    // later row sees the innermost bytes.
    walk.state->unpacked = file;
    // An entry name is meaningful only for a bsnes archive, so it is checked against that row
    // before any walk begins.
    if (!entry.isEmpty() && !kBsnesArchive.recognises(file, 0, file.size())) {
        return refuse(
            PHRASE("StateFormat", "no ZIP archive, so it holds no saved state “%1”").arg(entry));
    }
    // The last row takes any file.
    return *unwrapWithin(walk, 0, file.size(), Within::File);
}

QByteArray rewrapState(const EmulatorState &state, const QByteArray &image, Phrase *problem)
{
    // The editors know no field outside the work RAM: an image changed there,
    // or of another size, would be a fault of theirs, never written.
    if (image.size() != kImageSize
        || std::any_of(image.cbegin(), image.cbegin() + kZsnesWorkRamOffset,
            [](char c) { return c != '\0'; })) {
        *problem = PHRASE("StateFormat", "a change outside the work RAM cannot be saved in %1")
                       .arg(state.description());
        return {};
    }
    // Only the work RAM is replaced, in a copy of the unpacked state; every other byte comes from
    // the read.
    QByteArray unpacked = state.unpacked;
    std::memcpy(unpacked.data() + state.workRamAt, image.constData() + kZsnesWorkRamOffset,
        size_t(kWorkRamSize));

    // Each layer wraps what the layers inside it wrote, innermost first.
    QByteArray file = unpacked;
    // packed stays false when no layer wraps, as for a plain state file. Such a file is returned
    // without being read again.
    bool packed = false;
    for (auto layer = state.layers.crbegin(); layer != state.layers.crend(); ++layer) {
        if (layer->format->wrap == nullptr)
            continue;
        file = layer->format->wrap(state, *layer, file);
        packed = true;
        // An empty wrap ends the loop; the check below turns it into the refusal.
        if (file.isEmpty())
            break;
    }
    if (!packed)
        return file;
    // What was packed is unpacked once more and compared.
    const UnwrappedState again = file.isEmpty()
        ? UnwrappedState {}
        : unwrapState(file, unpacked.size(), state.archiveEntry);
    // The check reads the new file with its unpacked size as the bound and the same archive entry,
    // and it must yield exactly the unpacked bytes that were written in. Any difference refuses
    // the save.
    if (file.isEmpty() || !again.emulator || again.emulator->unpacked != unpacked) {
        *problem = PHRASE("StateFormat", "its data could not be compressed again as %1")
                       .arg(state.description());
        return {};
    }
    return file;
}

} // namespace Common
