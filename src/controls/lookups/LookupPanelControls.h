#pragma once

#include "controls/editors/TgwxTextEdit.h"
#include "controls/lookups/TgwxSingleLookupEdit.h"
#include "platform/vcl/TControl.h"

class QPushButton;

namespace qz::controls {

// A filter edit of a lookup pop-up: an upper-case text edit with a caption label that filters
// the rows by the column FilterField while the user types.
class TgwxFilterEdit : public TgwxTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString FilterField MEMBER FilterField)

public:
    Q_INVOKABLE explicit TgwxFilterEdit(QObject* owner = nullptr);

    QString FilterField;

Q_SIGNALS:
    void filterChanged();
    // Enter was pressed in the edit.
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A filter combo box of a lookup pop-up: a single lookup with a caption label; the key chosen
// keeps the rows whose FilterField holds that key.
class TgwxFilterComboBox : public TgwxSingleLookupEdit {
    Q_OBJECT
    Q_PROPERTY(QString FilterField MEMBER FilterField)

public:
    Q_INVOKABLE explicit TgwxFilterComboBox(QObject* owner = nullptr);

    QString FilterField;
};

// A button of a lookup pop-up; ButtonType says what a click does ("btSave", "btSetNull",
// "btCancel", "btFind", "btRefresh", "btClear").
class TgwxFilterButton : public vcl::TControl {
    Q_OBJECT
    Q_PROPERTY(QString ButtonType MEMBER ButtonType)

public:
    Q_INVOKABLE explicit TgwxFilterButton(QObject* owner = nullptr);

    QString ButtonType;

    QString caption() const override;
    void setCaption(const QString& caption) override;
    QPushButton* button() const { return m_button; }
    bool isType(const QString& type) const {
        return ButtonType.compare(type, Qt::CaseInsensitive) == 0;
    }

Q_SIGNALS:
    void clicked();

private:
    QPushButton* m_button;
};

} // namespace qz::controls
