/*
 * Checks, through the real party window, that File/Open and File/Save refuse files that are not
 * saved states and leave both the file and the window as they were. hostileFiles() supplies the
 * same rows to open() and save(), and makeFile() builds each kind of file in the fixture's folder
 * under the row's name. A Fingerprint of the path is taken before the action and compared after
 * it. open() first loads a good state and types into a box, so a refusal can be shown to keep the
 * window and the file Save writes to. save() instead swaps the opened file on disk for the hostile
 * one.
 */
#include "party_editor/window/party_window.h"

#include "common/core/state_file.h"
#include "common/test_support/emulator_states.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <memory>

using namespace Vessivar;
namespace MessageBox = Common::MessageBox;

namespace {

// stateWithGold() makes images 512 bytes longer than this, and the accepted link case expects a
// saved file of exactly that length.
constexpr qint64 kStateSize = 130514;
// 3 × 1024³ bytes. The qint64 cast keeps the product from overflowing int.
constexpr qint64 kHugeSize = qint64(3) * 1024 * 1024 * 1024;
// The positions are 1-based, and every use subtracts one before indexing. Gold takes three bytes,
// low byte first.
constexpr int kGoldPosition = 5790;
// Hit points take two bytes, low byte first: 123 is stored as 7b 00.
constexpr int kHpPosition = 6098; // txtHPL_0

// A full-size saved state with its gold set.
QByteArray stateWithGold(quint8 gold)
{
    QByteArray image = TestSupport::patternImage(kStateSize + 512);
    // Overwrites the three gold bytes at index 5789 with the gold and two zero bytes, so 42
    // becomes 2a 00 00.
    image.replace(kGoldPosition - 1, 3, QByteArray(1, char(gold)) + QByteArray(2, '\0'));
    return image;
}

// What must not change about a refused file: its kind, size, modification
// time and, for a small regular file, every byte.
struct Fingerprint {
    bool exists = false;
    bool isLink = false;
    bool isFolder = false;
    qint64 size = -1;
    qint64 modified = 0;
    QByteArray bytes;

    static Fingerprint of(const QString &path)
    {
        const QFileInfo info(path);
        Fingerprint print;
        // A dangling link still counts as existing, since QFileInfo::exists() follows the link.
        print.exists = info.exists() || info.isSymLink();
        print.isLink = info.isSymLink();
        print.isFolder = info.isDir();
        print.modified = TestSupport::modificationTime(path);
        // Never read a device or pipe; the link's target is a device here.
        if (info.isFile() && !info.isSymLink()) {
            print.size = info.size();
            // Only files up to 1 MiB are read, so the 3 GiB sparse file is compared by kind, size
            // and time alone.
            if (print.size <= 1024 * 1024)
                print.bytes = TestSupport::readFile(path);
        }
        return print;
    }
    // The defaulted comparison checks every member, so a file that turned into a link, a folder or
    // a different size also fails.
    bool operator==(const Fingerprint &) const = default;
};

} // namespace

// Files that are no saved state, chosen by File/Open or put in place of the
// current file before File/Save, through the real window: each is refused at
// once with one warning that names it and says what it is, and neither the
// file nor the window changes. A symbolic link to a saved state is a saved
// state.
class TestHostileFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void open_data();
    void open();
    void save_data();
    void save();

private:
    static void hostileFiles();
    QString makeFile(const QString &kind, const QString &name) const;
    QLineEdit *box(const QString &name) const;
    void trigger(const char *action);
    QString openGood(const QString &name, quint8 gold);
    void typeIntoHitPoints(const QString &text);

    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

void TestHostileFiles::initTestCase()
{
    TestSupport::WindowFixture<PartyWindow>::setUpTestCase();
}

