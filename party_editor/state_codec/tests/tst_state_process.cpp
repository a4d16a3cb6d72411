#include "common/words/failure_words.h"
#include "party_editor/state_codec/field_codec.h"
#include "party_editor/state_codec/field_table.h"
#include "party_editor/state_codec/name_codec.h"

#include "common/core/state_file.h"
#include "common/formats/foreign_files.h"
#include "common/test_support/state_test_support.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <memory>

using namespace Vessivar::Codec;
using TestSupport::AsOrdinaryUser;
using TestSupport::FileResult;
using TestSupport::randomImage;
using TestSupport::readFile;
using TestSupport::StateFolder;

namespace {

const QStringList kClassEntries = {
    "0-   No M.", "1-   Lvl 1", "2-   Lvl 2", "3-   Lvl 3", "4-   Lvl 4", "5-   All", "12- Lvl 5!"};

// The values a window holds, by object name, without any widget.
struct FakeView {
    QHash<QString, QString> texts;
    QHash<QString, int> classIndex;
    QSet<QString> checked;
    int assignments = 0;

    void show(const PartyValues &values)
    {
        for (std::size_t row = 0; row < stateFields().size(); ++row) {
            const Field &field = stateFields()[row];
            if (field.encoding == Encoding::Class)
                classIndex[field.objectName()] = int(kClassEntries.indexOf(values.fields[row]));
            else
                texts[field.objectName()] = values.fields[row];
            ++assignments;
        }
    }
    PartyValues values() const
    {
        PartyValues values;
        for (const Field &field : stateFields()) {
            if (field.encoding == Encoding::Class) {
                const int i = classIndex.value(field.objectName(), -1);
                values.fields.push_back(i < 0 ? QString() : kClassEntries.at(i));
            } else {
                values.fields.push_back(texts.value(field.objectName()));
            }
        }
        for (const WrittenRange &range : writtenRanges())
            values.ranges.push_back(checked.contains(range.objectName()));
        return values;
    }
};

// The file's road without a window: read once and decode.
FileResult loadState(const QString &path, FakeView &view)
{
    const Common::StateImage state
        = Common::readStateFile(path, stateSize(), Common::ReadFor::Open);
    if (state.failed())
        return {Common::sentenceOf(state.failure)};
    view.show(decodeState(state.bytes));
    return {};
}

// Read once for a save, encode the values, write back in one atomic step, and
// show what the file now holds.
FileResult saveState(const QString &path, FakeView &view)
{
    Common::StateImage state = Common::readStateFile(path, stateSize(), Common::ReadFor::Save);
    if (state.failed())
        return {Common::sentenceOf(state.failure)};
    Common::EncodedImage encoded = encodeState(view.values(), state.bytes);
    if (!encoded.ok())
        return {encoded.refusal};
    state.bytes = std::move(encoded.image);
    if (const QString error = Common::sentenceOf(Common::writeState(path, state)); !error.isEmpty())
        return {error};
    view.show(decodeState(state.bytes));
    return {};
}

const Field &field(const QString &objectName)
{
    for (const Field &f : stateFields()) {
        if (f.objectName() == objectName)
            return f;
    }
    qFatal("no field %s", qPrintable(objectName));
}

// An image whose every field holds a value the window shows and saves unchanged.
QByteArray imageWithValuesInRange(quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray image = randomImage(minimumStateSize() + 100, seed);
    for (const Field &f : stateFields()) {
        char *p = image.data() + f.offset;
        switch (f.encoding) {
        case Encoding::U8:
            p[0] = static_cast<char>(random.bounded(100));
            break;
        case Encoding::U16:
            p[0] = static_cast<char>(random.bounded(256));
            p[1] = static_cast<char>(random.bounded(3));
            break;
        case Encoding::U24:
            p[0] = static_cast<char>(random.bounded(256));
            p[1] = static_cast<char>(random.bounded(256));
            p[2] = static_cast<char>(random.bounded(0x98));
            break;
        case Encoding::S32:
            p[3] = static_cast<char>(random.bounded(0x3b));
            break;
        case Encoding::Class: {
            const int values[] = {0, 1, 2, 3, 4, 5, 12};
            p[0] = static_cast<char>(values[random.bounded(7)]);
            break;
        }
        case Encoding::Text5:
            break; // any byte round-trips, except lower case in capsule names
        }
        if (f.upperCase) {
            for (int i = 0; i < 5; ++i)
                p[i] = decodeName(QByteArray(1, p[i])).at(0).isLower() ? ' ' : p[i];
        }
    }
    return image;
}

// A file in the folder, readable and writable by everyone.
QString stateFile(const StateFolder &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.create(name, bytes);
    if (path.isEmpty())
        qFatal("cannot write %s", qPrintable(folder.filePath(name)));
    return path;
}

} // namespace

