/*
 * Qt Test checks of the editor's main window, covering each control's object name, parent panel,
 * place, caption, font, accessible name and typed-length limit. init builds a new window through
 * the fixture before every test function, and cleanup destroys it afterwards. The data-driven
 * slots describe controls as rows with a base name, a panel array, a member count and a place in
 * twips. The matching test slot spreads each row over the array's members, building names such as
 * "txtName_3", and compares each control in pixels. The other slots check the Pictures images, the
 * class lists, and how the two check buttons react to clicks.
 */
#include "common/test_support/window_fixture.h"
#include "party_editor/window/image_list.h"
#include "party_editor/window/party_window.h"
#include "party_editor/window/typed_length.h"
#include "tests/support/party_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabBar>
#include <QTest>

#include <QStackedWidget>

#include <memory>

using namespace Vessivar;

// Every control of the main window: its name, place, caption, font and
// typed-length limit, as the layout gives them in twips.
class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    // QVERIFY in init fails the coming test function when the fixture cannot build the window, so
    // no test runs against a half-made window.
    void init();
    // Resetting the window here means checked boxes or picked items from one slot never reach the
    // next one.
    void cleanup();

    void window();
    // Each _data slot fills the table for the slot that follows it, and that slot then runs once
    // per row.
    void controls_data();
    void controls();
    void fieldCaptions_data();
    void fieldCaptions();
    void tabs_data();
    void tabs();
    void pictures();
    void classLists();
    void checkBoxes();

private:
    // Owns the window under test. Its window member is reset in cleanup and rebuilt in init.
    TestSupport::WindowFixture<PartyWindow> m_fixture;
};

namespace {

// Tab captions of the party strip in order. Index i also names the owner used in the accessible
// names of party panel i.
const QStringList kParty = {"Corwyn", "Ilsabet", "Brannoc", "Feyl", "Nessa", "Volkan", "Orrin"};

// What the controls of a panel array are called after: the party member of
// the tab, or the capsule monster's number.
QString ownerOf(const QString &panels, int member)
{
    // For example, ownerOf("picOptions", 2) gives "Brannoc", and ownerOf("picOptions2", 2) gives
    // "Capsule Monster #3", because that number is one-based. Any other array gives "Capsule M."
    // for member 0 and "General" for the rest.
    if (panels == QLatin1String("picOptions"))
        return kParty[member];
    if (panels == QLatin1String("picOptions2"))
        return QStringLiteral("Capsule Monster #%1").arg(member + 1);
    return member == 0 ? QStringLiteral("Capsule M.") : QStringLiteral("General");
}

} // namespace

void TestWindowLayout::init()
{
    QVERIFY(m_fixture.setUp());
}

void TestWindowLayout::cleanup()
{
    m_fixture.window.reset();
}

void TestWindowLayout::window()
{
    QCOMPARE(m_fixture.window->objectName(), QStringLiteral("frmEditor"));
    QCOMPARE(m_fixture.window->windowTitle(), QStringLiteral("Tarnveil Saved State Editor v1.0"));
    QCOMPARE(m_fixture.window->centralWidget()->size(), QSize(456, 376)); // 6840 x 5640 twips
    QCOMPARE(m_fixture.window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(m_fixture.window->font().pointSizeF(), 8.25);
    QVERIFY(!m_fixture.window->windowIcon().isNull());

    // The screen is the one the window is on, and only its available area counts. The 2-pixel
    // slack absorbs rounding when a size does not halve evenly.
    const QRect screen = m_fixture.window->screen()->availableGeometry();
    // The window as the user sees it, its frame included.
    const QPoint offset = m_fixture.window->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2, "not centred on the screen");
}

