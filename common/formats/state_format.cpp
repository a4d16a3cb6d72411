#include "common/formats/state_format.h"

#include "common/formats/bsnes_program_state.h"
#include "common/formats/bsnes_state.h"
#include "common/formats/mednafen_state.h"
#include "common/formats/mesen_s_state.h"
#include "common/formats/mesen_state.h"
#include "common/formats/snes9x2005_state.h"
#include "common/formats/state_blocks.h"
#include "common/formats/zip_archive.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace Common {
namespace {

using Compression::Failure;
using StateBlocks::kWorkRamSize;

constexpr qsizetype kImageSize = kZsnesWorkRamOffset + kWorkRamSize;
constexpr char kNothingWritten[] = QT_TRANSLATE_NOOP("StateFormat", " Nothing was written.");
constexpr int kMesenLevel = 1; // Mesen packs its body at zlib's level 1

UnwrappedState refuse(const QString &what)
{
    return {{}, {},
        QCoreApplication::translate("StateFormat", "is %1.").arg(what)
            + QCoreApplication::translate("StateFormat", kNothingWritten),
        {}};
}

UnwrappedState cannotEdit(const QString &what)
{
    return refuse(QCoreApplication::translate("StateFormat",
        "%1, which this editor cannot edit: it edits the saved states of "
        "ZSNES, Snes9x, Mesen, bsnes, Mednafen and RetroArch's Snes9x, bsnes, Mesen-S, "
        "Supafaust, Beetle bsnes and snes9x2005 cores")
                      .arg(what));
}

UnwrappedState unpackFailed(
    const Compression::Unpacked &unpacked, const QString &kind, qint64 bound)
{
    if (unpacked.failure == Failure::TooLarge) {
        const QString size = QLocale::c().formattedDataSize(bound, 1, QLocale::DataSizeIecFormat);
        return {{}, {},
            QCoreApplication::translate("StateFormat",
                "would unpack to more than %1 bytes (%2), more than any saved state "
                "holds.")
                    .arg(bound)
                    .arg(size)
                + QCoreApplication::translate("StateFormat", kNothingWritten),
            {}};
    }
    return refuse(
        QCoreApplication::translate("StateFormat", "a damaged %1: %2").arg(kind, unpacked.detail));
}

// Another emulator's state whose work RAM was found: the image the editors see.
UnwrappedState taken(std::shared_ptr<EmulatorState> state)
{
    QByteArray image(kImageSize, '\0');
    std::memcpy(image.data() + kZsnesWorkRamOffset, state->unpacked.constData() + state->workRamAt,
        size_t(kWorkRamSize));
    return {std::move(image), std::move(state), {}, {}};
}

// Finds the work RAM in the data of one core, from its start to its end.
using WorkRamFinder = StateBlocks::Found (*)(const QByteArray &, qsizetype, qsizetype);

// The data of `core` that fills unpacked[from, end).
UnwrappedState fromCore(std::shared_ptr<EmulatorState> state, EmulatorState::Core core,
    qsizetype from, qsizetype end, WorkRamFinder find)
{
    state->core = core;
    state->coreAt = from;
    state->coreSize = end - from;
    const StateBlocks::Found ram = find(state->unpacked, from, end);
    if (ram.at < 0)
        return refuse(ram.problem);
    state->workRamAt = ram.at;
    return taken(std::move(state));
}

// snes9x2005's data, which has no signature: a length one of its builds
// writes, a ZSNES state of that length aside.
bool hasSnes9x2005Length(const QByteArray &data, qsizetype from, qsizetype end)
{
    return Snes9x2005::hasKnownLength(data, from, end)
        && !QByteArrayView(data).sliced(from, end - from).startsWith("ZSNES Save State File");
}

// The cores whose data RetroArch hands over, each known by its first bytes
// (or, for snes9x2005, by its length), in the order they are told apart.
struct CoreKind {
    bool (*startsLike)(const QByteArray &, qsizetype, qsizetype);
    EmulatorState::Core core;
    WorkRamFinder find;
};

constexpr std::array kCoreKinds {
    CoreKind {
        StateBlocks::startsLikeSnes9xStream, EmulatorState::Core::Snes9x, StateBlocks::findWorkRam},
    CoreKind {Bsnes::startsLikeSerializer, EmulatorState::Core::Bsnes, Bsnes::findWorkRam},
    CoreKind {MesenS::looksLikeState, EmulatorState::Core::MesenS, MesenS::findWorkRam},
    CoreKind {Mednafen::looksLikeState, EmulatorState::Core::Mednafen, Mednafen::findWorkRam},
    CoreKind {
        Mednafen::looksLikeFastState, EmulatorState::Core::Supafaust, Mednafen::findFastWorkRam},
    CoreKind {hasSnes9x2005Length, EmulatorState::Core::Snes9x2005, Snes9x2005::findWorkRam},
};

// The kind of core data that fills data[from, end), or null for none.
const CoreKind *coreKindOf(const QByteArray &data, qsizetype from, qsizetype end)
{
    for (const CoreKind &kind : kCoreKinds) {
        if (kind.startsLike(data, from, end))
            return &kind;
    }
    return nullptr;
}

// A core's data that fills unpacked[from, end). `what` names the file for a
// refusal of any other data.
UnwrappedState fromCoreData(
    std::shared_ptr<EmulatorState> state, qsizetype from, qsizetype end, const QString &what)
{
    const CoreKind *kind = coreKindOf(state->unpacked, from, end);
    if (kind == nullptr)
        return cannotEdit(what);
    return fromCore(std::move(state), kind->core, from, end, kind->find);
}

// A RetroArch container, whose core data must be a Snes9x stream or the bsnes serializer.
UnwrappedState fromRetroArchContainer(std::shared_ptr<EmulatorState> state)
{
    state->inRetroArchContainer = true;
    const StateBlocks::Found core = StateBlocks::findCoreData(state->unpacked);
    if (core.at < 0)
        return refuse(core.problem);
    return fromCoreData(std::move(state), core.at, core.at + core.size,
        QCoreApplication::translate("StateFormat",
            "a RetroArch saved state of another emulator core (its core data is the "
            "state of no core this editor knows)"));
}

// A Mesen state: its header checked, its body unpacked within the bound, its
// records walked to the work RAM.
UnwrappedState fromMesen(std::shared_ptr<EmulatorState> state, qint64 bound)
{
    state->core = EmulatorState::Core::Mesen;
    const QByteArray &file = state->fileBytes;
    const Mesen::Header header = Mesen::readHeader(file);
    if (!header.problem.isEmpty())
        return refuse(header.problem);
    state->kept = file.left(header.flagAt + 1);
    if (header.packed) {
        Compression::Unpacked body = Compression::inflateZlib(
            file, header.dataAt, header.dataSize, header.unpackedSize, bound);
        if (body.failure != Failure::None)
            return unpackFailed(
                body, QCoreApplication::translate("StateFormat", "Mesen saved state"), bound);
        state->packing = EmulatorState::Packing::Zlib;
        state->unpacked = std::move(body.bytes);
    } else {
        state->unpacked = file.mid(header.dataAt);
    }
    state->coreSize = state->unpacked.size();
    const StateBlocks::Found ram = Mesen::findWorkRam(state->unpacked);
    if (ram.at < 0)
        return refuse(ram.problem);
    state->workRamAt = ram.at;
    return taken(std::move(state));
}

// The bsnes program's state: its serializer decoded within the bound, the
// preview kept as it was coded.
UnwrappedState fromProgramState(
    std::shared_ptr<EmulatorState> state, const QByteArray &file, qint64 bound)
{
    BsnesProgram::ProgramState read = BsnesProgram::readProgramState(file, bound);
    if (read.serializer.failure != Failure::None)
        return unpackFailed(read.serializer,
            QCoreApplication::translate("StateFormat", "bsnes saved state"), bound);
    state->packing = EmulatorState::Packing::Rle;
    state->unpacked = std::move(read.serializer.bytes);
    state->preview = std::move(read.preview);
    const qsizetype end = state->unpacked.size();
    if (!Bsnes::startsLikeSerializer(state->unpacked, 0, end))
        return refuse(QCoreApplication::translate(
            "StateFormat", "a damaged bsnes saved state (it holds no serializer)"));
    return fromCore(std::move(state), EmulatorState::Core::Bsnes, 0, end, Bsnes::findWorkRam);
}

// "“Quick/Slot 2.bst”, “Quick/Slot 1.bst” and “Quick/Undo.bst”".
QString listOf(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QStringLiteral("“%1”").arg(name);
    return StateBlocks::inWords(quoted);
}

// The states of the archive, newest first (an entry's date and time as the
// program wrote them); entries of the same moment in the archive's order.
QList<Zip::Entry> statesOf(const Zip::Archive &archive)
{
    QList<Zip::Entry> states;
    for (const Zip::Entry &entry : archive.entries) {
        if (entry.name.endsWith(QLatin1String(".bst")))
            states.append(entry);
    }
    std::stable_sort(states.begin(), states.end(), [](const Zip::Entry &a, const Zip::Entry &b) {
        return std::pair(a.dosDate, a.dosTime) > std::pair(b.dosDate, b.dosTime);
    });
    return states;
}

// The bsnes program's ZIP archive: the state named, or its only one.
UnwrappedState fromArchive(std::shared_ptr<EmulatorState> state, qint64 bound, const QString &entry)
{
    const QByteArray &file = state->fileBytes;
    const Zip::Archive archive = Zip::readArchive(file);
    if (!archive.problem.isEmpty())
        return refuse(archive.problem);
    const QList<Zip::Entry> states = statesOf(archive);
    QStringList names;
    for (const Zip::Entry &each : states)
        names << each.name;
    if (states.isEmpty())
        return refuse(QCoreApplication::translate("StateFormat",
            "a ZIP archive that holds no bsnes saved state (no entry "
            "ends in “.bst”)"));
    const Zip::Entry *chosen = nullptr;
    if (entry.isEmpty() && states.size() == 1)
        chosen = &states.first();
    for (const Zip::Entry &each : states) {
        if (!entry.isEmpty() && each.name == entry)
            chosen = &each;
    }
    if (chosen == nullptr && entry.isEmpty()) {
        UnwrappedState choose = refuse(QCoreApplication::translate("StateFormat",
            "a bsnes archive of %1 saved states (newest first: %2); name one "
            "after the file's name and a colon, as in “FILE.bsz:%3”")
                                           .arg(states.size())
                                           .arg(listOf(names), names.first()));
        choose.entries = names;
        return choose;
    }
    if (chosen == nullptr) {
        return refuse(QCoreApplication::translate("StateFormat",
            "a bsnes archive that holds no saved state “%1” (it holds "
            "%2)")
                          .arg(entry, listOf(names)));
    }
    bool damaged = false;
    const QByteArray data = Zip::entryData(file, *chosen, &damaged);
    if (damaged) {
        return refuse(QCoreApplication::translate("StateFormat",
            "a damaged ZIP archive (the entry “%1” does not match its "
            "checksum)")
                          .arg(chosen->name));
    }
    if (!BsnesProgram::looksLikeProgramState(data)) {
        return refuse(QCoreApplication::translate(
            "StateFormat", "a bsnes archive whose entry “%1” is no bsnes saved state")
                          .arg(chosen->name));
    }
    state->archiveEntry = chosen->name;
    return fromProgramState(std::move(state), data, bound);
}

// The archive the state was read from, its entry replaced by the new state.
QByteArray inArchive(const EmulatorState &state, const QByteArray &programState)
{
    const Zip::Archive archive = Zip::readArchive(state.fileBytes);
    for (const Zip::Entry &entry : archive.entries) {
        if (entry.name == state.archiveEntry)
            return Zip::replaceEntry(state.fileBytes, archive, entry, programState);
    }
    return {};
}

// The bsnes program's state, alone or in its archive, read back as a save
// checks it.
Compression::Unpacked reread(const QByteArray &file, const QString &entry, qint64 bound)
{
    const UnwrappedState again = unwrapState(file, bound, entry);
    Compression::Unpacked check;
    if (!again.refusal.isEmpty()) {
        check.failure = Failure::Damaged;
        check.detail = again.refusal;
        return check;
    }
    check.bytes = again.emulator->unpacked;
    return check;
}

} // namespace

