// The map of the code's layers (cmake/layers.txt), checked: every #include of
// the project's code, in every folder at its root and in every form ("…" from
// the root or beside the file, ../ too, and <…>), names a folder its own
// folder may include; the CMake links of each library, program and test
// follow the same rules; and ARCHITECTURE.md's "May use" column says what
// the map says. A finding names the file, the line and the rule.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

const QString kRoot = QStringLiteral(TARNVEIL_SOURCE_DIR);

// One row of the map.
struct Layer {
    QString folder;  // "common/core/", or a file
    QString library; // its CMake target, or empty
    QStringList mayInclude;
    QStringList insideOnly;
    QString also; // the libraries beyond the project, in words
    int line = 0;
};

QString readText(const QString &relative)
{
    QFile file(kRoot + u'/' + relative);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QList<Layer> readMap(const QString &text)
{
    QList<Layer> layers;
    const QStringList lines = text.split(u'\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString line = lines[k].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'|');
        Layer layer;
        layer.line = int(k + 1);
        layer.folder = cells.value(0).trimmed();
        layer.library = cells.value(1).trimmed() == u'-' ? QString() : cells.value(1).trimmed();
        layer.mayInclude = cells.value(2).split(u' ', Qt::SkipEmptyParts);
        layer.insideOnly = cells.value(3).split(u' ', Qt::SkipEmptyParts);
        layer.also = cells.value(4).trimmed();
        layers << layer;
    }
    return layers;
}

// The row of a file or folder of the project: the longest that holds it.
const Layer *layerOf(const QList<Layer> &layers, const QString &path)
{
    const Layer *found = nullptr;
    for (const Layer &layer : layers) {
        if (path.startsWith(layer.folder)
            && (found == nullptr || layer.folder.size() > found->folder.size()))
            found = &layer;
    }
    return found;
}

bool startsWithAny(const QString &path, const QStringList &prefixes)
{
    return std::any_of(prefixes.cbegin(), prefixes.cend(),
        [&path](const QString &prefix) { return prefix == u'*' || path.startsWith(prefix); });
}

// Why `file` may not include `included`, or empty.
QString breaks(const Layer &layer, const QString &file, const QString &included)
{
    if (included.startsWith(layer.folder) || included == QLatin1String("common/console.h")
        || startsWithAny(included, layer.mayInclude))
        return {};
    if (startsWithAny(included, layer.insideOnly)) {
        if (file.endsWith(QLatin1String(".cpp")))
            return {};
        return QStringLiteral("%1 may include %2 only inside, from a .cpp file")
            .arg(layer.folder, included.section(u'/', 0, -2) + u'/');
    }
    return QStringLiteral("%1 may include only %2")
        .arg(layer.folder,
            (layer.mayInclude + layer.insideOnly).join(QStringLiteral(", ")).isEmpty()
                ? QStringLiteral("itself")
                : (QStringList(layer.folder) + layer.mayInclude + layer.insideOnly)
                      .join(QStringLiteral(", ")));
}

// The project's folders at its root that hold code: every one but the
// build's and the packages' output and the hidden ones.
const QStringList &topFolders()
{
    static const QStringList folders = [] {
        QStringList found;
        for (const QString &name :
            QDir(kRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (name != QLatin1String("build") && name != QLatin1String("dist"))
                found << name;
        }
        return found;
    }();
    return folders;
}

// The project file an include line names, from the root, or empty for none
// of the project's: "…" beside the including file (relative ones with ../
// too) or from the root, <…> from the root.
QString includedFile(const QString &file, const QString &line)
{
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s+(?:\"([^\"]+)\"|<([^>]+)>)"));
    const QRegularExpressionMatch match = include.match(line);
    if (!match.hasMatch())
        return {};
    const QString quoted = match.captured(1);
    const QString named = quoted.isEmpty() ? match.captured(2) : quoted;
    const QDir root(kRoot);
    if (!quoted.isEmpty()) {
        const QString beside = QFileInfo(kRoot + u'/' + file).dir().filePath(named);
        if (QFileInfo(beside).isFile())
            return QDir::cleanPath(root.relativeFilePath(QFileInfo(beside).absoluteFilePath()));
    }
    const QString fromRoot = QDir::cleanPath(named);
    if (!fromRoot.startsWith(QLatin1String("../")) && QFileInfo(root.filePath(fromRoot)).isFile()
        && topFolders().contains(fromRoot.section(u'/', 0, 0)))
        return fromRoot;
    return {};
}

// Every finding of the tree under the map: "file:line: includes X: rule".
QStringList includeFindings(const QList<Layer> &layers)
{
    QStringList findings;
    for (const QString &top : topFolders()) {
        QDirIterator files(kRoot + u'/' + top,
            {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                QStringLiteral("*.c")},
            QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString file = path.mid(kRoot.size() + 1);
            const Layer *layer = layerOf(layers, file);
            if (layer == nullptr) {
                findings << QStringLiteral("%1: no row of the map holds it").arg(file);
                continue;
            }
            const QStringList lines = readText(file).split(u'\n');
            for (qsizetype k = 0; k < lines.size(); ++k) {
                const QString included = includedFile(file, lines[k]);
                if (included.isEmpty())
                    continue;
                if (const QString why = breaks(*layer, file, included); !why.isEmpty())
                    findings << QStringLiteral("%1:%2: includes %3: %4")
                                    .arg(file)
                                    .arg(k + 1)
                                    .arg(included, why);
            }
        }
    }
    return findings;
}

// The links of each CMake target to the project's libraries against the map.
// A library of a row: one it may include, linked PUBLIC (its headers may hand
// that one's types on); one it may include only inside, PRIVATE; no other.
// A program, a test or a helper: by the row of the folder that defines it,
// any library that row may use.
QStringList linkFindings(const QList<Layer> &layers)
{
    QHash<QString, const Layer *> byLibrary;
    for (const Layer &layer : layers) {
        if (!layer.library.isEmpty())
            byLibrary.insert(layer.library, &layer);
    }
    QStringList findings;
    const QRegularExpression call(QStringLiteral(
        R"((tarnveil_add_library|add_library|target_link_libraries|tarnveil_add_test)\((\w+)\b([^)]*)\))"));
    QDirIterator lists(
        kRoot, {QStringLiteral("CMakeLists.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (lists.hasNext()) {
        const QString path = lists.next();
        const QString folder = QFileInfo(path).dir().path().mid(kRoot.size() + 1) + u'/';
        if (!topFolders().contains(folder.section(u'/', 0, 0)))
            continue;
        const QString cmake = readText(path.mid(kRoot.size() + 1));
        for (const QRegularExpressionMatch &match : call.globalMatch(cmake)) {
            const QString target = match.captured(2);
            const Layer *layer = byLibrary.value(target);
            const Layer *home = layer != nullptr ? layer : layerOf(layers, folder);
            QString scope;
            for (const QString &word : match.captured(3).split(
                     QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts)) {
                if (word == QLatin1String("PUBLIC") || word == QLatin1String("PRIVATE")
                    || word == QLatin1String("INTERFACE") || word == QLatin1String("SOURCES")
                    || word == QLatin1String("LIBS")) {
                    // An interface library's INTERFACE is what PUBLIC is to another.
                    scope = word == QLatin1String("INTERFACE") ? QStringLiteral("PUBLIC") : word;
                    continue;
                }
                const Layer *used = byLibrary.value(word);
                if (used == nullptr || used == home || scope == QLatin1String("SOURCES"))
                    continue;
                const bool may = startsWithAny(used->folder, home->mayInclude);
                const bool inside = startsWithAny(used->folder, home->insideOnly);
                if (layer == nullptr) {
                    if (!may && !inside && !used->folder.startsWith(home->folder))
                        findings << QStringLiteral("%1 (%2) links %3: %4 may not use %5")
                                        .arg(target, folder, word, home->folder, used->folder);
                    continue;
                }
                const QString wanted = may ? QStringLiteral("PUBLIC")
                    : inside               ? QStringLiteral("PRIVATE")
                                           : QString();
                if (scope != wanted) {
                    findings << QStringLiteral("%1 links %2 %3: %4 may use %5 %6")
                                    .arg(layer->library, scope, word, layer->folder, used->folder,
                                        may          ? QStringLiteral("in its headers too (PUBLIC)")
                                            : inside ? QStringLiteral("inside only (PRIVATE)")
                                                     : QStringLiteral("not at all"));
                }
            }
        }
    }
    return findings;
}

// "`common/formats/`; `common/live/` inside only; Qt Core"
QString mayUseInWords(const Layer &layer)
{
    QStringList parts;
    QStringList folders;
    for (const QString &folder : layer.mayInclude)
        folders << u'`' + folder + u'`';
    if (!folders.isEmpty())
        parts << folders.join(QStringLiteral(", "));
    QStringList inside;
    for (const QString &folder : layer.insideOnly)
        inside << u'`' + folder + QStringLiteral("` inside only");
    if (!inside.isEmpty())
        parts << inside.join(QStringLiteral(", "));
    if (!layer.also.isEmpty())
        parts << layer.also;
    return parts.isEmpty() ? QStringLiteral("itself") : parts.join(QStringLiteral("; "));
}

// The unit a file of `folder` belongs to: its own name, or for a platform's
// file without a header of its own ("file_system_posix.cpp") the header it
// implements ("file_system").
QString unitOf(const QString &fileName, const QStringList &headers)
{
    const QString stem = QFileInfo(fileName).completeBaseName();
    if (headers.contains(stem))
        return stem;
    QString unit = stem;
    for (const QString &header : headers) {
        if (stem.startsWith(header + u'_') && (unit == stem || header.size() > unit.size()))
            unit = header;
    }
    return unit;
}

// Which units of the folder each unit's files include, the unit itself left out.
QMap<QString, QSet<QString>> leaningsOf(const QString &folder)
{
    const QDir dir(kRoot + u'/' + folder);
    QStringList headers;
    for (const QString &header : dir.entryList({QStringLiteral("*.h")}, QDir::Files))
        headers << QFileInfo(header).completeBaseName();
    QMap<QString, QSet<QString>> leanings;
    for (const QString &name :
        dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
        const QString file = folder + u'/' + name;
        const QString unit = unitOf(name, headers);
        leanings[unit];
        for (const QString &line : readText(file).split(u'\n')) {
            const QString included = includedFile(file, line);
            if (QFileInfo(included).path() != folder)
                continue;
            const QString other = unitOf(QFileInfo(included).fileName(), headers);
            if (other != unit)
                leanings[unit].insert(other);
        }
    }
    return leanings;
}

// A ring of units that lean on each other ("a → b → a"), or empty.
QString ringIn(const QMap<QString, QSet<QString>> &leanings)
{
    QHash<QString, int> state; // 1: on the path being walked, 2: done
    QStringList path;
    std::function<QString(const QString &)> walk = [&](const QString &unit) -> QString {
        state[unit] = 1;
        path << unit;
        QStringList others = leanings.value(unit).values();
        others.sort();
        for (const QString &other : others) {
            if (state.value(other) == 1)
                return (path.mid(path.indexOf(other)) << other).join(QStringLiteral(" → "));
            if (state.value(other) == 0) {
                if (QString ring = walk(other); !ring.isEmpty())
                    return ring;
            }
        }
        path.removeLast();
        state[unit] = 2;
        return {};
    };
    for (auto it = leanings.cbegin(); it != leanings.cend(); ++it) {
        if (state.value(it.key()) == 0) {
            if (QString ring = walk(it.key()); !ring.isEmpty())
                return ring;
        }
    }
    return {};
}

} // namespace

class TestLayering : public QObject {
    Q_OBJECT
private slots:
    void everyIncludeFollowsTheMap();
    void everyIncludeFormIsRead_data();
    void everyIncludeFormIsRead();
    void aWrongIncludeIsFound_data();
    void aWrongIncludeIsFound();
    void librariesLinkAsTheMapSays();
    void theArchitecturePageSaysWhatTheMapSays();
    void filesOfALibraryLeanOneWay_data();
    void filesOfALibraryLeanOneWay();
    void aRingIsFound_data();
    void aRingIsFound();
    void theCoresHeadersNameNoChannelType();
};

void TestLayering::everyIncludeFollowsTheMap()
{
    const QList<Layer> layers = readMap(readText(QStringLiteral("cmake/layers.txt")));
    QVERIFY(layers.size() > 10);
    const QStringList findings = includeFindings(layers);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
}

void TestLayering::everyIncludeFormIsRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("included"); // from the root; empty: none of the project's

    const QString window = QStringLiteral("party_editor/window/party_window.cpp");
    QTest::newRow("from the root") << window << R"(#include "common/live/game_channel.h")"
                                   << "common/live/game_channel.h";
    QTest::newRow("in angle brackets") << window << "#  include <common/live/game_channel.h>"
                                       << "common/live/game_channel.h";
    QTest::newRow("beside the file") << window << R"(#include "party_window.h")"
                                     << "party_editor/window/party_window.h";
    QTest::newRow("up and across") << window << R"(#include "../../common/live/retroarch_link.h")"
                                   << "common/live/retroarch_link.h";
    QTest::newRow("Qt's") << window << "#include <QString>"
                          << "";
    QTest::newRow("made by the build") << window << R"(#include "party_window.moc")"
                                       << "";
}

void TestLayering::everyIncludeFormIsRead()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QString, included);
    QCOMPARE(includedFile(file, line), included);
}

