/*
 * Turns the rows of a search dialog into a WHERE condition and supplies the value conversions the
 * dialog shares with it. buildSearchCondition drives a ConditionWriter over the rows twice. First
 * check validates every row; then write appends each row's clause to the condition the writer
 * accumulates. A relation or date refusal is therefore raised before any text is built, but write
 * itself can still refuse a conjunction or a numeric IN list. Refusal texts come from the shipped
 * table, offered to the caller's lookup as its default.
 */
#include "runtime/search/SearchCondition.h"

#include "runtime/FormatText.h"
#include "runtime/UserMessageDefaults.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

namespace qz::runtime {

using namespace Qt::StringLiterals;

namespace {

using Kind = TgwxSearchFieldItem::TSearchPanelEditType;

// Day numbers count from this day, as the configuration files do; a date on day 10 or before is
// taken as no date.
const QDate dayZero(1899, 12, 30);

// check compares these without case, so "like" or "in" pass while a symbol such as "!=" is
// refused.
const QStringList relationKeys = {u"="_s,    u"<>"_s,      u">"_s,    u">="_s,      u"<"_s, u"<="_s,
                                  u"Like"_s, u"NotLike"_s, u"Null"_s, u"NotNull"_s, u"IN"_s};

bool same(const QString& a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A null or invalid value, or one that converts to an empty text, counts as no value.
bool isEmptyValue(const QVariant& value) {
    return value.isNull() || !value.isValid() || value.toString().isEmpty();
}

bool isLike(const QString& relation) {
    return same(relation, u"Like") || same(relation, u"NotLike");
}

// Keeps references to the caller's fields and lookup, so it must not outlive the
// buildSearchCondition call that makes it. m_condition grows by one parenthesised clause per
// written row.
class ConditionWriter {
public:
    ConditionWriter(const TgwxSearchFieldItems& fields, const SearchTextLookup& lookup)
        : m_fields(fields)
        , m_lookup(lookup) {}

    void check(const SearchConditionRow& row, int index) const;
    void write(const SearchConditionRow& row, int index);
    QString condition() const { return m_condition; }

private:
    QString text(const QString& key) const;
    [[noreturn]] void refuse(int index, const QString& key,
                             const QVariantList& arguments = {}) const;
    QString valueText(const TgwxSearchFieldItem& field, const QVariant& value, int index) const;
    QString numericList(const TgwxSearchFieldItem& field, const QString& value, int index) const;
    void writeComparison(const TgwxSearchFieldItem& field, const QString& relation,
                         const QString& value, const QDate& day);

    const TgwxSearchFieldItems& m_fields;
    const SearchTextLookup& m_lookup;
    QString m_condition;
};

QString ConditionWriter::text(const QString& key) const {
    // The shipped text, or the key itself when the table has none, is handed to the lookup as the
    // text to return when no source holds one; an empty std::function lookup leaves it as the
    // result.
    const QString shipped = shippedText(searchPanelMessages, key).value_or(key);
    return m_lookup ? m_lookup(key, shipped) : shipped;
}

void ConditionWriter::refuse(int index, const QString& key, const QVariantList& arguments) const {
    const QString message = text(key);
    // formatText is applied only when there are arguments; otherwise the text is thrown as looked
    // up.
    throw SearchRefusal(index, arguments.isEmpty() ? message : formatText(message, arguments));
}

// The relation the checks and the conversion work with: "=" and "<>" mean no value at all
// when a kind that takes an empty value as none has none.
QString effectiveRelation(const TgwxSearchFieldItem& field, const QString& relation, bool empty) {
    // Only the exact symbols "=" and "<>" are turned. With an empty value on a field that takes
    // empty as null, "=" writes IS Null and "<>" writes IS NOT Null.
    if (empty && field.takesEmptyAsNull()) {
        if (relation == u"=")
            return QStringLiteral("Null");
        if (relation == u"<>")
            return QStringLiteral("NotNull");
    }
    return relation;
}

void ConditionWriter::check(const SearchConditionRow& row, int index) const {
    const TgwxSearchFieldItem* field = m_fields.FindItem(row.field.toString());
    // Rows whose field is not among the fields are skipped here, and in write as well.
    if (!field)
        return;
    const QString value = row.value.isNull() ? QString() : searchValueText(row.value);
    const QString relation =
        effectiveRelation(*field, row.relation.toString().trimmed(), value.isEmpty());
    if (!std::ranges::any_of(relationKeys, [&](const QString& key) { return same(relation, key); }))
        refuse(index, QStringLiteral("InvalidRelation"), {relation});
    // Null and NotNull need no value, so none of the checks by kind apply.
    if (same(relation, u"Null") || same(relation, u"NotNull"))
        return;
    switch (field->EditType) {
    case TgwxSearchFieldItem::seString:
    case TgwxSearchFieldItem::seStringList:
        if (isLike(relation) && value.trimmed().isEmpty())
            refuse(index, QStringLiteral("NotEmptyLikeText"));
        break;
    case TgwxSearchFieldItem::seNumeric:
    case TgwxSearchFieldItem::seNumericList:
        if (isLike(relation))
            refuse(index, QStringLiteral("DotNotUseLike"));
        // Only a seNumeric IN value is checked item by item here, and the list that numericList
        // builds is discarded.
        if (field->EditType == TgwxSearchFieldItem::seNumeric && same(relation, u"IN"))
            numericList(*field, value, index);
        break;
    case TgwxSearchFieldItem::seDate:
    case TgwxSearchFieldItem::seDateTime:
        if (isLike(relation))
            refuse(index, QStringLiteral("DateTimeCantLike"));
        // An empty date value reaches this point only when its relation was not turned into Null
        // or NotNull, and it is refused.
        if (value.trimmed().isEmpty())
            refuse(index, QStringLiteral("FieldCantNull"), {field->Description()});
        if (!searchValueOfKind(field->EditType, row.value))
            refuse(index, QStringLiteral("InvalidDateValue"), {field->Description(), value});
        break;
    }
}

// The value as the condition writes it: dates on or before the tenth day of the calendar count
// as no date.
QString ConditionWriter::valueText(const TgwxSearchFieldItem& field, const QVariant& value,
                                   int index) const {
    // Non-date values are written as their text. A date is first converted, then dropped when it
    // falls on or before day 10 after dayZero: a day number of 10 gives an empty text, while 11
    // gives a date.
    if (isEmptyValue(value))
        return {};
    if (!field.isDate())
        return value.toString();
    const std::optional<QVariant> typed = searchValueOfKind(field.EditType, value);
    if (!typed)
        refuse(index, QStringLiteral("InvalidDateValue"), {field.Description(), value.toString()});
    const QDateTime moment = typed->toDateTime();
    if (!moment.isValid() || dayZero.daysTo(moment.date()) <= 10)
        return {};
    if (field.EditType == TgwxSearchFieldItem::seDate)
        return moment.date().toString(u"yyyy-MM-dd");
    return moment.toString(u"yyyy-MM-dd hh:mm:ss");
}

QString generalNumber(double number) {
    // Fifteen significant digits are kept: "12.50" is written as 12.5 and "1e3" as 1000.
    return QString::number(number, 'g', 15);
}

std::optional<double> numberOf(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // Surrounding spaces are ignored. Text that is not a number, and infinite or NaN results, give
    // nothing.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Every item of a numeric IN list must read as a number; the list is written from the numbers.
QString ConditionWriter::numericList(const TgwxSearchFieldItem& field, const QString& value,
                                     int index) const {
    QStringList numbers;
    // Each comma-separated item is trimmed and must read as a number: "1, 2.50" gives "1,2.5",
    // while "1,,2" is refused for its empty item.
    for (const QString& item : value.split(u',')) {
        const std::optional<double> number = numberOf(item);
        if (!number)
            refuse(index, QStringLiteral("NotNumericInList"),
                   {field.Description(), item.trimmed()});
        numbers << generalNumber(*number);
    }
    return numbers.join(u',');
}

// A Like operand that matches the typed text itself: the wildcards of every backend (% _ [)
// and the escape character are escaped; the flag says whether an ESCAPE clause is needed.
QString likeOperand(const QString& value, bool& escaped) {
    QString operand;
    escaped = false;
    // Escaping happens before write wraps the operand in % and quotes, so only the typed
    // characters are escaped and the added % signs stay wildcards. Apostrophes are left to
    // quotedSearchText. For example, "50%" gives "50\%" and sets the flag.
    for (const QChar character : value) {
        if (character == u'%' || character == u'_' || character == u'[' || character == u'\\') {
            operand += u'\\';
            escaped = true;
        }
        operand += character;
    }
    return operand;
}

void ConditionWriter::writeComparison(const TgwxSearchFieldItem& field, const QString& relation,
                                      const QString& value, const QDate& day) {
    const QString& name = field.FieldName;
    // Numeric values arrive here already re-formatted; an empty one is written as 0.
    if (field.isNumeric()) {
        m_condition +=
            name + u' ' + relation + u' ' + (value.trimmed().isEmpty() ? u"0"_s : value) + u' ';
    } else if (field.EditType == TgwxSearchFieldItem::seDate && relation == u"<=") {
        // Written as "< next day" so that any moment on day D matches, not only its midnight.
        m_condition += name + u" < '" + day.addDays(1).toString(u"yyyy-MM-dd") + u"' ";
    } else if (field.EditType == TgwxSearchFieldItem::seDate && relation == u"=") {
        // "= D" becomes the half-open range from D up to the next day, for the same reason.
        m_condition += name + u" >= '" + value + u"' AND " + name + u" < '" +
                       day.addDays(1).toString(u"yyyy-MM-dd") + u"' ";
    } else {
        // Date-time and text values are quoted, with their apostrophes doubled.
        m_condition += name + u' ' + relation + u' ' + quotedSearchText(value) + u' ';
    }
}

void ConditionWriter::write(const SearchConditionRow& row, int index) {
    const TgwxSearchFieldItem* field = m_fields.FindItem(row.field.toString());
    if (!field)
        return;
    // The conjunction is read only once something has been written, so the first written row's
    // link is ignored. An empty link means AND, and "or" is written as OR.
    if (!m_condition.isEmpty()) {
        const QString link = row.link.toString().trimmed();
        if (!link.isEmpty() && !same(link, u"AND") && !same(link, u"OR"))
            refuse(index, QStringLiteral("InvalidLink"), {link});
        m_condition += (link.isEmpty() ? u"AND"_s : link.toUpper()) + u' ';
    }
    m_condition += u"( "_s;
    QString value = valueText(*field, row.value, index);
    QString relation =
        effectiveRelation(*field, row.relation.toString().trimmed(), value.isEmpty());
    // An exact "IN" on any kind other than seString and seNumeric is searched as equality.
    if (relation == u"IN" && field->EditType != TgwxSearchFieldItem::seString &&
        field->EditType != TgwxSearchFieldItem::seNumeric)
        relation = QStringLiteral("=");
    // A numeric value that does not read as a number is written as 0, so "abc" gives "0".
    if (!same(relation, u"IN") && !value.isEmpty() && field->isNumeric())
        value = generalNumber(numberOf(value).value_or(0));
    const QString& name = field->FieldName;
    if (same(relation, u"IN")) {
        // The whole value is quoted first, so an apostrophe is doubled before the commas become
        // "','". Thus "a,b" gives 'a','b', and "a, b" keeps its space as 'a',' b'.
        const QString list = field->EditType == TgwxSearchFieldItem::seNumeric
                                 ? numericList(*field, value, index)
                                 : quotedSearchText(value).replace(u","_s, u"','"_s);
        m_condition += name + u" IN (" + list + u')';
    } else if (same(relation, u"Null")) {
        m_condition += name + u" IS Null ";
    } else if (same(relation, u"NotNull")) {
        m_condition += name + u" IS NOT Null ";
    } else if (isLike(relation)) {
        bool escaped = false;
        const QString operand = likeOperand(value, escaped);
        m_condition += name + (same(relation, u"Like") ? u" Like "_s : u" NOT Like "_s) +
                       quotedSearchText(u'%' + operand + u'%') +
                       (escaped ? u" ESCAPE '\\'"_s : QString()) + u' ';
    } else {
        // Only seDate needs the day, which the range forms in writeComparison use.
        const QDate day = field->EditType == TgwxSearchFieldItem::seDate
                              ? QDate::fromString(value, u"yyyy-MM-dd")
                              : QDate();
        writeComparison(*field, relation, value, day);
    }
    m_condition += u") "_s;
}

} // namespace

// what() carries the same text, converted to a standard string.
SearchRefusal::SearchRefusal(int row, const QString& text)
    : std::runtime_error(text.toStdString())
    , m_row(row)
    , m_text(text) {}

QString buildSearchCondition(const QList<SearchConditionRow>& rows,
                             const TgwxSearchFieldItems& fields, const SearchTextLookup& lookup) {
    ConditionWriter writer(fields, lookup);
    // The row indices passed on are positions in rows, and skipped rows are counted too.
    for (int index = 0; index < rows.size(); ++index)
        writer.check(rows[index], index);
    for (int index = 0; index < rows.size(); ++index)
        writer.write(rows[index], index);
    return writer.condition();
}

std::optional<QVariant> searchValueOfKind(TgwxSearchFieldItem::TSearchPanelEditType editType,
                                          const QVariant& value) {
    // Values of non-date kinds pass through unchanged, even empty ones.
    if (editType != TgwxSearchFieldItem::seDate && editType != TgwxSearchFieldItem::seDateTime)
        return value;
    // An empty date value gives a null QVariant rather than nothing, so it is not refused as an
    // invalid date.
    if (isEmptyValue(value))
        return QVariant();
    QDateTime moment;
    switch (value.typeId()) {
    case QMetaType::QDate:
        moment = QDateTime(value.toDate(), QTime(0, 0));
        break;
    case QMetaType::QDateTime:
        moment = value.toDateTime();
        break;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // The formats are tried in order, and the first that reads the text wins.
        for (const QStringView format :
             {u"yyyy-MM-dd", u"yyyy-MM-dd hh:mm:ss", u"yyyy-MM-ddThh:mm:ss", u"yyyy-MM-dd hh:mm",
              u"yyyy-MM-dd hh:mm:ss.zzz", u"yyyy-MM-ddThh:mm:ss.zzz", u"yyyy/MM/dd"}) {
            moment = QDateTime::fromString(text, format);
            if (moment.isValid())
                break;
        }
        if (!moment.isValid()) {
            // A text that fits no format is read as a day number, with fractions as times of day:
            // 1.5 is 36 hours after dayZero, which is noon on the following day.
            if (const std::optional<double> days = numberOf(text))
                moment = QDateTime(dayZero, QTime(0, 0)).addMSecs(qint64(*days * 86400000.0));
        }
        break;
    }
    default: {
        bool ok = false;
        const double days = value.toDouble(&ok);
        if (ok && std::isfinite(days))
            moment = QDateTime(dayZero, QTime(0, 0)).addMSecs(qint64(days * 86400000.0));
        break;
    }
    }
    if (!moment.isValid())
        return std::nullopt;
    // A seDate result drops the time of day.
    if (editType == TgwxSearchFieldItem::seDate)
        return QVariant(moment.date());
    return QVariant(moment);
}

QString searchValueText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(u"yyyy-MM-dd");
    case QMetaType::QDateTime:
        return value.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss");
    default:
        return value.toString();
    }
}

// For example, it's gives 'it''s'.
QString quotedSearchText(const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', u"''"_s);
    return u'\'' + quoted + u'\'';
}

} // namespace qz::runtime
