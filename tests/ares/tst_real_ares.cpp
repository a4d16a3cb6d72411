// Debian's ares (126) running the samples' test program on a virtual display:
// it saves a state, both windows edit it as a user would, and ares loads the
// edited state back with exactly the edit (a state it saves again holds it).
// Skips, naming what is missing, where ares, Xvfb, xdotool or the test
// program is not there.

#include "tests/support/party_support.h"

#include "common/test_support/emulator_states.h"
#include "common/test_support/real_ares.h"
#include "common/test_support/window_fixture.h"
#include "common/widgets/dialogs.h"
#include "item_editor/core/inventory.h"
#include "item_editor/window/item_window.h"

#include <QComboBox>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace TestSupport;

namespace {

constexpr qsizetype kWorkRamAt = 8843; // ares 126, 8 KiB of battery RAM
constexpr qsizetype kRamAt = 0xC13;    // the same byte in the ZSNES image the windows edit

QByteArray workRamOf(const QString &path)
{
    return readFile(path).mid(kWorkRamAt, Emulators::kWorkRamSize);
}

} // namespace

class TestRealAres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_ares.reset(); }
    void aresLoadsWhatTheEditorsWrote();

private:
    std::unique_ptr<RealAres> m_ares;
};

void TestRealAres::initTestCase()
{
    const QString samples = QStringLiteral(TARNVEIL_SAMPLES_DIR);
    if (const QString missing = RealAres::missing(samples); !missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("needs %1").arg(missing)));
    QStandardPaths::setTestModeEnabled(true);
    WindowFixture<Vessivar::PartyWindow>::setUpTestCase();
    m_ares = std::make_unique<RealAres>(samples);
    QVERIFY2(m_ares->started(), qPrintable(m_ares->log()));
}

void TestRealAres::aresLoadsWhatTheEditorsWrote()
{
    QVERIFY2(m_ares->saveState(1), qPrintable(m_ares->log()));
    const QString slot = m_ares->slotFile(1);
    const QByteArray written = readFile(slot);
    QCOMPARE(written.size(), 274140);
    QCOMPARE(written.left(8),
        QByteArray("BST1\x01"
                   "125"));
    QCOMPARE(workRamOf(slot), Emulators::sampleWorkRam());

    // Vessivar: gold 4660; Ombrith: the second slot holds item 12 of List #1.
    {
        WindowFixture<Vessivar::PartyWindow> party;
        QVERIFY(party.setUp());
        open(*party.window, slot);
        QCOMPARE(Common::MessageBox::shownCount(), 0);
        QCOMPARE(party.window->control<QLineEdit>(QStringLiteral("txtGP"))->text(),
            QStringLiteral("9999999"));
        typeInto(*party.window, QStringLiteral("txtGP"), QStringLiteral("4660"));
        save(*party.window);
        QCOMPARE(Common::MessageBox::shownCount(), 0);
        party.tearDown();
    }
    {
        WindowFixture<Ombrith::ItemWindow> items;
        QVERIFY(items.setUp());
        open(*items.window, slot);
        child<QComboBox>(*items.window, QStringLiteral("cboItems_1"))->setCurrentIndex(11);
        save(*items.window);
        QCOMPARE(Common::MessageBox::shownCount(), 0);
        items.tearDown();
    }
    const QByteArray edited = workRamOf(slot);
    QCOMPARE(edited.mid(0x0A8A, 3), QByteArray::fromHex("341200"));
    const qsizetype slotAt = Ombrith::Inventory::kSlotTableOffset - kRamAt + 2;
    QCOMPARE(edited.mid(slotAt, 2), QByteArray::fromHex("0cc4"));
    // Outside the work RAM the file is as ares wrote it.
    const QByteArray after = readFile(slot);
    QCOMPARE(after.left(kWorkRamAt), written.left(kWorkRamAt));
    QCOMPARE(after.mid(kWorkRamAt + Emulators::kWorkRamSize),
        written.mid(kWorkRamAt + Emulators::kWorkRamSize));

    // ares loads it, and a state it saves now holds exactly the edit.
    m_ares->loadState(1);
    QVERIFY2(m_ares->saveState(2), qPrintable(m_ares->log()));
    QCOMPARE(workRamOf(m_ares->slotFile(2)), edited);
}

QTEST_MAIN(TestRealAres)
#include "tst_real_ares.moc"