void TestWindowLayout::controls_data()
{
    QTest::addColumn<QString>("name");
    // "clientArea" means the control sits directly on the window's central area. Any other value
    // names a panel array, so member i is placed on "<panels>_i".
    QTest::addColumn<QString>("panels"); // the panel array it stands on, or its parent's name
    QTest::addColumn<int>("members");    // 7, 2, or 0 for one control on panel `member`
    QTest::addColumn<int>("member");
    QTest::addColumn<QString>("kind");
    // The place is relative to the parent panel. Every value must be a multiple of 15, because
    // controls() checks this before converting.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("maxLength"); // -1: none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessible"); // %1: the member's owner

    // The row name serves both as the data tag and as the control's base object name.
    const auto row
        = [](const char *name, const char *panels, int members, int member, const char *kind,
              QRect twips, int maxLength, const QString &text, const QString &accessible) {
              QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(panels)
                                  << members << member << QString::fromLatin1(kind) << twips
                                  << maxLength << text << accessible;
          };
    // Short form for text boxes: kind QLineEdit, no expected text, and an accessible name pattern.
    const auto box = [&row](const char *name, const char *panels, int members, int member, int left,
                         int top, int width, int height, int maxLength, const char *accessible) {
        row(name, panels, members, member, "QLineEdit", QRect(left, top, width, height), maxLength,
            QString(), QString::fromLatin1(accessible));
    };

    // Strips and panels, on the client area.
    row("tbsOptions", "clientArea", 0, 0, "QTabBar", QRect(120, 120, 6615, 2895), -1, {}, {});
    row("tabOptions3", "clientArea", 0, 0, "QTabBar", QRect(120, 3120, 3135, 2415), -1, {}, {});
    row("tabOptions2", "clientArea", 0, 0, "QTabBar", QRect(3600, 3120, 3135, 2415), -1, {}, {});
    // Members 7 on the client area means widgets picOptions_0 to picOptions_6, all in the same
    // place and all children of clientArea.
    row("picOptions", "clientArea", 7, 0, "QWidget", QRect(240, 600, 6375, 2295), -1, {}, {});
    // Two panels: picOptions3_0 is "Capsule M." and picOptions3_1 is "General", matching ownerOf.
    row("picOptions3", "clientArea", 2, 0, "QWidget", QRect(240, 3600, 2895, 1815), -1, {}, {});
    row("picOptions2", "clientArea", 7, 0, "QWidget", QRect(3720, 3600, 2895, 1815), -1, {}, {});

    // Party member panels.
    box("txtName", "picOptions", 7, 0, 600, 120, 1215, 315, 5, "Name, %1");
    box("txtLevel", "picOptions", 7, 0, 2880, 120, 975, 315, 2, "Level, %1");
    box("txtExp", "picOptions", 7, 0, 4800, 120, 1455, 315, -1, "Exp, %1");
    box("txtHPL", "picOptions", 7, 0, 720, 600, 495, 315, 3, "H. Points (left), %1");
    box("txtHPR", "picOptions", 7, 0, 1320, 600, 495, 315, 3, "H. Points (right), %1");
    box("txtMPL", "picOptions", 7, 0, 3000, 600, 495, 315, 3, "M. Points (left), %1");
    box("txtMPR", "picOptions", 7, 0, 3600, 600, 495, 315, 3, "M. Points (right), %1");
    box("txtNext", "picOptions", 7, 0, 5160, 600, 1095, 315, 9, "Next Lvl, %1");
    box("txtATPL", "picOptions", 7, 0, 480, 1200, 615, 315, 3, "ATP (left), %1");
    box("txtATPR", "picOptions", 7, 0, 1200, 1200, 615, 315, 3, "ATP (right), %1");
    box("txtAGLL", "picOptions", 7, 0, 2640, 1200, 615, 315, 3, "AGL (left), %1");
    box("txtAGLR", "picOptions", 7, 0, 3360, 1200, 615, 315, 3, "AGL (right), %1");
    box("txtMGRL", "picOptions", 7, 0, 4920, 1200, 615, 315, 3, "MGR (left), %1");
    box("txtMGRR", "picOptions", 7, 0, 5640, 1200, 615, 315, 3, "MGR (right), %1");
    box("txtDFPL", "picOptions", 7, 0, 480, 1560, 615, 315, 3, "DFP (left), %1");
    box("txtDFPR", "picOptions", 7, 0, 1200, 1560, 615, 315, 3, "DFP (right), %1");
    box("txtINTL", "picOptions", 7, 0, 2640, 1560, 615, 315, 3, "INT (left), %1");
    box("txtINTR", "picOptions", 7, 0, 3360, 1560, 615, 315, 3, "INT (right), %1");
    box("txtSTRL", "picOptions", 7, 0, 480, 1920, 615, 315, 3, "STR (left), %1");
    box("txtSTRR", "picOptions", 7, 0, 1200, 1920, 615, 315, 3, "STR (right), %1");
    box("txtGUTL", "picOptions", 7, 0, 2640, 1920, 615, 315, 3, "GUT (left), %1");
    box("txtGUTR", "picOptions", 7, 0, 3360, 1920, 615, 315, 3, "GUT (right), %1");
    // The button has no caption, only an accessible name. checkBoxes() checks its picture.
    row("chkSpells", "picOptions", 7, 0, "QAbstractButton", QRect(4320, 1920, 975, 210), -1,
        QString(), QStringLiteral("Spells, %1"));
    box("txtIP", "picOptions", 7, 0, 5760, 1920, 495, 315, 3, "IP, %1");

    // Capsule monster panels.
    row("Label1", "picOptions2", 7, 0, "QLabel", QRect(480, 0, 2070, 285), -1,
        QStringLiteral("Capsule Monsters"), QString());
    box("txtCName", "picOptions2", 7, 0, 600, 480, 2175, 315, 5, "Name, %1");
    box("txtCLevel", "picOptions2", 7, 0, 600, 960, 615, 315, 2, "Level, %1");
    row("cboClass", "picOptions2", 7, 0, "QComboBox", QRect(1920, 960, 855, 315), -1, QString(),
        QStringLiteral("Class, %1"));
    box("txtCExp", "picOptions2", 7, 0, 600, 1440, 2175, 315, 6, "Exp, %1");

    // "Capsule M." panel.
    box("txtCCName", "picOptions3", 0, 0, 600, 0, 735, 255, -1, "Name, %1");
    box("txtCCExp", "picOptions3", 0, 0, 1800, 0, 1095, 255, -1, "Exp, %1");
    box("txtCCHP", "picOptions3", 0, 0, 720, 360, 735, 255, -1, "H. Points, %1");
    box("txtCCLevel", "picOptions3", 0, 0, 2040, 360, 495, 255, -1, "Lvl, %1");
    box("txtATP", "picOptions3", 0, 0, 480, 720, 375, 315, 3, "ATP, %1");
    box("txtAGL", "picOptions3", 0, 0, 1440, 720, 375, 315, 3, "AGL, %1");
    box("txtMGR", "picOptions3", 0, 0, 2400, 720, 375, 315, 3, "MGR, %1");
    box("txtDFP", "picOptions3", 0, 0, 480, 1080, 375, 315, 3, "DFP, %1");
    box("txtINT", "picOptions3", 0, 0, 1440, 1080, 375, 315, 3, "INT, %1");
    box("txtSTR", "picOptions3", 0, 0, 480, 1440, 375, 315, 3, "STR, %1");
    box("txtGUT", "picOptions3", 0, 0, 1440, 1440, 375, 315, 3, "GUT, %1");

    // "General" panel.
    box("txtGP", "picOptions3", 0, 1, 1080, 0, 1575, 315, 7, "Gold Pieces, %1");
    box("txtCoins", "picOptions3", 0, 1, 1080, 480, 1575, 315, -1, "Casino Coins, %1");
    row("Label2", "picOptions3", 0, 1, "QLabel", QRect(0, 1320, 2535, 495), -1,
        QStringLiteral("Enable all the towns when using the Warp Spell"), QString());
    // Its rectangle lies inside Label2's (x 1080 to 1335 within 0 to 2535, y 1500 to 1755 within
    // 1320 to 1815). checkBoxes() depends on this overlap.
    row("chkWarp", "picOptions3", 0, 1, "QCheckBox", QRect(1080, 1500, 255, 255), -1, QString(),
        QStringLiteral("Enable all the towns when using the Warp Spell"));
}

