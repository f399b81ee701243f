#pragma once

#include "screens/rights/RightsOverview.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace qz::screens::rights {

// "用户实际权限": the menu tree a user sees after logging in, with the roles that grant each
// entry and what keeps an entry from showing as granted (disabled, parent not granted).
class TfrmsmUserRights : public QDialog {
    Q_OBJECT

public:
    TfrmsmUserRights(const QString& userCode, const EffectiveRights& rights,
                     QWidget* parent = nullptr);

    QTreeWidget* menuTree() const { return m_tree; }
    QString header() const;

private:
    void fill(const EffectiveRights& rights);

    QLabel* m_header;
    QTreeWidget* m_tree;
};

// The header of the dialog for `userCode` with `rights`.
QString effectiveRightsHeader(const QString& userCode, const EffectiveRights& rights);

} // namespace qz::screens::rights
