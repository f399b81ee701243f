#pragma once

#include "controls/common/IDataSourceProvider.h"
#include "controls/panels/TgwxPanel.h"
#include "data/datacenter/IMessageWindow.h"

namespace qz::controls {

// A panel bound to a data source: the data-aware editors placed directly on it without a source
// of their own take its one; of the editors inside it, the one last in tab order becomes the
// LastEdit of the source and the first one takes the focus when a row of the source is appended,
// copied or edited.
class TgwxDBPanel : public TgwxPanel, public IDataSourceProvider, public data::IMessageWindow {
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(bool AutoSendMessage MEMBER AutoSendMessage)
    Q_PROPERTY(bool EditorAutoFocused MEMBER EditorAutoFocused)

public:
    // Published for form files; nothing acts on it.
    bool AutoSendMessage = true;
    bool EditorAutoFocused = true;

    Q_INVOKABLE explicit TgwxDBPanel(QObject* owner = nullptr);

    QObject* dataSource() const { return m_dataSource; }
    virtual void setDataSource(QObject* source) { m_dataSource = source; }
    // The editor of the lowest tab order inside the panel, found when it loaded.
    QWidget* firstEditor() const { return m_firstEditor; }

    void InitControl() override;
    QObject* providedDataSource() const override { return m_dataSource; }
    void windowProc(messages::TgwxMessage& message) override;

private:
    void markEditors();
    bool autoFocusInForce() const;
    void focusFirstEditor();

    QPointer<QObject> m_dataSource;
    QPointer<QWidget> m_firstEditor;
};

} // namespace qz::controls
