#pragma once

// What the party editor's tests add to the shared test support: layout
// positions, the panel of a control, and the party editor as the program
// under test of the tests both windows share.

#include "common/test_support/state_test_support.h"
#include "common/test_support/window_test_support.h"
#include "party_editor/state_codec/field_codec.h"
#include "party_editor/state_codec/field_table.h"
#include "party_editor/window/about_dialog.h"
#include "party_editor/window/party_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <memory>
#include <set>
#include <utility>

namespace TestSupport {

// A layout position in twips as logical pixels; every position of the window
// is a whole number of pixels.
inline QRect pixels(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// The strip whose panels are named `panelName` ("picOptions", "picOptions3",
// "picOptions2").
inline QString stripOfPanels(const QString &panelName)
{
    if (panelName == QLatin1String("picOptions"))
        return QStringLiteral("tbsOptions");
    if (panelName == QLatin1String("picOptions3"))
        return QStringLiteral("tabOptions3");
    return QStringLiteral("tabOptions2");
}

// Selects the tab whose panel holds `control`, as a user would before typing.
inline void selectPanelOf(Vessivar::PartyWindow &window, const QWidget *control)
{
    for (const QWidget *w = control; w != nullptr; w = w->parentWidget()) {
        const QString name = w->objectName();
        const qsizetype underscore = name.lastIndexOf(u'_');
        if (!name.startsWith(QLatin1String("picOptions")) || underscore < 0)
            continue;
        auto *strip = window.control<QTabBar>(stripOfPanels(name.left(underscore)));
        strip->setCurrentIndex(name.mid(underscore + 1).toInt());
        return;
    }
}

// Selects the control's panel and types `text` over what its box holds.
inline void typeInto(Vessivar::PartyWindow &window, const QString &name, const QString &text)
{
    auto *box = window.control<QLineEdit>(name);
    selectPanelOf(window, box);
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The party editor as the tests both windows share see it.
struct PartyProgram {
    using Window = Vessivar::PartyWindow;

    static constexpr qint64 kStateSize = 130514;
    static constexpr qsizetype kGoldOffset = 5789; // txtGP, three bytes
    static constexpr qsizetype kHpOffset = 6097;   // txtHPL_0, two bytes
    // A field edit() leaves alone, which a running game may change meanwhile.
    static constexpr qsizetype kUntouchedOffset = kGoldOffset;

    // The window shows what the file holds, and Open refuses a file too short
    // for its fields.
    static constexpr const char *kGermanTab = "Allgemein"; // a tab caption in German
    static constexpr bool kShowsTheFile = true;
    static constexpr bool kRefusesShortFiles = true;
    static constexpr bool kOpensToWrite = false;

    static QString title() { return Window::caption(); }

    // A saved state of full size, its other bytes random, holding `mark` as
    // its gold: every box shows its value, so a save writes back what it read.
    static QByteArray state(int mark)
    {
        QByteArray image = randomImage(kStateSize + 100, quint32(mark));
        for (int i = 0; i < 3; ++i)
            image[kGoldOffset + i] = char((mark >> (8 * i)) & 0xff);
        return image;
    }

    // The state cut one byte short of what a save needs.
    static QByteArray tooShort(const QByteArray &state)
    {
        return state.left(qsizetype(Vessivar::Codec::stateSize().minimum - 1));
    }

    // What the window shows of the file's mark.
    static QString shownMark(Window &window)
    {
        return window.control<QLineEdit>(QStringLiteral("txtGP"))->text();
    }

    // A user's edit that Save writes: `value` (1 to 999) typed as Corwyn's
    // hit points.
    static void edit(Window &window, int value)
    {
        typeInto(window, QStringLiteral("txtHPL_0"), QString::number(value));
    }

    // The mark of a state in its bytes: its gold.
    static int markOf(const QByteArray &image)
    {
        int gold = 0;
        for (int i = 2; i >= 0; --i)
            gold = gold * 256 + static_cast<unsigned char>(image.at(kGoldOffset + i));
        return gold;
    }

    // Whether a saved file holds edit(value) and is as long as before.
    static void checkSaved(const QByteArray &written, const QByteArray &before, int value)
    {
        QByteArray hp;
        hp.append(char(value & 0xff)).append(char(value >> 8));
        QCOMPARE(written.size(), before.size());
        QCOMPARE(written.mid(kHpOffset, 2), hp);
    }

    // A user's work in the window besides an edit Save writes: none, every
    // box is written.
    static void useTheWindow(Window &) { }

    // What a refused command must leave as the window showed it.
    static QString shown(Window &window)
    {
        QStringList texts;
        for (const char *name : {"txtGP", "txtHPL_0", "txtName_0", "txtLevel_0"})
            texts << window.control<QLineEdit>(QLatin1String(name))->text();
        return texts.join(u'|');
    }

    // The edits a user can make, each of another kind of control.
    static QList<std::pair<const char *, int>> edits()
    {
        return {{"typed gold", 1}, {"chosen class", 2}, {"checked warp", 3}, {"pressed spells", 4}};
    }
    static void makeEdit(Window &window, int edit)
    {
        switch (edit) {
        case 1:
            typeInto(window, QStringLiteral("txtGP"), QStringLiteral("4321"));
            return;
        case 2: {
            auto *list = window.control<QComboBox>(QStringLiteral("cboClass_0"));
            selectPanelOf(window, list);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            return;
        }
        case 3: {
            auto *warp = window.control<QCheckBox>(QStringLiteral("chkWarp"));
            selectPanelOf(window, warp);
            QTest::mouseClick(warp, Qt::LeftButton);
            return;
        }
        case 4: {
            auto *spells = window.control<QPushButton>(QStringLiteral("chkSpells_0"));
            selectPanelOf(window, spells);
            QTest::mouseClick(spells, Qt::LeftButton);
            return;
        }
        }
    }
    // What a saved edit wrote where the test can tell (typed gold: 4321).
    static void checkEditSaved(const QByteArray &written, int edit)
    {
        if (edit == 1)
            QCOMPARE(written.mid(kGoldOffset, 3), QByteArray::fromHex("e11000"));
    }

    // Values that Save refuses, typed into the window, with what the refusal
    // says, and how the user mends them.
    static QList<RefusedValue> refusedValues()
    {
        return {{"value that does not fit", "txtLevel_0", "-3",
                    "Level, Corwyn: \u22123 is not between 0 and 255", "3"},
            {"INT too large", "txtINTR_6", "1e5", "INT (right), Orrin: 100000 is not between", "5"},
            {"name character without a byte", "txtName_3", "\u03A9x",
                "Name, Feyl: the character \u201C\u03A9\u201D", "x"}};
    }
    // Puts `text` in the box, as a paste would: the key events of tests
    // carry Latin-1 only.
    static void type(Window &window, const char *box, const char *text)
    {
        auto *found = window.control<QLineEdit>(QLatin1String(box));
        selectPanelOf(window, found);
        found->setText(QString::fromUtf8(text));
    }

    // Every box and list of the window, by object name: what a user sees.
    static QMap<QString, QString> everythingShown(Window &window)
    {
        // Every panel built: a box made after Open starts with what Open showed.
        window.buildAllPanels();
        QMap<QString, QString> values;
        for (const QLineEdit *box : window.findChildren<QLineEdit *>()) {
            if (!box->objectName().isEmpty())
                values.insert(box->objectName(), box->text());
        }
        for (const QComboBox *list : window.findChildren<QComboBox *>()) {
            if (!list->objectName().isEmpty())
                values.insert(list->objectName(), QString::number(list->currentIndex()));
        }
        return values;
    }

    // The offsets in the image of every byte a save may write: the fields'
    // and the checked ranges'.
    static std::set<qsizetype> writableOffsets()
    {
        std::set<qsizetype> offsets;
        for (const Vessivar::Codec::Field &field : Vessivar::Codec::stateFields()) {
            for (int i = 0; i < field.width; ++i)
                offsets.insert(field.offset + i);
        }
        for (const Vessivar::Codec::WrittenRange &range : Vessivar::Codec::writtenRanges()) {
            for (int i = 0; i < range.length; ++i)
                offsets.insert(range.offset + i);
        }
        return offsets;
    }

    // The Help menu: Help (which does nothing) and About.
    static QList<MenuItem> helpMenu()
    {
        return {{"mnuFileHelp", "&Help"}, {"mnuHelpSep", "-"}, {"mnuFileAbout", "&About"}};
    }

    // The About window, made but not run, for its texts to be measured.
    static std::unique_ptr<QWidget> aboutWindow(Window &window)
    {
        return std::make_unique<Vessivar::AboutDialog>(&window);
    }

    // The tab strips: the party members, the capsule monsters, and "Capsule
    // M." beside "General".
    static QList<StripOfPanels> strips()
    {
        return {{"tbsOptions", "picOptions", 7, 240}, {"tabOptions2", "picOptions2", 7, 3720},
            {"tabOptions3", "picOptions3", 2, 240}};
    }

    // Shows the panel that holds `control`, as a user would.
    static void showPanelOf(Window &window, QWidget *control) { selectPanelOf(window, control); }

    // Every control made, so that all of them can be looked at.
    static void makeEveryControl(Window &window) { window.buildAllPanels(); }

    // A text box and a list a file may be dropped on.
    static constexpr const char *kTextBox = "txtName_0";
    static constexpr const char *kList = "cboClass_0";
};

} // namespace TestSupport
