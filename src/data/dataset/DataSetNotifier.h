#pragma once

#include <QObject>
#include <QString>

namespace qz::data {

// What data-aware controls follow of their dataset: the current row as a whole (open, close,
// scroll, every state change) and single field values written through the dataset. Nothing is
// sent while the controls are detached (a save walking the rows); attaching them again sends
// one rowChanged for whatever row is current then.
class DataSetNotifier : public QObject {
    Q_OBJECT

public:
    void detach() { ++m_detached; }
    void attach() {
        if (m_detached > 0 && --m_detached == 0)
            Q_EMIT rowChanged();
    }
    bool isDetached() const { return m_detached > 0; }
    void notifyRow() {
        if (m_detached == 0)
            Q_EMIT rowChanged();
    }
    void notifyField(const QString& name) {
        if (m_detached == 0)
            Q_EMIT fieldChanged(name);
    }

Q_SIGNALS:
    void rowChanged();
    void fieldChanged(const QString& name);

private:
    int m_detached = 0;
};

} // namespace qz::data