void TestWindowLayout::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, panels);
    QFETCH(int, members);
    QFETCH(int, member);
    QFETCH(QString, kind);
    QFETCH(QRect, twips);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(QString, accessible);

    // A typo in the data that is not a multiple of 15 fails here, before any comparison. For
    // example, 615 twips is a whole 41 pixels.
    QVERIFY(twips.x() % 15 == 0 && twips.y() % 15 == 0 && twips.width() % 15 == 0
        && twips.height() % 15 == 0);
    // The result is compared with widget geometry, so it is in the widget's pixel units.
    const QRect expected = TestSupport::pixels(twips.x(), twips.y(), twips.width(), twips.height());
    const bool onClientArea = panels == QLatin1String("clientArea");
    // An array row loops over 0 to members-1. A single-control row loops once, with i = member, so
    // txtGP is looked up once with i = 1.
    const int first = members == 0 ? member : 0;
    const int last = members == 0 ? member : members - 1;

    for (int i = first; i <= last; ++i) {
        // Array members carry their index as a suffix, for example "txtName_3". Single controls
        // keep the plain name.
        const QString objectName = members == 0 ? name : QStringLiteral("%1_%2").arg(name).arg(i);
        QWidget *control = m_fixture.window->control(objectName);
        QVERIFY2(control != nullptr, qPrintable(objectName));
        QVERIFY2(control->inherits(kind.toLatin1()), qPrintable(objectName));
        const QString parentName
            = onClientArea ? panels : QStringLiteral("%1_%2").arg(panels).arg(i);
        // A panel is a page of its strip's stack, which fills the panel's place.
        QWidget *parent = control->parentWidget();
        if (qobject_cast<QStackedWidget *>(parent) != nullptr)
            parent = parent->parentWidget();
        QCOMPARE(parent->objectName(), parentName);
        // mapTo measures from the panel's own corner, so a control inside the stack page is still
        // placed against its panel.
        QCOMPARE(QRect(control->mapTo(parent, QPoint(0, 0)), control->size()), expected);

        if (auto *box = qobject_cast<QLineEdit *>(control)) {
            QCOMPARE(box->text(), QString());
            // The limit is read back from the box's TypedLengthValidator, and -1 means the box has
            // no validator of that kind.
            QCOMPARE(typedLengthLimit(box), maxLength);
            // 32767 is QLineEdit's default maximum, so this check fails if setMaxLength was used.
            QCOMPARE(box->maxLength(), 32767); // never cuts texts set by the program
            QVERIFY(!box->isReadOnly());
        }
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        // QCheckBox is also a QAbstractButton, so chkWarp must be checkable and unchecked here as
        // well.
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            QCOMPARE(button->text(), text);
            QVERIFY(button->isCheckable());
            QVERIFY(!button->isChecked());
        }
        // Labels have an empty accessible column and are skipped. A pattern without %1, like
        // chkWarp's, is compared as it stands.
        if (!accessible.isEmpty()) {
            const QString owner
                = onClientArea ? QString() : ownerOf(panels, members == 0 ? member : i);
            QCOMPARE(control->accessibleName(),
                accessible.contains(u'%') ? accessible.arg(owner) : accessible);
        }

        // Every other control must use the window's 8.25 pt regular Arial.
        const bool title = name == QLatin1String("Label1");
        QCOMPARE(control->font().family(), QStringLiteral("Arial"));
        QCOMPARE(control->font().pointSizeF(), title ? 12.0 : 8.25);
        QCOMPARE(control->font().bold(), title);
    }
    // This proves the array has exactly members items. For example, txtName_7 must not exist.
    if (members > 0) // and no member beyond the array
        QVERIFY(
            m_fixture.window->control(QStringLiteral("%1_%2").arg(name).arg(members)) == nullptr);
}