QString EmulatorState::description() const
{
    QString what;
    if (inRetroArchContainer) {
        switch (core) {
        case Core::Snes9x:
            what = QCoreApplication::translate("StateFormat", "a RetroArch saved state");
            break;
        case Core::Mednafen:
            what = QCoreApplication::translate(
                "StateFormat", "a RetroArch saved state of a Mednafen core");
            break;
        default:
            what = QCoreApplication::translate(
                "StateFormat", "a RetroArch saved state of the %1 core")
                       .arg(coreName());
            break;
        }
    } else {
        switch (core) {
        case Core::Snes9x:
            what = QCoreApplication::translate("StateFormat", "a Snes9x saved state");
            break;
        case Core::Bsnes:
            what = packing == Packing::Rle
                ? QCoreApplication::translate("StateFormat", "a bsnes saved state")
                : QCoreApplication::translate("StateFormat", "a bsnes core's saved state");
            break;
        case Core::Mesen:
            what = QCoreApplication::translate("StateFormat", "a Mesen saved state");
            break;
        case Core::Mednafen:
            what = QCoreApplication::translate("StateFormat", "a Mednafen saved state");
            break;
        case Core::MesenS:
        case Core::Supafaust:
        case Core::Snes9x2005:
            what = QCoreApplication::translate("StateFormat", "a %1 core's saved state")
                       .arg(coreName());
            break;
        }
    }
    if (!archiveEntry.isEmpty())
        what += QCoreApplication::translate("StateFormat", " “%1” in a ZIP archive")
                    .arg(archiveEntry);
    switch (packing) {
    case Packing::None:
    case Packing::Zlib:
    case Packing::Rle:
        break;
    case Packing::Gzip:
        what += QCoreApplication::translate("StateFormat", " in gzip");
        break;
    case Packing::Rzip:
        what += QCoreApplication::translate("StateFormat", " in RZIP version %1").arg(rzip.version);
        break;
    }
    return what;
}

