#pragma once

#include "forms/TMainBaseForm.h"

// A data-entry screen as the framework builds them, on the form classes and their parameters:
// the master grid, a data panel of editors, a page control with the detail grid, and the
// standard button panel. For looking at and for driving a whole entry cycle:
// qzhost --module <this test module> --open TFrmEntryGallery --screenshot FILE.
class TFrmEntryGallery : public qz::forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmEntryGallery(QObject* owner = nullptr);
};