void TestWindowLayout::fieldCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("panels");
    QTest::addColumn<int>("members"); // 0: on panel `member` only
    QTest::addColumn<int>("member");
    // The caption for member i is lblEditor_<firstIndex + stride * i>. Single captions use stride
    // 0.
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<int>("stride");
    QTest::addColumn<QPoint>("twips");
    QTest::addColumn<QString>("buddy");

    // lblEditor indexes follow the order of the panels: the party members'
    // fourteen captions each, the capsule monsters' four, "Capsule M." and
    // "General".
    const auto party = [](const char *caption, int k, int left, int top, const char *buddy) {
        // Each party member has 14 captions. For example, "Level:" on member 3 is lblEditor_43,
        // from 1 + 14 * 3.
        QTest::newRow(qPrintable(QStringLiteral("party %1").arg(QLatin1String(caption))))
            << QString::fromLatin1(caption) << "picOptions" << 7 << 0 << k << 14
            << QPoint(left, top) << QString::fromLatin1(buddy);
    };
    party("Name:", 0, 0, 120, "txtName");
    party("Level:", 1, 2280, 120, "txtLevel");
    party("Exp:", 2, 4320, 120, "txtExp");
    party("H. Points:", 3, 0, 600, "txtHPL");
    party("M. Points:", 4, 2160, 600, "txtMPL");
    party("Next Lvl:", 5, 4440, 600, "txtNext");
    party("ATP:", 6, 0, 1200, "txtATPL");
    party("AGL:", 7, 2160, 1200, "txtAGLL");
    party("MGR:", 8, 4320, 1200, "txtMGRL");
    party("DFP:", 9, 0, 1560, "txtDFPL");
    party("INT:", 10, 2160, 1560, "txtINTL");
    party("STR:", 11, 0, 1920, "txtSTRL");
    party("GUT:", 12, 2160, 1920, "txtGUTL");
    party("IP:", 13, 5520, 1920, "txtIP");

    const auto monster = [](const char *caption, int k, int left, int top, const char *buddy) {
        // The capsule captions start after 7 * 14 = 98 party captions. For example, "Class:" on
        // monster 6 is 98 + 2 + 4 * 6 = 124, and the last monster's "Exp:" is 125.
        QTest::newRow(qPrintable(QStringLiteral("capsule monster %1").arg(QLatin1String(caption))))
            << QString::fromLatin1(caption) << "picOptions2" << 7 << 0 << 98 + k << 4
            << QPoint(left, top) << QString::fromLatin1(buddy);
    };
    monster("Name:", 0, 0, 480, "txtCName");
    monster("Level:", 1, 0, 960, "txtCLevel");
    monster("Class:", 2, 1440, 960, "cboClass");
    monster("Exp:", 3, 0, 1440, "txtCExp");

    const auto single = [](const char *caption, int member, int index, int left, int top,
                            const char *buddy) {
        // With stride 0 the index stays fixed, so the singles fill 126 to 138 in panel order.
        QTest::newRow(
            qPrintable(QStringLiteral("lblEditor_%1 %2").arg(index).arg(QLatin1String(caption))))
            << QString::fromLatin1(caption) << "picOptions3" << 0 << member << index << 0
            << QPoint(left, top) << QString::fromLatin1(buddy);
    };
    single("Name:", 0, 126, 0, 0, "txtCCName");
    single("Exp:", 0, 127, 1440, 0, "txtCCExp");
    single("H. Points:", 0, 128, 0, 360, "txtCCHP");
    single("Lvl:", 0, 129, 1680, 360, "txtCCLevel");
    single("ATP:", 0, 130, 0, 720, "txtATP");
    single("AGL:", 0, 131, 960, 720, "txtAGL");
    single("MGR:", 0, 132, 1920, 720, "txtMGR");
    single("DFP:", 0, 133, 0, 1080, "txtDFP");
    single("INT:", 0, 134, 960, 1080, "txtINT");
    single("STR:", 0, 135, 0, 1440, "txtSTR");
    single("GUT:", 0, 136, 960, 1440, "txtGUT");
    single("Gold Pieces:", 1, 137, 0, 0, "txtGP");
    single("Casino Coins:", 1, 138, 0, 480, "txtCoins");
}

