#pragma once

#include "TFrmControlGallery.h"

// The control gallery with its search dialog open on three condition rows (a text Like, a
// number IN list, a day), for looking at: qzhost --module <this test module> --open
// TFrmSearchPanelGallery --screenshot FILE pictures the dialog.
class TFrmSearchPanelGallery : public TFrmControlGallery {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFrmSearchPanelGallery(QObject* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_searched = false;
};
