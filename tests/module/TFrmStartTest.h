#pragma once

#include "forms/TMainBaseForm.h"

// A screen of the start-up test module: its form file names a data center with datasets, a
// relation group with a relation, data sources and the form control's wiring.
class TFrmStartTest : public qz::forms::TMainBaseForm {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmStartTest(QObject* owner = nullptr);
};
