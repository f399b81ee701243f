/*
 * Supplies the texts the module ships for search-panel and grid message keys, and the key under
 * which a relation symbol's caption is stored. The tables are plain key/text pairs read by
 * shippedText, which returns the first entry whose key matches exactly, case included. Every entry
 * takes the dictionary-only lookup except ConditionCantNull, which is marked for the full lookup.
 */
#include "runtime/UserMessageDefaults.h"

namespace qz::runtime {

// The size given here and in the header's declaration must equal the number of entries. Each "%s"
// is filled in order by the arguments passed when a row is refused, so FieldCantNull takes one
// (the field's description) and NotNumericInList two (the description, then the offending item).
const std::array<ShippedUserMessage, 38> searchPanelMessages = {{
    {u"SearchCaption", u"查询..."},
    {u"Link", u"连接"},
    {u"Field", u"名称"},
    {u"Relation", u"关系"},
    {u"FieldValue", u"数值"},
    {u"SearchStyleCaption", u"方案："},
    {u"SearchConditionCaption", u"　条件　"},
    {u"SearchBtnSaveStyle", u"保存(&S)"},
    {u"SearchBtnDeleteStyle", u"删除(&R)"},
    {u"SearchBtnFieldList", u"字段列表(&F)"},
    {u"SearchBtnDeleteField", u"删除(&D)"},
    {u"SearchBtnClearField", u"清空(&L)"},
    {u"SearchBtnQuery", u"查询(&Q)"},
    {u"SearchBtnCancel", u"取消(&C)"},
    {u"AND", u"并且"},
    {u"OR", u"或者"},
    {u"Equal", u"等于"},
    {u"NotEqual", u"不等于"},
    {u"More", u"大于"},
    {u"MoreOrEqual", u"大于或等于"},
    {u"Less", u"小于"},
    {u"LessOrEqual", u"小于或等于"},
    {u"Like", u"包含"},
    {u"NotLike", u"不包含"},
    {u"Null", u"为空"},
    {u"NotNull", u"不为空"},
    {u"IN", u"IN"},
    {u"SearchNewStyleCaption", u"方案名称"},
    {u"SearchNewStyleText", u"请输入新方案名称："},
    {u"NotEmptyLikeText", u"必须填写包含内容！"},
    {u"DotNotUseLike", u"数值类型不能用包含！"},
    {u"DateTimeCantLike", u"日期类型不能用包含！"},
    {u"FieldCantNull", u"字段[%s]不能为空！"},
    // Refusals of values that would otherwise reach the statement unchecked.
    {u"NotNumericInList", u"字段[%s]的列表中“%s”不是数字！"},
    {u"InvalidDateValue", u"字段[%s]的值“%s”不是有效的日期！"},
    {u"InvalidRelation", u"关系[%s]不能用于查询！"},
    {u"InvalidLink", u"逻辑[%s]只能是AND或OR！"},
    // Shown through the full lookup, with this text instead of the key when no source has one.
    {u"ConditionCantNull", u"请输入条件", MessageLookup::Full},
}};

// Each filter text pairs a description with a pattern, split by "|".
const std::array<ShippedUserMessage, 15> gridMessages = {{
    {u"SaveGridSetting", u"保存设置(&S)"},
    {u"FullExpand", u"展开(&P)"},
    {u"FullCollapse", u"收拢(&C)"},
    {u"ExportGridToExcel", u"导出为Excel(&E)"},
    {u"ExportGridToHTML", u"导出为HTML(&H)"},
    {u"ExportGridToText", u"导出为Text(&T)"},
    {u"ExportGridToXML", u"导出为XML(&X)"},
    {u"PrintGrid", u"打印(&P)"},
    {u"SelectBatchUpdateTemplate", u"选择批处理模板(&B)"},
    {u"ApplyBatchUpdate", u"应用批处理(&A)"},
    {u"CannotExportData", u"对不起你没有权限导出！"},
    {u"ExportGridToHTMLFilter", u"HTML文件(*.html)|*.html"},
    {u"ExportGridToXMLFilter", u"XML文件(*.xml)|*.xml"},
    {u"ExportGridToTextFilter", u"Text文件(*.txt)|*.txt"},
    // Workbooks are written as Office Open XML (.xlsx), not in the older binary .xls format.
    {u"ExportGridToExcelFilter", u"Excel文件(*.xlsx)|*.xlsx"},
}};

// Scans six symbol/key pairs with an exact comparison: ">=" gives "MoreOrEqual", while "Like",
// "NotLike", "Null", "NotNull" and "IN" find no pair and come back unchanged, as they are already
// keys of searchPanelMessages.
QString relationMessageKey(const QString& relation) {
    static const std::array<std::pair<QStringView, QStringView>, 6> names = {{
        {u"=", u"Equal"},
        {u"<>", u"NotEqual"},
        {u">", u"More"},
        {u">=", u"MoreOrEqual"},
        {u"<", u"Less"},
        {u"<=", u"LessOrEqual"},
    }};
    for (const auto& [symbol, name] : names)
        if (symbol == relation)
            return name.toString();
    return relation;
}

} // namespace qz::runtime
