#pragma once

class QDialog;
class QDialogButtonBox;

namespace qz::controls {

// The framework dialogs' "确定(&O)" and "取消(&C)", accepting and rejecting `dialog`.
QDialogButtonBox* okCancelButtons(QDialog& dialog);

} // namespace qz::controls
