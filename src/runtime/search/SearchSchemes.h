#pragma once

#include "runtime/search/SearchCondition.h"

#include <QDomElement>
#include <QList>
#include <QStringList>
#include <optional>

namespace qz::runtime {

class TgwxFormControl;

// The saved condition sets ("schemes") of one search panel, kept in the user's configuration
// file under FormSet/<control code>/<FormName>/<FormName>/SearchPanel/<panel name>: one element
// "style" per scheme, its Caption the name, one "Record" per row with the stored cell values in
// the "Value" attributes of "Link", "Field", "Relation" and "FieldValue". Without a host or user
// there is no file: listing finds nothing and saving keeps nothing.
class SearchSchemes {
public:
    SearchSchemes(TgwxFormControl& formControl, const QString& panelName);

    // The captions of the schemes, in file order.
    QStringList List() const;
    // Replaces the rows of the scheme whose caption equals `caption` without regard to case, or
    // adds a scheme, and saves the file.
    void Save(const QString& caption, const QList<SearchConditionRow>& rows) const;
    // The rows of the scheme, one per child element; nothing when there is no such scheme.
    std::optional<QList<SearchConditionRow>> Load(const QString& caption) const;
    // Removes the scheme and saves the file; false when there was none.
    bool Delete(const QString& caption) const;

private:
    QDomElement panelNode(bool create) const;
    static QDomElement schemeOf(const QDomElement& panel, const QString& caption);

    TgwxFormControl& m_formControl;
    QString m_panelName;
};

} // namespace qz::runtime
