/*
 * Loads the host's texts and XML for one language, merging the copies built into the program with
 * those of an optional site folder. load checks the language, then fills the dictionary, the
 * message lines, the style document and the lookup document from the merged files. text, message
 * and the accessors only read what the last successful load stored, so before any load they give
 * fallbacks or empty values. Each static entry point first calls initHostResources, because the
 * built-in ":/" paths resolve only after the resources are registered.
 */
#include "HostResources.h"

#include "hostapi/IMainFormControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <optional>

// The built-in texts live in a static library: its resources must be registered by hand.
static void initHostResources() {
    // The function-local static runs the lambda once per process, so repeated calls register the
    // resources only once.
    static const bool done = [] {
        Q_INIT_RESOURCE(qzhost);
        return true;
    }();
    Q_UNUSED(done)
}

namespace qz::qzhost {

namespace {

const QString BuiltIn = QStringLiteral(":/qzhost/resources");

// The "key=text" lines of a file, without comments and blank lines; empty when unreadable.
std::optional<QStringList> readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList lines;
    // Lines are trimmed, which also strips a trailing '\r', and any line without '=' is dropped,
    // so every kept line has a key: "# note" is dropped, " a = b " is kept as "a = b".
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#') && line.contains(u'='))
            lines.append(line);
    }
    return lines;
}

QString keyOf(const QString& line) {
    // Everything before the first '='; callers trim it, since "a = b" gives "a ".
    return line.left(line.indexOf(u'='));
}

// The built-in lines of a file, with the lines of the same file in `folder` added; a line of
// the folder replaces the built-in line of the same key (keys compare without case).
QStringList readResource(const QString& folder, const QString& language, const QString& name) {
    // A missing built-in file gives an empty list, not a failure.
    QStringList lines = readLines(BuiltIn + u'/' + language + u'/' + name).value_or(QStringList{});
    if (folder.isEmpty())
        return lines;
    const QStringList site =
        readLines(QDir(folder).filePath(language + u'/' + name)).value_or(QStringList{});
    for (const QString& line : site) {
        const QString key = keyOf(line).trimmed();
        // The removal also drops earlier folder lines of the same key, so the last folder line
        // wins: built-in "Ok=OK" and folder "ok=Fine" leave only "ok=Fine", at the end of the
        // list.
        lines.removeIf([&key](const QString& builtIn) {
            return keyOf(builtIn).trimmed().compare(key, Qt::CaseInsensitive) == 0;
        });
        lines.append(line);
    }
    return lines;
}

// An XML file, or an empty document when it is missing or unreadable.
QDomDocument readXmlFile(const QString& path) {
    QDomDocument document;
    QFile file(path);
    // A file that fails to parse gives a fresh empty document rather than a partly read one.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
        return QDomDocument();
    return document;
}

QDomDocument readXml(const QString& folder, const QString& name) {
    // There is no built-in copy, so without a folder the result is a null document.
    return folder.isEmpty() ? QDomDocument() : readXmlFile(QDir(folder).filePath(name));
}

// The built-in lookup definitions with those of the folder added; a definition of the folder
// replaces the built-in one of the same name (compared without case, as the editors find them).
QDomDocument readLookups(const QString& folder) {
    QDomDocument lookups = readXmlFile(BuiltIn + QStringLiteral("/Lookup.xml"));
    const QDomDocument site = readXml(folder, QStringLiteral("Lookup.xml"));
    QDomElement root = lookups.documentElement();
    // Without a built-in Lookup.xml, the folder's document is used as it stands, possibly null
    // too.
    if (root.isNull())
        return site;
    for (QDomElement added = site.documentElement().firstChildElement(); !added.isNull();
         added = added.nextSiblingElement()) {
        const QString name = added.attribute(QStringLiteral("Value"));
        // Removing the built-in element first means the folder's one takes its place, appended at
        // the end of the root.
        if (const QDomElement builtIn = host::lookupDefinition(root, name); !builtIn.isNull())
            root.removeChild(builtIn);
        // The element belongs to the site document, so it is deep-copied into this one before it
        // can be appended.
        root.appendChild(lookups.importNode(added, true));
    }
    return lookups;
}

} // namespace

QStringList HostResources::languages() {
    initHostResources();
    QStringList languages;
    for (const QString& folder :
         QDir(BuiltIn).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFile::exists(BuiltIn + u'/' + folder + QStringLiteral("/Dictionary.txt")))
            languages.append(folder);
    }
    return languages;
}

QString HostResources::defaultFolder() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {QStringLiteral("resources"), QStringLiteral("../share/qzsm/resources")}) {
        // "resources" beside the program is tried first; when neither exists the empty result
        // means built-in texts only.
        if (programFolder.exists(candidate))
            return QDir::cleanPath(programFolder.filePath(candidate));
    }
    return {};
}

QIcon HostResources::applicationIcon() {
    initHostResources();
    QIcon icon;
    for (const char* size : {"48", "256"})
        icon.addFile(BuiltIn + QStringLiteral("/icons/qzsm-") + QLatin1String(size) +
                     QStringLiteral(".png"));
    return icon;
}

bool HostResources::load(const QString& language, const QString& folder) {
    initHostResources();
    // A language is also accepted when the folder has a subfolder of that name; on failure every
    // member keeps its previous value.
    if (!languages().contains(language) && (folder.isEmpty() || !QDir(folder).exists(language)))
        return false;
    m_language = language;
    m_folder = folder;
    m_dictionary =
        dictionaryLines(readResource(folder, language, QStringLiteral("Dictionary.txt")));
    m_messageTexts = readResource(folder, language, QStringLiteral("Messages.txt"));
    m_style = readXml(folder, QStringLiteral("Style.xml"));
    m_lookup = readLookups(folder);
    return true;
}

QString HostResources::text(const QString& key, const QString& fallback) const {
    // A key whose text is empty ("KEY=") also gives the fallback.
    const QString found = lookUpDictionary(m_dictionary, key);
    return found.isEmpty() ? fallback : found;
}

QString HostResources::message(const QString& key, const QString& fallback) const {
    // A linear scan in which the first matching line wins.
    for (const QString& line : m_messageTexts) {
        if (keyOf(line).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(line.indexOf(u'=') + 1).trimmed();
    }
    return fallback;
}

QStringList dictionaryLines(const QStringList& lines) {
    QMap<QString, QString> byKey;
    for (const QString& line : lines) {
        // QMap keeps its keys sorted and insert replaces, so a later line wins; "ok = Fine" is
        // stored as "OK= Fine".
        const QString key = keyOf(line).trimmed().toUpper();
        byKey.insert(key, key + line.mid(line.indexOf(u'=')));
    }
    return byKey.values();
}

QString lookUpDictionary(const QStringList& dictionary, const QString& key) {
    // Keys are stored upper-case, so the search key must be too; lower_bound relies on the QMap
    // order that dictionaryLines gives.
    const QString wanted = key.toUpper();
    const auto found =
        std::lower_bound(dictionary.begin(), dictionary.end(), wanted,
                         [](const QString& line, const QString& k) { return keyOf(line) < k; });
    // lower_bound returns the first line whose key is not less, so equality tells a hit from its
    // neighbour.
    if (found == dictionary.end() || keyOf(*found) != wanted)
        return {};
    // The text is not trimmed: "OK= Fine" gives " Fine".
    return found->mid(found->indexOf(u'=') + 1);
}

} // namespace qz::qzhost