void TestLayering::aWrongIncludeIsFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<QString>("rule"); // empty: allowed
    QTest::newRow("the core from the formats") << "common/formats/zsnes_state.cpp"
                                               << "common/core/state_file.h"
                                               << "common/formats/ may include only";
    QTest::newRow("a channel from a window")
        << "party_editor/window/party_window.cpp"
        << "common/live/game_channel.h"
        << "party_editor/window/ may include only party_editor/window/, "
           "party_editor/state_codec/, common/widgets/, common/core/";
    QTest::newRow("a channel from the core's header")
        << "common/core/game_source.h"
        << "common/live/game_channel.h"
        << "common/core/ may include common/live/ only inside, from a .cpp file";
    QTest::newRow("a channel inside the core") << "common/core/game_source.cpp"
                                               << "common/live/game_channel.h"
                                               << "";
    QTest::newRow("the other program") << "item_editor/window/item_window.cpp"
                                       << "party_editor/state_codec/field_table.h"
                                       << "item_editor/window/ may include only";
    QTest::newRow("the work RAM's size, anywhere") << "common/live/usb2snes_channel.cpp"
                                                   << "common/console.h"
                                                   << "";
}

void TestLayering::aWrongIncludeIsFound()
{
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(QString, rule);
    const QList<Layer> layers = readMap(readText(QStringLiteral("cmake/layers.txt")));
    const Layer *layer = layerOf(layers, file);
    QVERIFY(layer != nullptr);
    const QString why = breaks(*layer, file, included);
    if (rule.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.startsWith(rule), qPrintable(why));
}

