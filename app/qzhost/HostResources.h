#pragma once

#include <QDomDocument>
#include <QIcon>
#include <QStringList>

namespace qz::qzhost {

// The host's texts in one language: the dictionary (sorted "KEY=text" lines with upper-case
// keys, for the module's binary search) and the message texts ("key=text" lines). Both are
// built into the program per language; Dictionary.txt and Messages.txt in <folder>/<language>
// (UTF-8, one "key=text" a line, "#" starts a comment) add lines and replace those of the same
// key. The folder is "resources" beside the program unless one is given; its Style.xml, when
// present, is the style configuration. The lookup definitions are built in (Lookup.xml, the
// same in every language); a Lookup.xml of the folder adds definitions and replaces built-in
// ones of the same name.
class HostResources {
public:
    // The languages offered: folder names of the built-in resources.
    static QStringList languages();
    // The folder next to the program, else share/qzsm/resources of the installation, when
    // there is one.
    static QString defaultFolder();
    // The program's icon, in the sizes it is built in.
    static QIcon applicationIcon();

    bool load(const QString& language, const QString& folder = defaultFolder());

    QString language() const { return m_language; }
    QString folder() const { return m_folder; }
    const QStringList& dictionary() const { return m_dictionary; }
    const QStringList& messageTexts() const { return m_messageTexts; }
    // The root element of Style.xml, null when the folder has none; the element whose children
    // are the lookup definitions.
    QDomElement styleXml() const { return m_style.documentElement(); }
    QDomElement lookupXml() const { return m_lookup.documentElement(); }

    // The dictionary's text of `key`, or `fallback` when it has none.
    QString text(const QString& key, const QString& fallback) const;
    // The message text of `key` (keys compare without case), or `fallback` when there is none.
    QString message(const QString& key, const QString& fallback) const;

private:
    QString m_language;
    QString m_folder;
    QStringList m_dictionary;
    QStringList m_messageTexts;
    QDomDocument m_style;
    QDomDocument m_lookup;
};

// Sorted "KEY=text" lines with upper-case keys; a later line for a key replaces an earlier one.
QStringList dictionaryLines(const QStringList& lines);
// The text of `key` in sorted dictionary lines, by binary search; empty when there is none.
QString lookUpDictionary(const QStringList& dictionary, const QString& key);

} // namespace qz::qzhost
