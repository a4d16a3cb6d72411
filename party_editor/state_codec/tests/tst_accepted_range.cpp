#include "party_editor/state_codec/field_codec.h"
#include "party_editor/state_codec/field_table.h"

#include <QTest>

using namespace Vessivar::Codec;

namespace {

const Field &fieldNamed(const QString &objectName)
{
    for (const Field &field : stateFields()) {
        if (field.objectName() == objectName)
            return field;
    }
    qFatal("no field %s", qPrintable(objectName));
}

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

// The ranges a save takes, as the tool tips give them, against what the save
// itself does at their edges.
class TestAcceptedRange : public QObject {
    Q_OBJECT

private slots:
    void acceptedTextOfEachKind_data();
    void acceptedTextOfEachKind();
    void edgesAreWhatTheSaveDoes_data();
    void edgesAreWhatTheSaveDoes();
    void refusalIsTheSavesMessage_data();
    void refusalIsTheSavesMessage();
};

void TestAcceptedRange::acceptedTextOfEachKind_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("byte") << "txtLevel_0"
                          << "0 to 255";
    QTest::newRow("word") << "txtINTR_1" << QString::fromUtf8("−256 to 65535");
    QTest::newRow("triple") << "txtExp_2"
                            << "0 to 16777215";
    QTest::newRow("signed 32 bits")
        << "txtNext_0" << QString::fromUtf8("−2147483648 to 2147483647");
    QTest::newRow("name") << "txtName_0"
                          << "up to 5 characters of the Windows-1252 code page";
    QTest::newRow("capsule name")
        << "txtCName_3"
        << "up to 5 characters of the Windows-1252 code page, saved in capitals";
    QTest::newRow("class") << "cboClass_0"
                           << "one of the classes in the list";
}

void TestAcceptedRange::acceptedTextOfEachKind()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QCOMPARE(acceptedText(fieldNamed(control)), text);
}

void TestAcceptedRange::edgesAreWhatTheSaveDoes_data()
{
    QTest::addColumn<QString>("control");
    // One field of every numeric kind, each at its place in a real image.
    for (const char *name : {"txtLevel_3", "txtHPL_0", "txtINTR_6", "txtMGR", "txtExp_1",
             "txtCExp_4", "txtGP", "txtNext_5", "txtIP_2"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestAcceptedRange::edgesAreWhatTheSaveDoes()
{
    QFETCH(QString, control);
    const Field &field = fieldNamed(control);
    const auto range = field.range();
    QVERIFY(range.has_value());
    QByteArray image(qsizetype(minimumStateSize()), '\0');
    const auto saves
        = [&](qint64 value) { return encodeField(image, field, number(value)).isEmpty(); };
    QVERIFY(saves(range->highest));
    QVERIFY(saves(range->lowest));
    QVERIFY(!saves(range->highest + 1));
    QVERIFY(!saves(range->lowest - 1));
}

void TestAcceptedRange::refusalIsTheSavesMessage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("INT 1e5") << "txtINTR_1"
                             << "1e5"
                             << QString::fromUtf8(
                                    "INT (right), Ilsabet: 100000 is not between −256 and 65535.");
    QTest::newRow("level -3") << "txtLevel_0"
                              << "-3"
                              << QString::fromUtf8("Level, Corwyn: −3 is not between 0 and 255.");
    QTest::newRow("triple at the far end of the file")
        << "txtCExp_6"
        << "16777216"
        << "Exp, Capsule Monster #7: 16777216 is not between 0 and 16777215.";
    QTest::newRow("name without a byte")
        << "txtName_0" << QString::fromUtf8("Ωx")
        << QString::fromUtf8("Name, Corwyn: the character “Ω” has no byte in the saved state's "
                             "character set (Windows-1252).");
    QTest::newRow("a value that fits") << "txtINTR_1"
                                       << "65535" << QString();
    QTest::newRow("a name that fits") << "txtCName_0"
                                      << "abcdefgh" << QString();
}

void TestAcceptedRange::refusalIsTheSavesMessage()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    const Field &field = fieldNamed(control);
    QCOMPARE(refusalOf(field, text), refusal);
    // The same words as the save's, at the field's real place.
    QByteArray image(qsizetype(minimumStateSize()), '\0');
    QCOMPARE(encodeField(image, field, text), refusal);
}

QTEST_APPLESS_MAIN(TestAcceptedRange)
#include "tst_accepted_range.moc"