class TestStateProcess : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void encodeRefusesWhatDoesNotFit_data();
    void encodeRefusesWhatDoesNotFit();
    void loadAssignsEveryValue();
    void roundTripKeepsEveryByte();
    void saveChangesOnlyListedBytes_data();
    void saveChangesOnlyListedBytes();
    void saveOfABadValueWritesNothing();
    void readErrors_data();
    void readErrors();
    void fileAtTheBoundLoadsAndSaves();
    void saveOfAVanishedFileIsReportedNotCreated();
    void saveKeepsPermissions();
    void saveRefusesAReadOnlyFile();
    void saveWritesInPlaceWhereNoTemporaryFileFits();
    void failedWriteReportsTheReason_data();
    void failedWriteReportsTheReason();
};

void TestStateProcess::decode_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("U16 FF FF is 65535") << "txtHPL_0" << QByteArray::fromHex("ffff") << "65535";
    QTest::newRow("U16 34 12") << "txtINTR_3" << QByteArray::fromHex("3412") << "4660";
    QTest::newRow("U24 00 00 01") << "txtExp_0" << QByteArray::fromHex("000001") << "65536";
    QTest::newRow("U24 34 12 00") << "txtGP" << QByteArray::fromHex("341200") << "4660";
    QTest::newRow("U24 05 00 01") << "txtCExp_2" << QByteArray::fromHex("050001") << "65541";
    QTest::newRow("U24 FF FF FF") << "txtCoins" << QByteArray::fromHex("ffffff") << "16777215";
    QTest::newRow("S32 -1") << "txtNext_0" << QByteArray::fromHex("ffffffff") << "-1";
    QTest::newRow("S32 minimum") << "txtNext_4" << QByteArray::fromHex("00000080") << "-2147483648";
    QTest::newRow("S32 999999999") << "txtNext_1" << QByteArray::fromHex("ffc99a3b") << "999999999";
    QTest::newRow("U8") << "txtLevel_5" << QByteArray::fromHex("ff") << "255";
    QTest::newRow("name with trailing blanks") << "txtName_0" << QByteArray("Al   ") << "Al   ";
    QTest::newRow("name with a zero byte")
        << "txtCName_0" << QByteArray("A\0B\0C", 5) << QString::fromUtf8("A\u2400B\u2400C");
}

void TestStateProcess::decode()
{
    QFETCH(QString, objectName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QByteArray image(minimumStateSize(), '\0');
    const Field &f = field(objectName);
    image.replace(f.offset, bytes.size(), bytes);
    QCOMPARE(decodeFieldText(image, f), text);
}

void TestStateProcess::encode_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("name Al") << "txtName_0"
                             << "Al" << QByteArray::fromHex("416c202020");
    QTest::newRow("name of seven letters") << "txtName_1"
                                           << "Brannoc" << QByteArray("Brann");
    QTest::newRow("capsule name pip") << "txtCName_3"
                                      << "pip" << QByteArray("PIP  ");
    QTest::newRow("active capsule name") << "txtCCName"
                                         << "zed" << QByteArray("ZED  ");
    QTest::newRow("level 3.5") << "txtLevel_0"
                               << "3.5" << QByteArray::fromHex("04");
    QTest::newRow("level 2.5") << "txtLevel_0"
                               << "2.5" << QByteArray::fromHex("02");
    QTest::newRow("empty level") << "txtLevel_2"
                                 << "" << QByteArray::fromHex("00");
    QTest::newRow("empty INT") << "txtINTL_0"
                               << "" << QByteArray::fromHex("0000");
    QTest::newRow("INT -1") << "txtINTL_0"
                            << "-1" << QByteArray::fromHex("ffff");
    QTest::newRow("MGR -99") << "txtMGR"
                             << "-99" << QByteArray::fromHex("9dff");
    QTest::newRow("IP &HF") << "txtIP_4"
                            << "&HF" << QByteArray::fromHex("0f");
    QTest::newRow("exp 16") << "txtExp_0"
                            << "16" << QByteArray::fromHex("100000");
    QTest::newRow("exp 9999999") << "txtExp_0"
                                 << "9999999" << QByteArray::fromHex("7f9698");
    QTest::newRow("active capsule exp") << "txtCCExp"
                                        << "65536" << QByteArray::fromHex("000001");
    QTest::newRow("next 999999999") << "txtNext_0"
                                    << "999999999" << QByteArray::fromHex("ffc99a3b");
    QTest::newRow("next 0") << "txtNext_6"
                            << "0" << QByteArray::fromHex("00000000");
    QTest::newRow("class 12- Lvl 5!") << "cboClass_0"
                                      << "12- Lvl 5!" << QByteArray::fromHex("0c");
    QTest::newRow("class 0-   No M.") << "cboClass_1"
                                      << "0-   No M." << QByteArray::fromHex("00");
    QTest::newRow("class 5-   All") << "cboClass_6"
                                    << "5-   All" << QByteArray::fromHex("05");
    QTest::newRow("class with empty text") << "cboClass_2"
                                           << "" << QByteArray::fromHex("00");
}