QString EmulatorState::coreName() const
{
    switch (core) {
    case Core::Snes9x:
        return QStringLiteral("Snes9x");
    case Core::Bsnes:
        return QStringLiteral("bsnes");
    case Core::Mesen:
        return QStringLiteral("Mesen");
    case Core::MesenS:
        return QStringLiteral("Mesen-S");
    case Core::Mednafen:
        return QStringLiteral("Mednafen");
    case Core::Supafaust:
        return QStringLiteral("Supafaust");
    case Core::Snes9x2005:
        return QStringLiteral("snes9x2005");
    }
    return {};
}

UnwrappedState unwrapState(const QByteArray &file, qint64 bound, const QString &entry)
{
    auto state = std::make_shared<EmulatorState>();
    state->fileBytes = file;

    if (Zip::looksLikeArchive(file))
        return fromArchive(std::move(state), bound, entry);
    if (!entry.isEmpty()) {
        return refuse(QCoreApplication::translate(
            "StateFormat", "no ZIP archive, so it holds no saved state “%1”")
                          .arg(entry));
    }

    if (Compression::looksLikeRzip(file)) {
        const int version = Compression::rzipVersionOf(file);
        if (version != 1 && version != 2) {
            return refuse(QCoreApplication::translate("StateFormat",
                "a RetroArch compressed state of version %1, which the "
                "editors do not know")
                              .arg(version));
        }
        Compression::Unpacked unpacked = Compression::unrzip(file, bound);
        if (unpacked.failure != Failure::None)
            return unpackFailed(unpacked,
                QCoreApplication::translate("StateFormat", "RetroArch compressed state"), bound);
        state->packing = EmulatorState::Packing::Rzip;
        state->rzip = unpacked.rzip;
        state->unpacked = std::move(unpacked.bytes);
        if (StateBlocks::startsLikeRetroArch(state->unpacked))
            return fromRetroArchContainer(std::move(state));
        const qsizetype end = state->unpacked.size();
        return fromCoreData(std::move(state), 0, end,
            QCoreApplication::translate("StateFormat",
                "a RetroArch compressed file that holds no saved state of a core this "
                "editor knows"));
    }
    if (Compression::looksLikeGzip(file)) {
        Compression::Unpacked unpacked = Compression::gunzip(file, bound);
        if (unpacked.failure != Failure::None)
            return unpackFailed(
                unpacked, QCoreApplication::translate("StateFormat", "gzip file"), bound);
        state->packing = EmulatorState::Packing::Gzip;
        state->gzip = std::move(unpacked.gzip);
        state->unpacked = std::move(unpacked.bytes);
        const qsizetype end = state->unpacked.size();
        if (StateBlocks::startsLikeSnes9xStream(state->unpacked, 0, end))
            return fromCore(
                std::move(state), EmulatorState::Core::Snes9x, 0, end, StateBlocks::findWorkRam);
        if (Mednafen::looksLikeState(state->unpacked, 0, end))
            return fromCore(
                std::move(state), EmulatorState::Core::Mednafen, 0, end, Mednafen::findWorkRam);
        return cannotEdit(QCoreApplication::translate(
            "StateFormat", "a gzip file that holds no Snes9x or Mednafen saved state"));
    }
    if (StateBlocks::startsLikeRetroArch(file)) {
        state->unpacked = file;
        return fromRetroArchContainer(std::move(state));
    }
    if (file.startsWith(Mesen::kSignature) && !MesenS::looksLikeState(file, 0, file.size()))
        return fromMesen(std::move(state), bound);
    if (coreKindOf(file, 0, file.size()) != nullptr) {
        state->unpacked = file;
        return fromCoreData(std::move(state), 0, file.size(), {});
    }
    if (BsnesProgram::looksLikeProgramState(file))
        return fromProgramState(std::move(state), file, bound);
    if (file.startsWith(QByteArray::fromRawData(kZstandardMagic, 4)))
        return {{}, {},
            QCoreApplication::translate(
                "StateFormat", "looks like a Zstandard archive, not a saved state."),
            {}};
    if (file.startsWith(kLockMagic)) {
        return {{}, {},
            QCoreApplication::translate("StateFormat",
                "is the lock file of a save of these editors, not a saved state. "
                "Nothing was written."),
            {}};
    }
    return {file, {}, {}, {}};
}