void TestWindowLayout::fieldCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, panels);
    QFETCH(int, members);
    QFETCH(int, member);
    QFETCH(int, firstIndex);
    QFETCH(int, stride);
    QFETCH(QPoint, twips);
    QFETCH(QString, buddy);

    const int first = members == 0 ? member : 0;
    const int last = members == 0 ? member : members - 1;
    for (int i = first; i <= last; ++i) {
        // For singles, i is the panel number but plays no part in the index.
        const int index = firstIndex + stride * (members == 0 ? 0 : i);
        const QString name = QStringLiteral("lblEditor_%1").arg(index);
        auto *label = m_fixture.window->control<QLabel>(name);
        QVERIFY2(label != nullptr, qPrintable(name));
        QCOMPARE(label->text(), caption);
        // Unlike controls(), this step skips no stacked widget: a caption must be a direct child
        // of its panel.
        QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("%1_%2").arg(panels).arg(i));
        // Integer division by 15 is exact here, because every caption place in the data is a
        // multiple of 120 twips.
        QCOMPARE(label->pos(), QPoint(twips.x() / 15, twips.y() / 15));
        QCOMPARE(label->height(), 14); // 210 twips
        // sized to its text: all of it shows, and no more room than it needs
        const int textWidth = label->fontMetrics().horizontalAdvance(caption);
        // The slack of 2 pixels allows for the label's margin around the measured text.
        QVERIFY2(label->width() >= textWidth && label->width() <= textWidth + 2, qPrintable(name));
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSizeF(), 8.25);
        QVERIFY(label->alignment() & Qt::AlignTop);
        // Captions of two-part fields point at the left box, for example "H. Points:" on party
        // panel 2 at txtHPL_2.
        const QString buddyName = members == 0 ? buddy : QStringLiteral("%1_%2").arg(buddy).arg(i);
        QVERIFY(label->buddy() != nullptr);
        QCOMPARE(label->buddy()->objectName(), buddyName);
    }
    // 139 captions in all, indexes 0 to 138
    QVERIFY(m_fixture.window->control(QStringLiteral("lblEditor_138")) != nullptr);
    QVERIFY(m_fixture.window->control(QStringLiteral("lblEditor_139")) == nullptr);
}