// Inside a library no two files lean on each other, however far round: the
// choosing of a source, say, lives apart from the interface it builds.
void TestLayering::filesOfALibraryLeanOneWay_data()
{
    QTest::addColumn<QString>("folder");
    for (const char *folder : {"common/core", "common/live", "common/widgets"})
        QTest::newRow(folder) << QString::fromLatin1(folder);
}

void TestLayering::filesOfALibraryLeanOneWay()
{
    QFETCH(QString, folder);
    const QMap<QString, QSet<QString>> leanings = leaningsOf(folder);
    QVERIFY(leanings.size() > 3);
    const QString ring = ringIn(leanings);
    QVERIFY2(ring.isEmpty(), qPrintable(folder + QStringLiteral(": ") + ring));
}

void TestLayering::aRingIsFound_data()
{
    using Leanings = QMap<QString, QSet<QString>>;
    QTest::addColumn<Leanings>("leanings");
    QTest::addColumn<QString>("ring");
    QTest::newRow("two files") << Leanings {{"state_source", {"game_source"}},
        {"game_source", {"state_source", "game_address"}}, {"game_address", {}}}
                               << "game_source → state_source → game_source";
    QTest::newRow("three files, round")
        << Leanings {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}} << "a → b → c → a";
    QTest::newRow("one way") << Leanings {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}} << "";
}

