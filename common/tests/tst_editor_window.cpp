// The road of Open and Save that both windows share, through a window with the
// smallest form: it shows nothing of its own and writes a fixed patch into the
// first bytes, so that each outcome of a Save can be told by its name. The
// same road through each real window is tested in each_program/.

#include "common/core/backup.h"
#include "common/core/state_file.h"
#include "common/core/state_lock.h"
#include "common/test_support/state_test_support.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "common/widgets/editor_window.h"
#include "common/widgets/state_form.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace TestSupport;
using Common::EditorWindow;
namespace MessageBox = Common::MessageBox;

namespace {

constexpr qint64 kMinimum = 64;

// Writes `bytes` at the start of the image, or refuses with `refusal`.
class StartPatch : public Common::ImagePatch {
public:
    StartPatch(QByteArray bytes, QString refusal)
        : m_bytes(std::move(bytes))
        , m_refusal(std::move(refusal))
    {
    }
    Common::EncodedImage applyTo(QByteArray image) const override
    {
        if (!m_refusal.isEmpty())
            return {{}, m_refusal};
        image.replace(0, m_bytes.size(), m_bytes);
        return {image, {}};
    }

private:
    QByteArray m_bytes;
    QString m_refusal;
};

// Its values are `patch`, written at the start of the image, or the refusal
// `refusal`; keeps every image it was shown.
class PatchForm : public Common::StateForm {
public:
    QByteArray patch;
    QString refusal;
    QList<QByteArray> shown;

    void showState(const QByteArray &image) override { shown.append(image); }
    std::unique_ptr<Common::ImagePatch> valuesToSave() const override
    {
        return std::make_unique<StartPatch>(patch, refusal);
    }
};

class PatchWindow : public EditorWindow {
public:
    explicit PatchWindow(bool writesUnchanged)
        : EditorWindow({QStringLiteral("States (*)"), {kMinimum, Common::kLargestStateSize},
            Common::ReadFor::Open, writesUnchanged})
    {
        setStateForm(&form);
        addFileAndEditMenus();
    }
    PatchForm form;
};

} // namespace

Q_DECLARE_METATYPE(EditorWindow::WindowSaveOutcome)

class TestEditorWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void save_data();
    void save();
    void openShowsTheImageAndMakesTheFileCurrent();
    void failedOpenKeepsTheCurrentFile();

private:
    std::optional<StateFolder> m_folder;
};

void TestEditorWindow::initTestCase()
{
    WindowFixture<PatchWindow>::setUpTestCase();
}

void TestEditorWindow::init()
{
    MessageBox::forgetShown();
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
}

void TestEditorWindow::save_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("writesUnchanged");
    QTest::addColumn<bool>("answer"); // to the question when no backup can be made
    QTest::addColumn<EditorWindow::WindowSaveOutcome>("outcome");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("backedUp");
    QTest::addColumn<int>("boxes"); // questions and warnings shown

    using O = EditorWindow::WindowSaveOutcome;
    QTest::newRow("a change, backed up")
        << "change" << false << false << O::Saved << true << true << 0;
    QTest::newRow("no backup possible, No")
        << "no backup" << false << false << O::Declined << false << false << 1;
    QTest::newRow("no backup possible, Yes")
        << "no backup" << false << true << O::Saved << true << false << 1;
    QTest::newRow("nothing to change, left alone")
        << "same" << false << false << O::Saved << false << false << 0;
    QTest::newRow("nothing to change, written all the same")
        << "same" << true << false << O::Saved << true << true << 0;
    QTest::newRow("a value refused")
        << "refused" << false << false << O::Refused << false << false << 1;
    QTest::newRow("no file open") << "none" << false << false << O::NoFile << false << false << 0;
    // Why a save fails is the core's to find (its own table of outcomes); the
    // window turns each failure into one warning that names the file.
    QTest::newRow("write fails") << "write fails" << false << false << O::Failed << false << true
                                 << 1;
    QTest::newRow("another writer saving it")
        << "locked" << false << false << O::Failed << false << false << 1;
}

