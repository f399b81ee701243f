#pragma once

#include <QDate>
#include <QDateTime>
#include <QDomElement>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <memory>

class QObject;

namespace qz::db {
class Connection;
}
namespace qz::data {
class TgwxDataSet;
}

namespace qz::runtime {

class IFunctionOwner;

// The function object of a form control: every message, question and warning of the framework
// and the screens, values that must come from the database server, the system fields of new and
// edited rows, and a few small helpers. User-interface thread only.
class TgwxFuntionClass {
public:
    // The SQL of the two server values, run as they are through the connection's dialect.
    static const QString combGuidSql;
    static const QString serverDateTimeSql;

    // `owner` is the form control (not owned); null gives a function object without form
    // control: no boxes (-1), no messages, no user, local values. The query object becomes a
    // component of `queryOwner` (the form control); without one the function object keeps it.
    explicit TgwxFuntionClass(IFunctionOwner* owner, QObject* queryOwner = nullptr);
    ~TgwxFuntionClass();
    TgwxFuntionClass(const TgwxFuntionClass&) = delete;
    TgwxFuntionClass& operator=(const TgwxFuntionClass&) = delete;

    IFunctionOwner* owner() const { return m_owner; }

    // Modal boxes: the text and caption are user-message keys; a blank caption key becomes
    // "SystemInformation", "SystemQuestion" or "SystemWarning". The result is the code of the
    // button that closed the box (ApplicationMessageBox.h), -1 without form control.
    int ShowInformation(const QString& textKey, const QString& captionKey = {},
                        int buttons = 0) const;
    // The text is formatted with `arguments` (FormatText.h); a mismatch throws FormatError.
    int ShowInformationFmt(const QString& textKey, const QVariantList& arguments,
                           const QString& captionKey = {}, int buttons = 0) const;
    int ShowQuestion(const QString& textKey, const QString& captionKey = {}, int buttons = 0) const;
    int ShowWarning(const QString& textKey, const QString& captionKey = {}, int buttons = 0) const;
    // Hands the message to the host without waiting; nothing without form control or host.
    void ShowMessage(const QString& textKey) const;

    // A time-ordered GUID from the server, or made here when there is no server or it fails.
    QString NewCombGUID() const;
    // The server's date and time (the local clock without connection); a failing query throws.
    QDateTime GetServerDateTime() const;
    QDate GetServerDate() const;
    QString GetUserID() const;
    QString GetFactoryID() const;

    // The one query object for ad-hoc SQL, kept for later calls: a dataset whose rows are read
    // into its own cache (a static cursor) and saved in batches with optimistic locking. It is
    // given the form control's connection first when it has none; null once its owner freed it.
    data::TgwxDataSet* GetQuery();
    // Hands `connection` to the query object (activation gives it the host's, or none).
    void setQueryConnection(db::Connection* connection);

    // Fills the system fields of the current row of a TgwxDataSet that is being edited or
    // inserted; other objects and states are left alone.
    void SetDefaultFieldValues(QObject* dataSet) const;

    // Trims, then replaces each CR and each LF by a blank.
    static QString CleanText(const QString& text);
    // The class name without its first letter ("TgwxDataSet" gives "gwxDataSet").
    static QString GetShortClassName(const QObject* component);
    // The child element `name` of `node`, added when missing and `create` is set.
    static QDomElement FindOrAddNode(const QDomNode& node, const QString& name, bool create);
    // See pinyinInitials (PinyinInitials.h).
    static QString GetPinyinInitials(const QString& text, int modeFlags, int maxLength);

private:
    int showBox(const QString& text, const QString& captionKey, const QString& defaultCaption,
                int buttons, int icon) const;
    db::Connection* connection() const;

    IFunctionOwner* m_owner;
    std::unique_ptr<data::TgwxDataSet> m_ownQuery; // only without query owner
    QPointer<data::TgwxDataSet> m_query;
};

} // namespace qz::runtime