void TestLayering::aRingIsFound()
{
    using Leanings = QMap<QString, QSet<QString>>;
    QFETCH(Leanings, leanings);
    QFETCH(QString, ring);
    QCOMPARE(ringIn(leanings), ring);
}

// The core hands the windows and the command line no type of the channels:
// they stay inside it, behind GameSource.
void TestLayering::theCoresHeadersNameNoChannelType()
{
    static const QRegularExpression declared(
        QStringLiteral("^(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?[:{]"),
        QRegularExpression::MultilineOption);
    QStringList channelTypes;
    const QDir live(kRoot + QStringLiteral("/common/live"));
    for (const QString &header : live.entryList({QStringLiteral("*.h")}, QDir::Files)) {
        // The channels' own inner types (Usb2Snes::Link, ...) live in
        // namespaces of their own, which no header of the core could name
        // without saying so.
        const QString text = readText(QStringLiteral("common/live/") + header);
        if (!text.contains(QLatin1String("\nnamespace Common {")))
            continue;
        QRegularExpressionMatchIterator it = declared.globalMatch(text);
        while (it.hasNext())
            channelTypes << it.next().captured(1);
    }
    QVERIFY(channelTypes.contains(QStringLiteral("GameChannel")));
    QVERIFY(channelTypes.contains(QStringLiteral("ChannelEndpoint")));
    const QDir core(kRoot + QStringLiteral("/common/core"));
    QStringList findings;
    for (const QString &header : core.entryList({QStringLiteral("*.h")}, QDir::Files)) {
        const QString text = readText(QStringLiteral("common/core/") + header);
        for (const QString &type : std::as_const(channelTypes)) {
            if (text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(type))))
                findings << QStringLiteral("common/core/%1 names %2").arg(header, type);
        }
    }
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
}