QByteArray rewrapState(const EmulatorState &state, const QByteArray &image, QString *problem)
{
    // The editors know no field outside the work RAM: an image changed there,
    // or of another size, would be a fault of theirs, never written.
    if (image.size() != kImageSize
        || std::any_of(image.cbegin(), image.cbegin() + kZsnesWorkRamOffset,
            [](char c) { return c != '\0'; })) {
        *problem = QCoreApplication::translate(
            "StateFormat", "a change outside the work RAM cannot be saved in %1")
                       .arg(state.description());
        return {};
    }
    QByteArray unpacked = state.unpacked;
    std::memcpy(unpacked.data() + state.workRamAt, image.constData() + kZsnesWorkRamOffset,
        size_t(kWorkRamSize));

    QByteArray file;
    Compression::Unpacked check;
    switch (state.packing) {
    case EmulatorState::Packing::None:
        return state.kept + unpacked;
    case EmulatorState::Packing::Zlib: {
        const QByteArray packed = Compression::deflateZlib(unpacked, kMesenLevel);
        char sizes[8];
        qToLittleEndian<quint32>(quint32(unpacked.size()), sizes);
        qToLittleEndian<quint32>(quint32(packed.size()), sizes + 4);
        file = state.kept + QByteArray(sizes, 8) + packed;
        check = Compression::inflateZlib(
            file, state.kept.size() + 8, packed.size(), unpacked.size(), unpacked.size());
        if (packed.isEmpty())
            file.clear();
        break;
    }
    case EmulatorState::Packing::Gzip:
        file = Compression::gzip(unpacked, state.gzip);
        check = Compression::gunzip(file, unpacked.size());
        break;
    case EmulatorState::Packing::Rzip:
        file = Compression::repackRzip(unpacked, state.unpacked, state.fileBytes, state.rzip);
        check = Compression::unrzip(file, unpacked.size());
        break;
    case EmulatorState::Packing::Rle:
        file = BsnesProgram::programState(unpacked, state.preview);
        if (!state.archiveEntry.isEmpty())
            file = inArchive(state, file);
        check = reread(file, state.archiveEntry, unpacked.size());
        break;
    }
    if (file.isEmpty() || check.failure != Failure::None || check.bytes != unpacked) {
        *problem = QCoreApplication::translate(
            "StateFormat", "its data could not be compressed again as %1")
                       .arg(state.description());
        return {};
    }
    return file;
}

} // namespace Common
