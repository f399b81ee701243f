#pragma once

#include "controls/common/ControlTypes.h"
#include "data/fields/IFieldCaptionSource.h"
#include "platform/vcl/TComponent.h"

#include <QPointer>

namespace qz::controls {

class TgwxGridView;

// The summaries of a column: in the view's footer, in its group rows, and in group footers.
class TgwxGridColumnSummary : public QObject {
    Q_OBJECT
    Q_PROPERTY(qz::controls::TcxSummaryKind FooterKind MEMBER FooterKind NOTIFY changed)
    Q_PROPERTY(QString FooterFormat MEMBER FooterFormat NOTIFY changed)
    Q_PROPERTY(qz::controls::TcxSummaryKind GroupKind MEMBER GroupKind NOTIFY changed)
    Q_PROPERTY(QString GroupFormat MEMBER GroupFormat NOTIFY changed)
    Q_PROPERTY(qz::controls::TcxSummaryKind GroupFooterKind MEMBER GroupFooterKind NOTIFY changed)
    Q_PROPERTY(QString GroupFooterFormat MEMBER GroupFooterFormat NOTIFY changed)

public:
    using QObject::QObject;
    TcxSummaryKind FooterKind = skNone;
    QString FooterFormat;
    TcxSummaryKind GroupKind = skNone;
    QString GroupFormat;
    TcxSummaryKind GroupFooterKind = skNone;
    QString GroupFooterFormat;

Q_SIGNALS:
    void changed();
};

// The field a column shows, and what batch templates take of it: whether the column may be
// chosen (AllowBatchModify) and the further fields copied with it (BatchFieldNames, a comma list).
class TgwxGridColumnBinding : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(bool AllowBatchModify MEMBER AllowBatchModify)
    Q_PROPERTY(QString BatchFieldNames MEMBER BatchFieldNames)

public:
    using QObject::QObject;
    bool AllowBatchModify = true;
    QString BatchFieldNames;
    const QString& fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);

Q_SIGNALS:
    void changed();

private:
    QString m_fieldName;
};

// Where a column sits in a banded view: in the band BandIndex, at place ColIndex on line RowIndex
// of the band's lines, LineCount lines high. Other views pass it over.
class TgwxGridColumnPosition : public QObject {
    Q_OBJECT
    Q_PROPERTY(int BandIndex MEMBER BandIndex NOTIFY changed)
    Q_PROPERTY(int ColIndex MEMBER ColIndex NOTIFY changed)
    Q_PROPERTY(int LineCount MEMBER LineCount NOTIFY changed)
    Q_PROPERTY(int RowIndex MEMBER RowIndex NOTIFY changed)

public:
    using QObject::QObject;
    int BandIndex = 0;
    int ColIndex = 0;
    int LineCount = 1;
    int RowIndex = 0;

Q_SIGNALS:
    void changed();
};

// A column of a grid view: the field it shows (DataBinding.FieldName), its caption, width and
// place, its grouping, sort order and summaries, and the properties of the editor it edits with
// (null: a text editor). It names its caption for the required-field check.
class TgwxGridColumn : public vcl::TComponent, public data::IFieldCaptionSource {
    Q_OBJECT
    Q_INTERFACES(qz::data::IFieldCaptionSource)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(int Width READ width WRITE setWidth)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_PROPERTY(int Index READ index WRITE setIndex)
    Q_PROPERTY(int GroupIndex READ groupIndex WRITE setGroupIndex)
    Q_PROPERTY(qz::controls::TcxDataSortOrder SortOrder READ sortOrder WRITE setSortOrder)
    Q_PROPERTY(QObject* DataBinding READ dataBinding)
    Q_PROPERTY(QObject* Summary READ summary)
    Q_PROPERTY(QObject* Position READ position)
    Q_PROPERTY(QObject* Properties READ properties)
    Q_PROPERTY(QString PropertiesClassName READ propertiesClassName WRITE setPropertiesClassName)

public:
    Q_INVOKABLE explicit TgwxGridColumn(QObject* owner = nullptr);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int width() const { return m_width; }
    void setWidth(int width);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // The position among the view's columns.
    int index() const;
    void setIndex(int index);
    int groupIndex() const { return m_groupIndex; }
    void setGroupIndex(int index);
    TcxDataSortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(TcxDataSortOrder order);
    TgwxGridColumnBinding* dataBinding() const { return m_binding; }
    const QString& fieldName() const { return m_binding->fieldName(); }
    TgwxGridColumnSummary* summary() const { return m_summary; }
    TgwxGridColumnPosition* position() const { return m_position; }
    // The editor properties; created from PropertiesClassName (a registered class).
    QObject* properties() const { return m_properties; }
    QString propertiesClassName() const;
    void setPropertiesClassName(const QString& name);
    // The column's key in saved layouts: its field name, else its name, else its caption.
    QString key() const;

    TgwxGridView* view() const;
    void setView(TgwxGridView* view);

    // IFieldCaptionSource
    bool showsField(const QString& fieldName) const override;
    QString fieldCaption(const QString& fieldName) const override;

Q_SIGNALS:
    // Anything the view shows of the column changed.
    void changed();

private:
    QString m_caption;
    int m_width = 64;
    bool m_visible = true;
    int m_groupIndex = -1;
    TcxDataSortOrder m_sortOrder = soNone;
    TgwxGridColumnBinding* m_binding;
    TgwxGridColumnSummary* m_summary;
    TgwxGridColumnPosition* m_position;
    QPointer<QObject> m_properties;
    QPointer<TgwxGridView> m_view;
};

// The data-aware name of the same column, as form files of data-aware views write it.
class TgwxGridDBColumn : public TgwxGridColumn {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TgwxGridDBColumn(QObject* owner = nullptr)
        : TgwxGridColumn(owner) {}
};

} // namespace qz::controls
