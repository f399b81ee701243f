#pragma once

#include <QString>
#include <QVariant>

class QObject;
class QWidget;

namespace qz::data {
class TgwxDataSet;
}

namespace qz::controls {

// The editor a lookup pop-up serves: the record it edits, the value it holds and where the
// pop-up drops down. The data-aware lookup editor is one; the grid's in-place editor another.
class ILookupClient {
public:
    virtual ~ILookupClient() = default;

    // The dataset of the edited record; null when the editor is bound to none.
    virtual data::TgwxDataSet* lookupDataSet() const = 0;
    // The field that holds the key.
    virtual QString lookupField() const = 0;
    // The key the editor holds now.
    virtual QVariant lookupValue() const = 0;
    // Takes `value` as the editor's value (and shows its text).
    virtual void setLookupValue(const QVariant& value) = 0;
    // The widget below which the pop-up opens.
    virtual QWidget* lookupAnchor() const = 0;
    // The sender of OnButtonClick.
    virtual QObject* lookupSender() = 0;
};

} // namespace qz::controls
