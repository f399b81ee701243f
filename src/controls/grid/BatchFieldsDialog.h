#pragma once

#include <QDialog>
#include <optional>

class QListWidget;

namespace qz::controls {

// The dialog that asks which columns a batch template takes: a list of their captions with a
// tick each, and a menu that ticks all, none, the selected ones or the opposite.
class BatchFieldsDialog : public QDialog {
    Q_OBJECT

public:
    BatchFieldsDialog(const QStringList& captions, const QList<bool>& ticked,
                      QWidget* parent = nullptr);

    QList<bool> ticked() const;
    QListWidget* list() const { return m_list; }

    // Shows the dialog; the ticks when the user confirmed, none when cancelled.
    static std::optional<QList<bool>> choose(const QStringList& captions, QList<bool> ticked);

private:
    void tickSelected(bool ticked);
    void tickAll(bool ticked);
    void invert();
    void menuAt(const QPoint& at);

    QListWidget* m_list;
};

} // namespace qz::controls