void TestWindowLayout::tabs_data()
{
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QStringList>("captions");
    // The party strip's sixth tab uses picture 8, the one picture that pictures() expects to be 16
    // x 18.
    QTest::addColumn<QList<int>>("pictures"); // ImageList1 numbers; empty for none

    QTest::newRow("party members") << "tbsOptions" << kParty << QList<int> {1, 2, 3, 4, 5, 8, 7};
    QTest::newRow("Capsule M. and General")
        << "tabOptions3" << QStringList {"Capsule M.", "General"} << QList<int> {};
    QTest::newRow("capsule monsters")
        << "tabOptions2" << QStringList {"#1", "#2", "#3", "#4", "#5", "#6", "#7"} << QList<int> {};
}

void TestWindowLayout::tabs()
{
    QFETCH(QString, strip);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, pictures);

    auto *tabs = m_fixture.window->control<QTabBar>(strip);
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->count(), captions.size());
    QCOMPARE(tabs->currentIndex(), 0);
    // Holds the x where the next tab must begin, so tabs may neither overlap nor leave gaps.
    int right = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), captions[i]);
        // in order, in one row, all in view, and the caption not cut short
        const QRect tab = tabs->tabRect(i);
        QCOMPARE(tab.top(), 0);
        QCOMPARE(tab.left(), right);
        right = tab.right() + 1;
        QVERIFY(right <= tabs->width());
        // The 16 pixels leave room for the tab's picture beside its caption.
        QVERIFY(tab.width()
            >= tabs->fontMetrics().horizontalAdvance(captions[i]) + (pictures.isEmpty() ? 0 : 16));
        if (pictures.isEmpty()) {
            QVERIFY(tabs->tabIcon(i).isNull());
        } else {
            const QPixmap expected = Pictures::imageList1(pictures[i]);
            const QPixmap shown = tabs->tabIcon(i).pixmap(expected.size());
            // Both sides are converted to ARGB32 so that a different pixmap format does not fail
            // the comparison.
            QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                expected.toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
    // The row of tabs leaves the panels' home free: they start 480 twips
    // below the strip's top.
    QVERIFY(tabs->tabRect(0).height() <= 32);
}

