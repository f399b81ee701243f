#pragma once

#include "runtime/styles/TgwxRegisteringStyles.h"

namespace qz::styles {

// The look of the framework's buttons: hot tracking, the gradient and text colours, the font.
class TgwxButtonStyles : public TgwxRegisteringStyles {
    Q_OBJECT

public:
    explicit TgwxButtonStyles(QObject* owner = nullptr);
};

} // namespace qz::styles
