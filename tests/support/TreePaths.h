#pragma once

// Trees as tests read them: the text path of every node ("系统/用户/权限").
#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace qz::test {

// The path of every node, depth first.
inline QStringList pathsOf(const QTreeWidget& tree) {
    QStringList paths;
    std::function<void(const QTreeWidgetItem*, const QString&)> walk =
        [&](const QTreeWidgetItem* item, const QString& prefix) {
            const QString path = prefix.isEmpty() ? item->text(0) : prefix + u'/' + item->text(0);
            paths << path;
            for (int child = 0; child < item->childCount(); ++child)
                walk(item->child(child), path);
        };
    for (int top = 0; top < tree.topLevelItemCount(); ++top)
        walk(tree.topLevelItem(top), {});
    return paths;
}

// The node at `path`; null when there is none.
inline QTreeWidgetItem* itemOf(const QTreeWidget& tree, const QString& path) {
    for (QTreeWidgetItem* item :
         tree.findItems(path.section(u'/', -1), Qt::MatchExactly | Qt::MatchRecursive)) {
        QString full = item->text(0);
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            full = up->text(0) + u'/' + full;
        if (full == path)
            return item;
    }
    return nullptr;
}

} // namespace qz::test
