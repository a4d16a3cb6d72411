#include "party_editor/state_codec/field_codec.h"
#include "party_editor/state_codec/field_table.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace Vessivar::Codec;

class TestFieldTable : public QObject {
    Q_OBJECT
private slots:
    void everyLoadedValueHasOneField_data();
    void everyLoadedValueHasOneField();
    void positions_data();
    void positions();
    void noTwoFieldsOrRangesOverlap();
    void objectNamesAreUnique();
    void theFileMustReachTheLastRosterByte();
    void checkedRangesWriteTheirBytes();
};

namespace {

const Field *findField(const QString &objectName)
{
    for (const Field &f : stateFields()) {
        if (f.objectName() == objectName)
            return &f;
    }
    return nullptr;
}

} // namespace

void TestFieldTable::everyLoadedValueHasOneField_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("count");
    QTest::newRow("party members") << "party" << 161;
    QTest::newRow("active capsule monster") << "record7" << 11;
    QTest::newRow("classes") << "class" << 7;
    QTest::newRow("roster") << "roster" << 21;
    QTest::newRow("general") << "general" << 2;
    QTest::newRow("all") << "" << 202;
}

void TestFieldTable::everyLoadedValueHasOneField()
{
    QFETCH(QString, group);
    QFETCH(int, count);
    const auto inGroup = [&](const Field &f) {
        if (group == "party")
            return f.offset + 1 >= 6081 && f.offset + 1 <= 7410;
        if (group == "record7")
            return f.offset + 1 >= 7411 && f.offset + 1 <= 7600;
        if (group == "class")
            return f.encoding == Encoding::Class;
        if (group == "roster")
            return f.offset + 1 >= 130452;
        if (group == "general")
            return f.owner == "General";
        return true;
    };
    const auto &fields = stateFields();
    QCOMPARE(std::count_if(fields.begin(), fields.end(), inGroup), count);
}

void TestFieldTable::positions_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("encoding");
    const auto row = [](const char *name, int position, int width, Encoding e) {
        QTest::newRow(name) << QString::fromLatin1(name) << position << width << int(e);
    };
    row("txtName_0", 6081, 5, Encoding::Text5);
    row("txtLevel_0", 6095, 1, Encoding::U8);
    row("txtHPL_0", 6098, 2, Encoding::U16);
    row("txtMPL_0", 6100, 2, Encoding::U16);
    row("txtHPR_0", 6118, 2, Encoding::U16);
    row("txtMPR_0", 6120, 2, Encoding::U16);
    row("txtATPL_0", 6122, 2, Encoding::U16);
    row("txtMGRL_0", 6134, 2, Encoding::U16);
    row("txtATPR_0", 6162, 2, Encoding::U16);
    row("txtMGRR_0", 6174, 2, Encoding::U16);
    row("txtExp_0", 6176, 3, Encoding::U24);
    row("txtNext_0", 6179, 4, Encoding::S32);
    row("txtIP_0", 6269, 1, Encoding::U8);
    row("txtName_6", 7221, 5, Encoding::Text5);
    row("txtIP_6", 7409, 1, Encoding::U8);
    row("txtCCName", 7411, 5, Encoding::Text5);
    row("txtCCLevel", 7425, 1, Encoding::U8);
    row("txtCCHP (right-hand HP place)", 7448, 2, Encoding::U16);
    row("txtATP", 7452, 2, Encoding::U16);
    row("txtMGR", 7464, 2, Encoding::U16);
    row("txtCCExp", 7506, 3, Encoding::U24);
    row("cboClass_0", 7631, 1, Encoding::Class);
    row("cboClass_6", 7637, 1, Encoding::Class);
    row("txtCName_0", 130452, 5, Encoding::Text5);
    row("txtCName_6", 130482, 5, Encoding::Text5);
    row("txtCLevel_0", 130487, 1, Encoding::U8);
    row("txtCLevel_6", 130493, 1, Encoding::U8);
    row("txtCExp_0", 130494, 3, Encoding::U24);
    row("txtCExp_6", 130512, 3, Encoding::U24);
    row("txtGP", 5790, 3, Encoding::U24);
    row("txtCoins", 5993, 3, Encoding::U24);
}

void TestFieldTable::positions()
{
    QFETCH(QString, objectName);
    QFETCH(int, position);
    QFETCH(int, width);
    QFETCH(int, encoding);
    const Field *field = findField(objectName.section(u' ', 0, 0));
    QVERIFY(field);
    QCOMPARE(field->offset + 1, position);
    QCOMPARE(field->width, width);
    QCOMPARE(int(field->encoding), encoding);
}

void TestFieldTable::noTwoFieldsOrRangesOverlap()
{
    std::vector<std::pair<int, int>> spans; // first, last
    for (const Field &f : stateFields())
        spans.emplace_back(f.offset + 1, f.offset + f.width);
    for (const WrittenRange &r : writtenRanges())
        spans.emplace_back(r.offset + 1, r.offset + r.length);
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        QVERIFY2(spans[i].first > spans[i - 1].second, qPrintable(QString::number(spans[i].first)));
}

void TestFieldTable::objectNamesAreUnique()
{
    QSet<QString> names;
    for (const Field &f : stateFields())
        names.insert(f.objectName());
    QCOMPARE(names.size(), qsizetype(stateFields().size()));
}

void TestFieldTable::theFileMustReachTheLastRosterByte()
{
    QCOMPARE(minimumStateSize(), qint64(130514));
}

void TestFieldTable::checkedRangesWriteTheirBytes()
{
    // Every value as a zero state shows it, every check button checked.
    const QByteArray zeros(131072, '\0');
    PartyValues values = decodeState(zeros);
    values.ranges.assign(values.ranges.size(), true);
    const Common::EncodedImage encoded = encodeState(values, zeros);
    QCOMPARE(encoded.refusal, QString());
    const QByteArray &image = encoded.image;

    // The oracle, from the positions alone (1-based): warp towns 5519 to 5542
    // and 5546, never 5543 to 5545; each party member's spell list of 36 bytes
    // at 6231 + 190·k, counting up from 2 for the first member, 1 for the others.
    QByteArray expected(131072, '\0');
    for (int position = 5519; position <= 5542; ++position)
        expected[position - 1] = '\xff';
    expected[5546 - 1] = '\xff';
    for (int k = 0; k < 7; ++k) {
        for (int j = 0; j < 36; ++j)
            expected[6231 + 190 * k + j - 1] = static_cast<char>((k == 0 ? 2 : 1) + j);
    }
    for (qsizetype i = 0; i < image.size(); ++i)
        QVERIFY2(image[i] == expected[i], qPrintable(QStringLiteral("position %1").arg(i + 1)));
}

QTEST_GUILESS_MAIN(TestFieldTable)
#include "tst_field_table.moc"