void TestWindowLayout::pictures()
{
    // Pictures are numbered from 1 to 8. Numbers outside that range must give a null pixmap rather
    // than fail.
    for (int n = 1; n <= 8; ++n) {
        const QPixmap picture = Pictures::imageList1(n);
        QVERIFY2(!picture.isNull(), qPrintable(QString::number(n)));
        QCOMPARE(picture.size(), n == 8 ? QSize(16, 18) : QSize(16, 16));
        QVERIFY(picture.hasAlpha());
    }
    QVERIFY(Pictures::imageList1(0).isNull());
    QVERIFY(Pictures::imageList1(9).isNull());

    // 56 x 9 is also the icon size that checkBoxes() expects on chkSpells.
    const QImage face = Pictures::spellFace().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(face.size(), QSize(56, 9));
    QCOMPARE(qAlpha(face.pixel(55, 0)), 0);  // white is cut out
    QCOMPARE(qAlpha(face.pixel(4, 3)), 255); // the gem
    QVERIFY(qBlue(face.pixel(4, 3)) > qRed(face.pixel(4, 3)));
    // Of the 504 pixels, more than 100 must show, and none of the visible ones may be pure white.
    int opaque = 0;
    for (int y = 0; y < face.height(); ++y) {
        for (int x = 0; x < face.width(); ++x) {
            if (qAlpha(face.pixel(x, y)) != 0) {
                ++opaque;
                QVERIFY(face.pixel(x, y) != qRgb(255, 255, 255));
            }
        }
    }
    QVERIFY(opaque > 100);

    QVERIFY(!Pictures::windowIcon().pixmap(32, 32).isNull());
}

void TestWindowLayout::classLists()
{
    const QStringList items = {"0-   No M.", "1-   Lvl 1", "2-   Lvl 2", "3-   Lvl 3", "4-   Lvl 4",
        "5-   All", "12- Lvl 5!"};
    for (int i = 0; i < 7; ++i) {
        auto *list = m_fixture.window->control<QComboBox>(QStringLiteral("cboClass_%1").arg(i));
        QVERIFY(list != nullptr);
        QVERIFY(!list->isEditable());
        // Each list starts with nothing picked and an empty text.
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(list->currentText(), QString());
        QStringList seen;
        for (int k = 0; k < list->count(); ++k)
            seen << list->itemText(k);
        QCOMPARE(seen, items);
    }
    // Picking is all a user can do: the list takes no typed text.
    auto *list = m_fixture.window->control<QComboBox>(QStringLiteral("cboClass_0"));
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("xyz"));
    QVERIFY(list->lineEdit() == nullptr);
    // A non-editable combo box may jump to an item that matches the typed keys. Either nothing is
    // picked or the pick is one of the items.
    QVERIFY(list->currentIndex() == -1 || items.contains(list->currentText()));
    list->setCurrentIndex(6);
    // The last item "12- Lvl 5!" has "12" as its first two characters, so the number reads 12.
    QCOMPARE(list->currentText().left(2).trimmed().toInt(), 12);
}

void TestWindowLayout::checkBoxes()
{
    // The button on the fourth party panel.
    auto *spells = m_fixture.window->control<QAbstractButton>(QStringLiteral("chkSpells_3"));
    QVERIFY(spells != nullptr);
    QCOMPARE(spells->text(), QString());
    QCOMPARE(spells->iconSize(), QSize(56, 9));
    QCOMPARE(spells->icon().pixmap(QSize(56, 9)).toImage().convertToFormat(QImage::Format_ARGB32),
        Pictures::spellFace().toImage().convertToFormat(QImage::Format_ARGB32));
    // It stays down while checked, and each click turns it over.
    TestSupport::selectPanelOf(*m_fixture.window, spells);
    QTest::mouseClick(spells, Qt::LeftButton);
    QVERIFY(spells->isChecked());
    QVERIFY(spells->isDown() || spells->isChecked());
    QTest::mouseClick(spells, Qt::LeftButton);
    QVERIFY(!spells->isChecked());

    auto *warp = m_fixture.window->control<QCheckBox>(QStringLiteral("chkWarp"));
    QVERIFY(warp != nullptr);
    TestSupport::selectPanelOf(*m_fixture.window, warp);
    // It stands in front of the label it overlaps, so a click reaches it.
    auto *label = m_fixture.window->control<QLabel>(QStringLiteral("Label2"));
    QVERIFY(label->geometry().intersects(warp->geometry()));
    QVERIFY(label->wordWrap());
    // childAt uses the parent's coordinates, as geometry() does. Finding chkWarp, not Label2, at
    // its centre shows it is stacked above the label.
    QCOMPARE(warp->parentWidget()->childAt(warp->geometry().center()), warp);
    QTest::mouseClick(warp, Qt::LeftButton);
    QVERIFY(warp->isChecked());
}

// QTEST_MAIN runs the private slots in declaration order, wrapping each in init and cleanup. The
// .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