void TestStateProcess::encode()
{
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray before = randomImage(minimumStateSize(), 7);
    QByteArray image = before;
    const Field &f = field(objectName);
    const QString error = encodeField(image, f, text);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(image.mid(f.offset, f.width), bytes);
    QCOMPARE(image.left(f.offset), before.left(f.offset));
    QCOMPARE(image.mid(f.offset + f.width), before.mid(f.offset + f.width));
}

void TestStateProcess::encodeRefusesWhatDoesNotFit_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative level")
        << "txtLevel_0"
        << "-3" << QString::fromUtf8("Level, Corwyn: −3 is not between 0 and 255.");
    QTest::newRow("INT 1e5") << "txtINTL_1"
                             << "1e5"
                             << "INT (left), Ilsabet: 100000 is not between "
            + QString::fromUtf8("−256 and 65535.");
    QTest::newRow("MGR 9e9") << "txtMGR"
                             << "9e9"
                             << QString::fromUtf8("MGR, Capsule M.: 9000000000 is not between "
                                                  "−256 and 65535.");
    QTest::newRow("next beyond 32 bits")
        << "txtNext_2"
        << "3e9"
        << QString::fromUtf8("Next Lvl, Brannoc: 3000000000 is not between −2147483648 and "
                             "2147483647.");
    QTest::newRow("name without a byte")
        << "txtName_3" << QString::fromUtf8("Ωmega")
        << QString::fromUtf8("Name, Feyl: the character “Ω” has no byte in the saved state's "
                             "character set (Windows-1252).");
}

void TestStateProcess::encodeRefusesWhatDoesNotFit()
{
    QFETCH(QString, objectName);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QByteArray before = randomImage(minimumStateSize(), 3);
    QByteArray image = before;
    QCOMPARE(encodeField(image, field(objectName), text), message);
    QCOMPARE(image, before);
}

void TestStateProcess::loadAssignsEveryValue()
{
    StateFolder dir;
    const QString path = stateFile(dir, "a.zst", randomImage(minimumStateSize(), 11));
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    QCOMPARE(view.assignments, 202);
    QCOMPARE(view.texts.size() + view.classIndex.size(), 202);
}

void TestStateProcess::roundTripKeepsEveryByte()
{
    for (quint32 seed = 1; seed <= 20; ++seed) {
        StateFolder dir;
        const QByteArray original = imageWithValuesInRange(seed);
        const QString path = stateFile(dir, "a.zs1", original);
        FakeView view;
        QVERIFY(loadState(path, view).ok());
        const QString error = saveState(path, view).error;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(readFile(path), original);
    }
}

void TestStateProcess::saveChangesOnlyListedBytes_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::newRow("no box checked") << QStringList();
    QTest::newRow("warp") << QStringList {"chkWarp"};
    QTest::newRow("spells of 0 and 1") << QStringList {"chkSpells_0", "chkSpells_1"};
    QTest::newRow("everything") << QStringList {"chkWarp", "chkSpells_0", "chkSpells_1",
        "chkSpells_2", "chkSpells_3", "chkSpells_4", "chkSpells_5", "chkSpells_6"};
}

