#pragma once

#include "runtime/styles/TgwxRegisteringStyles.h"

namespace qz::styles {

// The splitters' colour and hot zone. The hot-zone values reach only a splitter that has a hot
// zone (a non-empty HotZoneClassName): one without keeps none.
class TgwxSplitterStyles : public TgwxRegisteringStyles {
    Q_OBJECT

public:
    static inline const QString DefaultHotZone = QStringLiteral("TgwxMediaPlayer9Style");

    explicit TgwxSplitterStyles(QObject* owner = nullptr);

protected:
    void applyValue(QObject* control, const StyleKey& key, const QVariant& value) override;
};

} // namespace qz::styles
