#pragma once

#include "runtime/styles/TgwxRegisteringStyles.h"

namespace qz::styles {

// The colours of the framework's panels: a framework panel takes Color and FlatColor, any other
// panel Color only (the property it lacks is passed over).
class TgwxPanelStyles : public TgwxRegisteringStyles {
    Q_OBJECT

public:
    explicit TgwxPanelStyles(QObject* owner = nullptr);
};

} // namespace qz::styles