void TestLayering::librariesLinkAsTheMapSays()
{
    const QList<Layer> layers = readMap(readText(QStringLiteral("cmake/layers.txt")));
    const QStringList findings = linkFindings(layers);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(u'\n')));
}

void TestLayering::theArchitecturePageSaysWhatTheMapSays()
{
    const QList<Layer> layers = readMap(readText(QStringLiteral("cmake/layers.txt")));
    const QStringList page = readText(QStringLiteral("ARCHITECTURE.md")).split(u'\n');
    for (const Layer &layer : layers) {
        if (layer.library.isEmpty())
            continue;
        const QString start = QStringLiteral("| `%1`").arg(layer.folder);
        const auto row = std::find_if(page.cbegin(), page.cend(),
            [&start](const QString &line) { return line.startsWith(start); });
        QVERIFY2(row != page.cend(), qPrintable(layer.folder + QStringLiteral(": no row")));
        const QString mayUse = row->section(u'|', -2, -2).trimmed();
        QVERIFY2(mayUse == mayUseInWords(layer),
            qPrintable(QStringLiteral("%1: the page says “%2”, the map “%3”")
                           .arg(layer.folder, mayUse, mayUseInWords(layer))));
    }
}

QTEST_GUILESS_MAIN(TestLayering)
#include "tst_layering.moc"