void TestHostileFiles::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestHostileFiles::cleanup()
{
    m_fixture.tearDown();
    // A refused Open or Save must not leave an override cursor set.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Shared by open_data() and save_data(). "kind" picks the branch in makeFile(), and "message" is a
// piece the warning must contain. An empty message means the file is expected to be accepted.
void TestHostileFiles::hostileFiles()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: the file is a saved state
    QTest::newRow("named pipe") << "pipe"
                                << "pipe.zst"
                                << "is a named pipe, not a saved state.";
    QTest::newRow("/dev/zero behind a symbolic link") << "device"
                                                      << "zero.zst"
                                                      << "is a device, not a saved state.";
    QTest::newRow("sparse file of 3 GiB") << "huge"
                                          << "huge.zst"
                                          << "too large";
    QTest::newRow("Zstandard archive") << "zstd"
                                       << "backup.tar.zst"
                                       << "looks like a Zstandard archive";
    QTest::newRow("folder") << "folder"
                            << "saves.zst"
                            << "is a folder, not a saved state.";
    QTest::newRow("symbolic link to a saved state") << "link"
                                                    << "link.zst" << QString();
    // Other emulators' states the editor cannot edit, and damaged packed files.
    for (const TestSupport::Emulators::RefusedFile &refused :
        TestSupport::Emulators::refusedFiles()) {
        // Every refused-emulator row uses the same file name. makeFile() picks its bytes by the
        // row's data tag.
        QTest::newRow(refused.tag) << "refused"
                                   << "slot.state" << refused.message;
    }
}

// Returns the path of the made file, or an empty string when the link's target could not be
// created. Any kind not matched above, which here is "link", falls through to the link case at the
// end.
QString TestHostileFiles::makeFile(const QString &kind, const QString &name) const
{
    if (kind == "pipe")
        return m_fixture.folder->namedPipe(name);
    if (kind == "device")
        return m_fixture.folder->link(name, QStringLiteral("/dev/zero"));
    if (kind == "huge")
        return m_fixture.folder->sparse(name, kHugeSize);
    if (kind == "zstd") {
        QByteArray image = stateWithGold(9);
        // Only the first four bytes become the Zstandard magic, so the file is full size and
        // differs from a good state in those four bytes alone.
        image.replace(0, 4, QByteArray(Common::kZstandardMagic, 4));
        return m_fixture.folder->create(name, image);
    }
    if (kind == "folder")
        return m_fixture.folder->folder(name);
    if (kind == "refused")
        return m_fixture.folder->create(
            name, TestSupport::Emulators::refusedBytes(QTest::currentDataTag()));
    // The target's name is fixed because save() reads target.zs1 back to see what went through the
    // link.
    const QString target
        = m_fixture.folder->create(QStringLiteral("target.zs1"), stateWithGold(77));
    return target.isEmpty() ? QString() : m_fixture.folder->link(name, target);
}

QLineEdit *TestHostileFiles::box(const QString &name) const
{
    auto *found = m_fixture.window->control<QLineEdit>(name);
    // qFatal ends the run with the box's name instead of leaving a null pointer to crash on later.
    if (found == nullptr)
        qFatal("no box %s", qPrintable(name));
    return found;
}

void TestHostileFiles::trigger(const char *action)
{
    const QString what = QStringLiteral("%1 (%2)").arg(
        QLatin1String(action), QLatin1String(QTest::currentDataTag()));
    const QByteArray whatText = what.toLocal8Bit();
    // The watchdog is labelled with the action and the data tag, given ten seconds, and lives
    // until the action's handler returns.
    const TestSupport::Watchdog watchdog(whatText.constData(), std::chrono::seconds(10));
    m_fixture.window->findChild<QAction *>(QLatin1String(action))->trigger();
}

QString TestHostileFiles::openGood(const QString &name, quint8 gold)
{
    const QString path = m_fixture.folder->create(name, stateWithGold(gold));
    // The path goes to the next file dialog, so Open runs without a user.
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    return path;
}

void TestHostileFiles::typeIntoHitPoints(const QString &text)
{
    QLineEdit *hp = box(QStringLiteral("txtHPL_0"));
    // Selecting all first makes keyClicks replace the text instead of appending to it.
    hp->selectAll();
    QTest::keyClicks(hp, text);
}

void TestHostileFiles::open_data()
{
    hostileFiles();
}

