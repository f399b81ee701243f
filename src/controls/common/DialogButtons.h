#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace qz::controls {

// The framework dialogs' "确定(&O)" and "取消(&C)" (or the texts given), accepting and rejecting
// `dialog`.
QDialogButtonBox* okCancelButtons(QDialog& dialog,
                                  const QString& okText = QStringLiteral("确定(&O)"),
                                  const QString& cancelText = QStringLiteral("取消(&C)"));

} // namespace qz::controls