void TestStateProcess::saveChangesOnlyListedBytes()
{
    QFETCH(QStringList, checked);
    QByteArray writable(minimumStateSize() + 4096, '\0');
    for (const Field &f : stateFields())
        writable.replace(f.offset, f.width, QByteArray(f.width, '\1'));
    for (const WrittenRange &r : writtenRanges()) {
        if (checked.contains(r.objectName()))
            writable.replace(r.offset, r.length, QByteArray(r.length, '\1'));
    }

    for (quint32 seed = 100; seed < 110; ++seed) {
        StateFolder dir;
        const QByteArray original = randomImage(writable.size(), seed);
        const QString path = stateFile(dir, "a.zs2", original);
        FakeView view;
        view.checked = QSet<QString>(checked.begin(), checked.end());
        QVERIFY(loadState(path, view).ok());
        // What the window would hold after its clamps: anything in range.
        for (const Field &f : stateFields()) {
            if (f.encoding != Encoding::Class && f.encoding != Encoding::Text5)
                view.texts[f.objectName()] = QStringLiteral("1");
        }
        const QString error = saveState(path, view).error;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QByteArray saved = readFile(path);
        QCOMPARE(saved.size(), original.size());
        for (qsizetype i = 0; i < saved.size(); ++i) {
            if (writable[i] == '\0' && saved[i] != original[i])
                QFAIL(qPrintable(QStringLiteral("byte at position %1 changed").arg(i + 1)));
        }
        QCOMPARE(saved.mid(5542, 3), original.mid(5542, 3));
    }
}

void TestStateProcess::saveOfABadValueWritesNothing()
{
    StateFolder dir;
    const QByteArray original = randomImage(minimumStateSize(), 5);
    const QString path = stateFile(dir, "a.zst", original);
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    view.checked = {"chkWarp"};
    view.texts["txtLevel_4"] = "-3";
    const FakeView before = view;
    const QString error = saveState(path, view).error;
    QCOMPARE(error, QString::fromUtf8("Level, Nessa: −3 is not between 0 and 255."));
    QCOMPARE(readFile(path), original);
    QCOMPARE(view.texts, before.texts);
}

void TestStateProcess::readErrors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("too short") << "short"
                               << "is too short to be a saved state: it holds 130513 bytes, and "
                                  "at least 130514 are needed.";
    QTest::newRow("empty file") << "empty"
                                << "it holds 0 bytes";
    QTest::newRow("missing") << "missing"
                             << "does not exist.";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a saved state.";
#ifndef Q_OS_WIN // a Windows file system has no named pipes
    QTest::newRow("named pipe") << "pipe"
                                << "is a named pipe, not a saved state.";
#endif
    QTest::newRow("one byte above the bound") << "huge"
                                              << "is too large to be a saved state";
    QTest::newRow("Zstandard archive") << "zstd"
                                       << "looks like a Zstandard archive";
}

void TestStateProcess::readErrors()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    StateFolder dir;
    QString path = dir.filePath("state.zst");
    if (kind == "short")
        stateFile(dir, "state.zst", QByteArray(minimumStateSize() - 1, 'x'));
    else if (kind == "empty")
        stateFile(dir, "state.zst", {});
    else if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir("state.zst"));
    else if (kind == "pipe")
        QVERIFY(!dir.namedPipe("state.zst").isEmpty());
    else if (kind == "huge")
        QVERIFY(!dir.sparse("state.zst", Common::kLargestStateSize + 1).isEmpty());
    else if (kind == "zstd")
        stateFile(dir, "state.zst",
            QByteArray(Common::kZstandardMagic) + randomImage(minimumStateSize(), 7));
    FakeView view;
    const QString loadError = loadState(path, view).error;
    QVERIFY2(loadError.contains(message), qPrintable(loadError));
    QVERIFY(loadError.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(view.assignments, 0);
    const QString saveError = saveState(path, view).error;
    QVERIFY(!saveError.isEmpty());
    QCOMPARE(view.assignments, 0);
    QCOMPARE(QFileInfo(path).exists(), kind != "missing");
}

