#pragma once

#include "controls/lookups/ILookupClient.h"
#include "controls/lookups/LookupDefinition.h"
#include "controls/lookups/LookupQueryText.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <map>
#include <memory>

namespace qz::runtime {
class TgwxFormControl;
}

namespace qz::controls {

class TgwxLookupEditConfig;

// The settings of a grid lookup and what it does: find its lookup definition by LookupName in
// the host's lookup XML, keep one pop-up per lookup name, complete the lookup query with the
// edited record, write the chosen key and the copied columns back, and answer the text shown for
// a key (cached per key for the life of the object). The data-aware editor and the grid column
// use the same object; the editor it serves is an ILookupClient.
class TgwxEditLookupEditProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString LookupName READ lookupName WRITE setLookupName)
    Q_PROPERTY(QString SQLName MEMBER SQLName)
    Q_PROPERTY(QStringList SQL MEMBER SQL)
    Q_PROPERTY(QString EditReturnField MEMBER EditReturnField)
    Q_PROPERTY(QStringList DisplayReturnFields MEMBER DisplayReturnFields)
    Q_PROPERTY(QStringList DisplayFields MEMBER DisplayFields)
    Q_PROPERTY(QString DisplayFormat MEMBER DisplayFormat)
    Q_PROPERTY(bool UseDisplayValue MEMBER UseDisplayValue)
    Q_PROPERTY(int PopupWidth MEMBER PopupWidth)
    Q_PROPERTY(int PopupHeight MEMBER PopupHeight)
    Q_PROPERTY(int PopupMinWidth MEMBER PopupMinWidth)
    Q_PROPERTY(int PopupMinHeight MEMBER PopupMinHeight)
    Q_PROPERTY(bool PopupSizeable MEMBER PopupSizeable)
    Q_PROPERTY(bool PopupAutoSize MEMBER PopupAutoSize)

public:
    Q_INVOKABLE explicit TgwxEditLookupEditProperties(QObject* owner = nullptr);
    ~TgwxEditLookupEditProperties() override;

    QString SQLName;
    QStringList SQL;
    QString EditReturnField;
    QStringList DisplayReturnFields;
    QStringList DisplayFields;
    QString DisplayFormat;
    bool UseDisplayValue = true;
    int PopupWidth = 250;
    int PopupHeight = 200;
    int PopupMinWidth = 100;
    int PopupMinHeight = 100;
    bool PopupSizeable = true;
    bool PopupAutoSize = true;

    const QString& lookupName() const { return m_lookupName; }
    // Trimmed; with a form control present the definition is found again.
    void setLookupName(const QString& name);

    runtime::TgwxFormControl* formControl() const { return m_formControl; }
    // Keeps the form control, finds the definition and activates its pop-up at once, running
    // the query for `client` (null: none yet). Problems are reported once, never thrown.
    void setFormControl(runtime::TgwxFormControl* formControl, ILookupClient* client = nullptr);

    // The pop-up serving this lookup name; null without a definition.
    TgwxLookupEditConfig* config() const { return m_config; }
    // The query text before completion: SQL, else the definition's query (or its SQLList entry
    // named SQLName).
    QString queryTemplate() const;
    // The query completed with the record `client` edits.
    LookupQuery completedQuery(const ILookupClient* client) const;

    // The text shown for `value`: DisplayFormat filled from the key's row, or the
    // DisplayReturnFields of that row joined by ","; empty for a key the rows lack.
    QString displayTextOf(const QVariant& value);

    // Opens the pop-up below `client`'s anchor, running the query again when its completed text
    // changed. False when there is no pop-up (no definition).
    bool popUp(ILookupClient& client);
    bool isPoppedUp() const;
    // Writes `value` back: the editor's value, the bound field and the copied fields.
    void writeBack(ILookupClient& client, const QVariant& value);

Q_SIGNALS:
    // A row or Null was chosen in the pop-up; Sender is the editor.
    void OnButtonClick(QObject* Sender);

private:
    void resolve();
    void takeDefaultsFrom(const LookupDefinition& definition);
    // Builds the pop-up when needed and runs its query the first time it can be completed.
    void activate(ILookupClient* client);
    // Runs `query` in the pop-up; false, with the problem reported, when it failed.
    bool runQuery(const LookupQuery& query);
    void choose(const QVariant& value);
    void report(const QString& reason);

    QString m_lookupName;
    QPointer<runtime::TgwxFormControl> m_formControl;
    std::map<QString, std::unique_ptr<TgwxLookupEditConfig>> m_configs; // by lower-case name
    TgwxLookupEditConfig* m_config = nullptr;
    ILookupClient* m_serving = nullptr;
    bool m_triedQuery = false; // the pop-up's query ran once (or failed) since it was found
    QHash<QString, QString> m_shownTexts;
    QStringList m_reported;
};

} // namespace qz::controls