void TestHostileFiles::open()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString good = openGood(QStringLiteral("good.zs1"), 42);
    QCOMPARE(box("txtGP")->text(), "42");
    // The typed 123 is an unsaved edit over a state whose gold is 42.
    typeIntoHitPoints(QStringLiteral("123"));
    QCOMPARE(box("txtHPL_0")->text(), "123");

    const QString path = makeFile(kind, name);
    QVERIFY(!path.isEmpty());
    const Fingerprint before = Fingerprint::of(path);
    // The count is reset so it covers only this Open: the save question plus any warning.
    MessageBox::forgetShown();
    // The typed value is an unsaved edit: Open asks first, and is told to go on.
    MessageBox::setNextSaveChoice(MessageBox::SaveChoice::Discard);
    Common::FileDialog::setNextFileName(path);
    trigger("mnuFileOpen");
    // The question, then what the Open showed.
    constexpr int asked = 1;

    // The link is accepted. The gold 77 comes from the target, but the window's current file is
    // the link's path, and opening leaves the link as it was.
    if (message.isEmpty()) {
        QCOMPARE(MessageBox::shownCount(), asked);
        QCOMPARE(box("txtGP")->text(), "77");
        QCOMPARE(m_fixture.window->currentFile(), path);
        QVERIFY(Fingerprint::of(path) == before);
        return;
    }
    QCOMPARE(MessageBox::shownCount(), asked + 1);
    const MessageBox::Shown shown = MessageBox::lastShown();
    QCOMPARE(shown.title, "Could not open the saved state");
    QVERIFY2(shown.text.contains(QDir::toNativeSeparators(path)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
    QVERIFY(Fingerprint::of(path) == before);
    // The window keeps what it showed and what was typed; Save still goes to
    // the file that was open.
    QCOMPARE(box("txtGP")->text(), "42");
    QCOMPARE(box("txtHPL_0")->text(), "123");
    // After a refusal, Save must still write the typed 123 (7b 00) into good.zs1 and show nothing
    // new.
    QCOMPARE(m_fixture.window->currentFile(), good);
    trigger("mnuFileSave");
    QCOMPARE(MessageBox::shownCount(), asked + 1);
    QCOMPARE(TestSupport::readFile(good).mid(kHpPosition - 1, 2), QByteArray::fromHex("7b00"));
}

void TestHostileFiles::save_data()
{
    hostileFiles();
}

void TestHostileFiles::save()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The file that was opened is replaced on disk by the hostile one.
    const QString path = openGood(name, 42);
    QCOMPARE(m_fixture.window->currentFile(), path);
    typeIntoHitPoints(QStringLiteral("321"));
    QVERIFY(QFile::remove(path));
    // makeFile() must recreate the same path, or the Save below would not aim at the hostile file.
    QCOMPARE(makeFile(kind, name), path);
    const Fingerprint before = Fingerprint::of(path);
    MessageBox::forgetShown();
    trigger("mnuFileSave");

    QCOMPARE(m_fixture.window->currentFile(), path);
    // Save writes through the link, and the link stays a link. The target had gold 77, but it now
    // holds the window's 42 (2a 00 00) and the typed 321 as 41 01, at its original size.
    if (message.isEmpty()) {
        QCOMPARE(MessageBox::shownCount(), 0);
        QVERIFY(QFileInfo(path).isSymLink());
        const QByteArray saved = TestSupport::readFile(m_fixture.folder->filePath("target.zs1"));
        QCOMPARE(saved.size(), kStateSize + 512);
        QCOMPARE(saved.mid(kHpPosition - 1, 2), QByteArray::fromHex("4101"));
        QCOMPARE(saved.mid(kGoldPosition - 1, 3), QByteArray::fromHex("2a0000"));
        QCOMPARE(box("txtHPL_0")->text(), "321");
        return;
    }
    // One warning only: no save question comes before a Save.
    QCOMPARE(MessageBox::shownCount(), 1);
    const MessageBox::Shown shown = MessageBox::lastShown();
    QCOMPARE(shown.title, "Could not save the saved state");
    QVERIFY2(shown.text.contains(QDir::toNativeSeparators(path)), qPrintable(shown.text));
    QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
    QVERIFY(Fingerprint::of(path) == before);
    QCOMPARE(box("txtGP")->text(), "42");
    QCOMPARE(box("txtHPL_0")->text(), "321");
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