void TestStateProcess::fileAtTheBoundLoadsAndSaves()
{
    StateFolder dir;
    const QString path = dir.sparse("state.zst", Common::kLargestStateSize);
    QVERIFY(!path.isEmpty());
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    QCOMPARE(view.assignments, 202);
    view.texts["txtGP"] = "7";
    const QString error = saveState(path, view).error;
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QByteArray saved = readFile(path);
    QCOMPARE(saved.size(), Common::kLargestStateSize);
    QCOMPARE(saved.mid(5789, 3), QByteArray::fromHex("070000"));
}

void TestStateProcess::saveOfAVanishedFileIsReportedNotCreated()
{
    StateFolder dir;
    const QString path = stateFile(dir, "a.zst", randomImage(minimumStateSize(), 1));
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    QVERIFY(QFile::remove(path));
    const QString error = saveState(path, view).error;
    QVERIFY2(error.contains("no longer exists"), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path));
}

void TestStateProcess::saveKeepsPermissions()
{
    StateFolder dir;
    const QString path = stateFile(dir, "a.zst", randomImage(minimumStateSize(), 2));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, permissions));
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    view.texts["txtGP"] = "1234";
    QVERIFY(saveState(path, view).ok());
#ifdef Q_OS_WIN // Windows keeps only whether the file may be written
    QVERIFY(QFileInfo(path).isWritable());
#else
    QCOMPARE(QFileInfo(path).permissions() & 0x7077, permissions & 0x7077);
#endif
    QCOMPARE(view.texts["txtGP"], "1234");
}

void TestStateProcess::saveRefusesAReadOnlyFile()
{
    StateFolder dir;
    const QByteArray original = randomImage(minimumStateSize(), 4);
    const QString path = stateFile(dir, "a.zst", original);
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x4444)));
    AsOrdinaryUser user;
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    view.texts["txtGP"] = "1";
    const QString error = saveState(path, view).error;
    QVERIFY2(error.contains("read-only"), qPrintable(error));
    QCOMPARE(readFile(path), original);
}

void TestStateProcess::saveWritesInPlaceWhereNoTemporaryFileFits()
{
    StateFolder dir;
    const QString path = stateFile(dir, "a.zst", randomImage(minimumStateSize(), 6));
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x5555)));
    QString error;
    {
        AsOrdinaryUser user;
        FakeView view;
        QVERIFY(loadState(path, view).ok());
        view.texts["txtCoins"] = "77";
        error = saveState(path, view).error;
    }
    QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7700));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(readFile(path).mid(5992, 3), QByteArray::fromHex("4d0000"));
}

void TestStateProcess::failedWriteReportsTheReason_data()
{
    QTest::addColumn<qint64>("failAfter");
    const qint64 size = minimumStateSize();
    QTest::newRow("first byte") << qint64(0);
    QTest::newRow("second byte") << qint64(1);
    QTest::newRow("half way") << size / 2;
    QTest::newRow("last byte") << size - 1;
}

void TestStateProcess::failedWriteReportsTheReason()
{
    QFETCH(qint64, failAfter);
    StateFolder dir;
    const QByteArray original = imageWithValuesInRange(8);
    const QString path = stateFile(dir, "a.zst", original);
    FakeView view;
    QVERIFY(loadState(path, view).ok());
    view.texts["txtGP"] = "1234";
    Common::setWriteWrapper([failAfter](QIODevice &file) {
        return std::make_unique<TestSupport::FailDevice>(&file, failAfter);
    });
    const QString error = saveState(path, view).error;
    Common::setWriteWrapper({});
    QVERIFY2(error.contains("No space left"), qPrintable(error));
    QVERIFY(error.contains(QDir::toNativeSeparators(path)));
    QCOMPARE(readFile(path), original);
    QCOMPARE(view.texts["txtGP"], "1234");

    // With room for every byte the same save goes through.
    Common::setWriteWrapper([](QIODevice &file) {
        return std::make_unique<TestSupport::FailDevice>(&file, minimumStateSize() + 100);
    });
    const QString roomy = saveState(path, view).error;
    Common::setWriteWrapper({});
    QVERIFY2(roomy.isEmpty(), qPrintable(roomy));
    QCOMPARE(readFile(path).mid(5789, 3), QByteArray::fromHex("d20400"));
}

QTEST_GUILESS_MAIN(TestStateProcess)
#include "tst_state_process.moc"
