#pragma once

#include <QObject>

// The image types of the framework's buttons, by number: the numbers are what the buttons ask
// the host's glyph list (IMainFormControl::ButtonGlyphs) for, so host and module share them.
namespace qz::host {
Q_NAMESPACE

enum TgwxButtonImageType {
    bitDefault,
    bitAppend,
    bitEdit,
    bitDelete,
    bitSave,
    bitCancel,
    bitCopy,
    bitFind,
    bitPrint,
    bitClose,
    bitUpdateBatch,
    bitCancelBatch,
    bitGridEdit,
    bitGridBrowse,
    bitExport,
    bitCut,
    bitDown,
    bitUp,
    bitDownAll,
    bitUpAll,
    bitLeft,
    bitLeftAll,
    bitRight,
    bitRightAll,
    bitFont,
    bitFile,
    bitOpenFile,
    bitLock,
    bitPreview,
    bitRefresh,
    bitCalculate,
    bitCustom
};
Q_ENUM_NS(TgwxButtonImageType)

} // namespace qz::host
