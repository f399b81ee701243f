#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace qz::controls {

class TgwxGridDBTableView;

// A batch template: chosen fields of the focused row, copied into every selected row. Selecting
// one lists the view's columns that may be chosen, lets the user tick them (or takes them all
// when the view shows no dialog) and keeps the value each chosen field, and the fields that go
// with it, has in the focused row. Applying it edits and saves each selected row in turn through
// the dataset; the first save that fails ends it, rows saved before stay saved.
class BatchTemplate {
public:
    // Asks the user which of `captions` to take, `ticked` ticked at first; none: cancelled.
    using FieldChooser =
        std::function<std::optional<QList<bool>>(const QStringList& captions, QList<bool> ticked)>;
    // Replaces the dialog (tests answer it without one); returns the one replaced.
    static FieldChooser setFieldChooser(FieldChooser chooser);

    explicit BatchTemplate(TgwxGridDBTableView& view)
        : m_view(view) {}

    // Whether the view offers batch templates now: multiple selection, editing allowed, a
    // dataset in batch mode, more than one row selected.
    bool available() const;
    bool ready() const { return !m_fields.isEmpty(); }
    const QList<QPair<QString, QVariant>>& fields() const { return m_fields; }

    // Clears the template and selects a new one; false when the user cancelled.
    bool select();
    // Copies the template into every selected row. Throws what the first failing save threw.
    void apply();

private:
    struct Candidate;
    QList<Candidate> candidates() const;
    void takeFieldsOf(const Candidate& chosen);
    void addField(const QString& name);

    TgwxGridDBTableView& m_view;
    QList<QPair<QString, QVariant>> m_fields;
    bool m_applying = false;
};

} // namespace qz::controls