// The backup, when there is one, holds the bytes as read; the question comes
// only when the file is about to be replaced; a save stopped anywhere leaves
// the file its bytes and its date.
void TestEditorWindow::save()
{
    QFETCH(QString, kind);
    QFETCH(bool, writesUnchanged);
    QFETCH(bool, answer);
    QFETCH(EditorWindow::WindowSaveOutcome, outcome);
    QFETCH(bool, written);
    QFETCH(bool, backedUp);
    QFETCH(int, boxes);

    PatchWindow window(writesUnchanged);
    window.form.patch = QByteArrayLiteral("PATCHED");
    QByteArray before = patternImage(300);
    if (kind == QLatin1String("same"))
        before.replace(0, window.form.patch.size(), window.form.patch);
    const QString path = m_folder->create(QStringLiteral("game.zst"), before);
    const QString backup = Common::backupPathOf(path);
    if (kind == QLatin1String("refused"))
        window.form.refusal = QStringLiteral("Gold: 9 is not between 0 and 8.");
    if (kind == QLatin1String("no backup"))
        QVERIFY(QDir().mkdir(backup));
    if (kind == QLatin1String("write fails")) {
        Common::setWriteWrapper(
            [](QIODevice &file) { return std::make_unique<FailDevice>(&file, 10); });
    }
    std::optional<Common::StateLock> held;
    if (kind == QLatin1String("locked"))
        held.emplace(path, std::chrono::milliseconds(0));
    const qint64 modified = modificationTime(path);
    QTest::qWait(20);

    MessageBox::setNextAnswer(answer);
    const EditorWindow::WindowSaveOutcome saved
        = window.saveTo(kind == QLatin1String("none") ? QString() : path);
    held.reset();
    Common::setWriteWrapper({});

    QCOMPARE(saved, outcome);
    QCOMPARE(MessageBox::shownCount(), boxes);
    if (kind == QLatin1String("refused"))
        QCOMPARE(
            MessageBox::lastShown().text, "Nothing was saved. Gold: 9 is not between 0 and 8.");
    if (kind == QLatin1String("locked")) {
        QCOMPARE(MessageBox::lastShown().text,
            QStringLiteral("“%1” is being saved by tst_common_editor_window (process %2) just "
                           "now. Nothing was saved; try again in a moment.")
                .arg(QDir::toNativeSeparators(path))
                .arg(QCoreApplication::applicationPid()));
    }
    if (boxes > 0 && kind != QLatin1String("no backup") && kind != QLatin1String("refused"))
        QVERIFY2(MessageBox::lastShown().text.contains(QDir::toNativeSeparators(path)),
            qPrintable(MessageBox::lastShown().text));
    QCOMPARE(QFileInfo(backup).isFile(), backedUp);
    if (backedUp)
        QCOMPARE(readFile(backup), before);
    const QByteArray after = readFile(path);
    if (written) {
        QCOMPARE(after.left(7), QByteArrayLiteral("PATCHED"));
        QCOMPARE(after.mid(7), before.mid(7));
        // What the file now holds is shown, without reading it again.
        QCOMPARE(window.form.shown.size(), 1);
        QCOMPARE(window.form.shown.constLast(), after);
    } else {
        QCOMPARE(after, before);
    }
    if (!written || (kind == QLatin1String("same") && !writesUnchanged))
        QCOMPARE(modificationTime(path), modified);
    QCOMPARE(window.hasUnsavedEdits(), false);
}

void TestEditorWindow::openShowsTheImageAndMakesTheFileCurrent()
{
    PatchWindow window(true);
    const QString path = m_folder->create(QStringLiteral("a.zst"), patternImage(100));
    QVERIFY(window.openChosenFile(path));
    QCOMPARE(window.currentFile(), path);
    QCOMPARE(window.form.shown, QList<QByteArray> {patternImage(100)});
    QCOMPARE(MessageBox::shownCount(), 0);
}

void TestEditorWindow::failedOpenKeepsTheCurrentFile()
{
    PatchWindow window(true);
    const QString first = m_folder->create(QStringLiteral("a.zst"), patternImage(100));
    const QString shortFile = m_folder->create(QStringLiteral("b.zst"), patternImage(kMinimum - 1));
    QVERIFY(window.openChosenFile(first));
    QVERIFY(!window.openChosenFile(shortFile));
    QCOMPARE(window.currentFile(), first);
    QCOMPARE(window.form.shown.size(), 1);
    QCOMPARE(MessageBox::shownCount(), 1);
    QVERIFY(MessageBox::lastShown().text.contains(QStringLiteral("too short")));
    // An empty name opens nothing and asks nothing.
    QVERIFY(!window.openChosenFile(QString()));
    QCOMPARE(MessageBox::shownCount(), 1);
}

QTEST_MAIN(TestEditorWindow)
#include "tst_editor_window.moc"
