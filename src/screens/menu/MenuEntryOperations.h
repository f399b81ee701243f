#pragma once

#include <QString>
#include <functional>

class QTreeWidgetItem;

namespace qz::controls {
class TgwxDBTreeView;
}
namespace qz::data {
class TgwxDataSet;
}
namespace qz::db {
class Connection;
}

namespace qz::screens::menu {

// The work of the menu screen on its entries (the MainMenu rows of smControl in the menu
// dataset, shown by the data-aware tree): new entries, copies with their parameter values,
// deletes with what depends on them, renumbering, and the "Enabled" property every entry owns.
// Keys and user codes reach SQL bound.
class MenuEntryOperations {
public:
    struct Parts {
        data::TgwxDataSet* entries = nullptr;
        controls::TgwxDBTreeView* tree = nullptr;
        std::function<db::Connection*()> connection;
        std::function<QString()> userId;
    };

    explicit MenuEntryOperations(Parts parts);

    // Appends an entry under the selected one (numbered after its children), or at the top level
    // first without a selection; the user fills it in and saves.
    void newEntry();

    // Copies the entry `entryKey` with its parameter values: code "COPY" + code, name "复制" +
    // name, under `newParent` (empty: beside the entry). With `subtree` its children are copied
    // under the copy, and theirs under theirs. The key of the copy; empty when nothing was
    // copied.
    QString copyEntry(const QString& entryKey, const QString& newParent, bool subtree);

    // Deletes the entry of `node` with its rights, parameter values, flow-chart links and control
    // properties in one transaction; nothing is deleted when any step fails, nor when it has
    // children.
    enum class DeleteResult { Deleted, HasChildren, Failed };
    DeleteResult deleteEntry(QTreeWidgetItem* node);

    // Numbers every entry by its place in the whole tree (parents before children), from 0,
    // writing only the rows whose number changes. Nothing without a selected node, and nothing
    // while a renumbering runs.
    void renumber();
    bool renumbering() const { return m_renumbering; }

    // Gives the entry `entryKey` the property "Enabled" (values "True,False") unless it has it.
    void ensureEnabledProperty(const QString& entryKey);

private:
    db::Connection& connection() const;

    Parts m_parts;
    bool m_renumbering = false;
};

} // namespace qz::screens::menu
