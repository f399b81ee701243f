/*
 * Fills a dataset's SearchSQL template with a condition in a single pass. "%s" or "%S" marks the
 * condition slot and "%%" a literal percent sign; any other use of "%" throws SearchTemplateError.
 */
#include "runtime/search/SearchStatement.h"

namespace qz::runtime {

SearchTemplateError::SearchTemplateError(const QString& text)
    : std::runtime_error(text.toStdString()) {}

namespace {

[[noreturn]] void refuseTemplate(const QString& dataSetName, const QString& reason) {
    throw SearchTemplateError(
        QStringLiteral("数据集 %1 的查询模板（SearchSQL）%2：模板须恰好含一个 %s 放置查询条件，"
                       "百分号本身写作 %%。")
            .arg(dataSetName, reason));
}

} // namespace

QString searchStatement(const QString& searchSql, const QString& condition,
                        const QString& dataSetName) {
    QString statement;
    statement.reserve(searchSql.size() + condition.size());
    int conditions = 0;
    for (qsizetype at = 0; at < searchSql.size(); ++at) {
        const QChar character = searchSql[at];
        if (character != u'%') {
            statement += character;
            continue;
        }
        // A trailing lone "%" sees a null QChar and is refused; the reported position is 1-based,
        // so "a%" reports character 2.
        const QChar next = at + 1 < searchSql.size() ? searchSql[at + 1] : QChar();
        if (next == u'%') {
            statement += u'%';
        } else if (next == u's' || next == u'S') {
            statement += condition;
            ++conditions;
        } else {
            refuseTemplate(dataSetName,
                           QStringLiteral("在第 %1 个字符处有不能识别的“%”").arg(at + 1));
        }
        // Skips the character that followed the percent sign.
        ++at;
    }
    // The count is checked after the whole scan: "WHERE %s AND code LIKE 'A%%'" with "x=1" gives
    // "WHERE x=1 AND code LIKE 'A%'", while a template with no slot or with two slots throws.
    if (conditions != 1)
        refuseTemplate(dataSetName, QStringLiteral("含有 %1 个 %s").arg(conditions));
    return statement;
}

} // namespace qz::runtime
