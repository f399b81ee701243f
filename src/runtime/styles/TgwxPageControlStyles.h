#pragma once

#include "runtime/styles/TgwxRegisteringStyles.h"

namespace qz::styles {

// The colours of page controls and their tabs; a page control that registers stops taking its
// parent's colour.
class TgwxPageControlStyles : public TgwxRegisteringStyles {
    Q_OBJECT

public:
    explicit TgwxPageControlStyles(QObject* owner = nullptr);

protected:
    void prepareControl(QObject* control) override;
};

} // namespace qz::styles
