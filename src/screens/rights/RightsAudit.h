#pragma once

#include <QString>
#include <functional>

namespace qz::db {
class Connection;
}
namespace qz::runtime {
class TgwxFuntionClass;
}

namespace qz::screens::rights {

// One change of rights, roles, memberships or passwords as the key-data log keeps it. A password
// is never written: its old and new values read "******".
struct KeyDataChange {
    QString table;
    QString field;
    QString operation; // "新增", "修改" or "删除"
    QString oldValue;
    QString newValue;
    QString keyField;
    QString keyValue;
    QString content;
};

// Writes the changes of the rights screen into smLogKeyDataUpdate with who made them, on which
// computer and when (the server's time), on the screen's connection, so that a change made in a
// transaction is logged in it too.
class RightsAudit {
public:
    RightsAudit(std::function<db::Connection*()> connection,
                std::function<runtime::TgwxFuntionClass&()> functions);

    void record(const KeyDataChange& change) const;

private:
    std::function<db::Connection*()> m_connection;
    std::function<runtime::TgwxFuntionClass&()> m_functions;
};

inline const QString hiddenPassword = QStringLiteral("******");

} // namespace qz::screens::rights
