#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

namespace qz::controls {

// One lookup definition of the host's lookup XML, read into plain values. Every setting is a
// child element holding its value in the attribute "Value"; lists hold one entry per line.
struct LookupDefinition {
    // A shown column of the pop-up grid ("Grid" children).
    struct Column {
        QString fieldName;
        QString caption;
        int width = 64;
        int groupIndex = -1;
    };
    // A filter edit, filter combo box or button of the filter and button panels.
    struct PanelItem {
        enum Kind { FilterEdit, FilterComboBox, FilterButton };
        Kind kind = FilterEdit;
        QString filterField;
        QString buttonType;
        QString caption;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        QStringList items;     // filter combo box
        QStringList keyValues; // filter combo box
        QString sql;           // filter combo box
    };
    struct Panel {
        int height = 0;
        QList<PanelItem> items;
    };

    QString name;
    QString sql;
    QList<QPair<QString, QString>> sqlList; // name, query
    QString editReturnField;
    QStringList displayReturnFields;
    QStringList displayFields;
    QString displayFormat;
    int popWidth = 200;
    int popHeight = 300;
    bool panelStyle = false;
    bool showFilterPanel = false;
    bool showEditPanel = false;
    bool showGroupBox = false;
    QList<Column> columns;
    Panel filterPanel;
    Panel editPanel;

    // Reads `element`; an absent setting keeps the default above.
    static LookupDefinition read(const QDomElement& element);

    // The query text: the entry of `sqlList` named `sqlName` (ignoring case) when that is not
    // empty and there is such an entry, else `sql`.
    QString queryText(const QString& sqlName) const;
};

} // namespace qz::controls
