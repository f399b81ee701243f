#include "platform/db/ConnectionTarget.h"

#include "platform/db/DbError.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace qz::db {

namespace {

const QRegularExpression& odbcPasswordPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("(\\b(?:PWD|PASSWORD)\\s*=\\s*)(\\{[^}]*\\}|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

ConnectionTarget parsePostgres(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.path().size() < 2)
        throw DbError(QStringLiteral("Invalid PostgreSQL connection text; expected "
                                     "postgresql://user:password@host:port/database"));
    ConnectionTarget target;
    target.backend = Backend::PostgreSQL;
    target.host = url.host(QUrl::FullyDecoded);
    target.port = url.port(5432);
    target.user = url.userName(QUrl::FullyDecoded);
    target.password = url.password(QUrl::FullyDecoded);
    target.databaseName = url.path(QUrl::FullyDecoded).mid(1);
    // A dead or unreachable server must fail within seconds, not hang the user interface.
    QStringList options{
        QStringLiteral("connect_timeout=5"),    QStringLiteral("keepalives=1"),
        QStringLiteral("keepalives_idle=10"),   QStringLiteral("keepalives_interval=3"),
        QStringLiteral("keepalives_count=3"),   QStringLiteral("tcp_user_timeout=15000"),
        QStringLiteral("application_name=qzsm")};
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto& [key, value] : items) {
        if (key == u"host")
            target.host = value;
        else
            options.append(key + u'=' + value);
    }
    target.options = options.join(u';');
    return target;
}

ConnectionTarget parseOdbc(const QString& connectionString) {
    if (connectionString.trimmed().isEmpty())
        throw DbError(QStringLiteral("Empty ODBC connection string after \"odbc:\""));
    ConnectionTarget target;
    target.backend = Backend::SqlServer;
    target.databaseName = connectionString;
    const auto match = odbcPasswordPattern().match(connectionString);
    if (match.hasMatch()) {
        QString password = match.captured(2);
        if (password.startsWith(u'{') && password.endsWith(u'}'))
            password = password.mid(1, password.size() - 2);
        target.password = password;
    }
    target.options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5");
    return target;
}

} // namespace

ConnectionTarget ConnectionTarget::parse(const QString& text) {
    if (text.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive)) {
        ConnectionTarget target;
        target.databaseName = text.mid(7);
        if (target.databaseName.isEmpty())
            throw DbError(QStringLiteral("Missing file name after \"sqlite:\""));
        target.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
        return target;
    }
    if (text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
        text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive))
        return parsePostgres(text);
    if (text.startsWith(QStringLiteral("odbc:"), Qt::CaseInsensitive))
        return parseOdbc(text.mid(5));
    // Only a scheme is repeated: the rest of a mistyped text may hold a password.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][\\w+.-]*:"));
    const QString named = scheme.match(text).captured(0);
    throw DbError(QStringLiteral("Unknown connection text%1; expected sqlite:PATH, "
                                 "postgresql://user:password@host:port/database or odbc:CONNECTION")
                      .arg(named.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(named)));
}

QString ConnectionTarget::describe() const {
    switch (backend) {
    case Backend::SQLite:
        return QStringLiteral("sqlite:") + databaseName;
    case Backend::PostgreSQL:
        return QStringLiteral("postgresql://%1@%2:%3/%4")
            .arg(user, host.isEmpty() ? QStringLiteral("localhost") : host, QString::number(port),
                 databaseName);
    case Backend::SqlServer: {
        QString masked = databaseName;
        masked.replace(odbcPasswordPattern(), QStringLiteral("\\1***"));
        return QStringLiteral("odbc:") + masked;
    }
    }
    return {};
}

QString ConnectionTarget::redact(QString text) const {
    // Very short passwords would mask ordinary words; no driver message repeats them anyway.
    if (password.size() >= 4)
        text.replace(password, QStringLiteral("***"));
    return text.replace(odbcPasswordPattern(), QStringLiteral("\\1***"));
}

} // namespace qz::db
