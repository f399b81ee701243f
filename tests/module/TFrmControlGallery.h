#pragma once

#include "forms/TMainBaseForm.h"

// Every editor of the framework in its states and label styles, on the link address table, for
// looking at: qzhost --module <this test module> --open TFrmControlGallery --screenshot FILE.
class TFrmControlGallery : public qz::forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmControlGallery(QObject* owner = nullptr);
};
