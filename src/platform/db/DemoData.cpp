/*
 * Fills a database that already has the schema with a demonstration data set. Constant row tables
 * describe departments, employees, users, roles, menus, rights, messages, companies, links,
 * settings and logs, and DemoLoader turns each row into one INSERT inside a single transaction.
 * Rows point at each other by codes. The loader inserts parents first and keeps each generated key
 * in a hash under that code, so later steps resolve foreign keys by code, which is why the order
 * of the steps in load() matters. loadDemoData runs only when smUser is empty; demoAccounts lists
 * the logins the data provides.
 */
#include "platform/db/DemoData.h"

#include "platform/common/QzCommon.h"
#include "platform/db/Connection.h"
#include "platform/db/SequentialGuid.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <iterator>
#include <utility>

namespace qz::demo {

namespace {

using qz::db::Connection;
using qz::db::Params;

using qz::db::EmptyKey;
// The built-in system user and role; also recorded as creator of everything loaded here.
const QString SystemCode = QStringLiteral("gwxsoft");
// The one property that both menu entries and form controls carry, and the one that ControlRights
// rows set.
const QString EnabledProperty = QStringLiteral("Enabled");

// ---- The data set -------------------------------------------------------------------------
// Empty texts below mean "no value": the column is left to its default (NULL).

const QStringView Departments[] = {u"信息中心", u"财务部", u"销售部"};

// department is resolved twice: the index gives a name from Departments, and the name gives the
// key inserted for it.
struct EmployeeRow {
    QStringView number;
    QStringView name;
    int department; // index into Departments
};

// Each number is the code that UserRow::employeeNumber refers to; department indices must stay
// below the three entries of Departments.
const EmployeeRow Employees[] = {
    {u"E0001", u"王强", 0},
    {u"E0002", u"张伟", 0},
    {u"E0003", u"李娜", 1},
    {u"E0004", u"刘洋", 2},
};

// The password is kept in plain form: loadPeople stores only its ScrambleText form, and
// demoAccounts hands out the plain form for logging in.
struct UserRow {
    QStringView userId;
    QStringView userName;
    QStringView password;
    int userType; // 0 ordinary user, 1 super user
    bool usable;
    bool designReport;
    QStringView mobile;
    QStringView email;
    QStringView employeeNumber;
    QStringView remark;
};

// An empty employeeNumber resolves to an empty key, and optionalText then leaves uhrEmployeeGUID
// out; this happens for the first, built-in user. A false usable keeps the last account out of
// demoAccounts.
const UserRow Users[] = {
    {u"gwxsoft", u"系统用户", u"gwxsoft", 1, true, true, u"", u"", u"", u"系统内置用户"},
    {u"admin", u"王强", u"admin123", 1, true, true, u"13800000001", u"admin@hengyuan.example",
     u"E0001", u"系统管理员"},
    {u"zhangwei", u"张伟", u"zhangwei123", 0, true, false, u"13800000002",
     u"zhangwei@hengyuan.example", u"E0002", u"同时属于系统管理员和普通用户两个权限组"},
    {u"lina", u"李娜", u"lina123", 0, true, false, u"13800000003", u"lina@hengyuan.example",
     u"E0003", u""},
    // A withdrawn account: still listed (in red) by the user screen, but not a demo login.
    {u"liuyang", u"刘洋", u"liuyang123", 0, false, false, u"13800000004", u"", u"E0004",
     u"已离职，账号停用"},
};

// roleId is the code by which Memberships, MenuGrants and ControlRights find the key inserted for
// the role.
struct RoleRow {
    QStringView roleId;
    QStringView roleName;
    QStringView remark;
};

const RoleRow Roles[] = {
    {u"gwxsoft", u"系统内置权限组", u"系统用户所在的权限组，只在系统模式下显示"},
    {u"admin", u"系统管理员", u"可使用全部系统管理菜单"},
    {u"user", u"普通用户", u"只能查看日志"},
    {u"auditor", u"审计员", u"查看登录、使用和重要操作日志"},
    {u"clerk", u"资料维护员", u"维护公司资料和链接地址"},
};

struct MembershipRow {
    QStringView userId;
    QStringView roleId;
};

// Each pair becomes one smUserRoleRelation row, with the user stored by its id and the role by its
// generated key. The user id must appear in Users and the role id in Roles.
const MembershipRow Memberships[] = {
    {u"gwxsoft", u"gwxsoft"}, {u"admin", u"admin"},    {u"zhangwei", u"admin"},
    {u"zhangwei", u"user"},   {u"lina", u"user"},      {u"liuyang", u"user"},
    {u"lina", u"auditor"},    {u"zhangwei", u"clerk"},
};

struct FormClassRow {
    QStringView className;
    QStringView caption;
};

// Every form class that the module registers, with its caption.
const FormClassRow FormClasses[] = {
    {u"TfrmLoginLog", u"系统登陆日志"},
    {u"TFrmsmFileManage", u"系统文件管理"},
    {u"TFrmsmMenuManage", u"菜单管理"},
    {u"TfrmUseLog", u"系统使用日志"},
    {u"TFrmsmFormClass", u"窗口类管理"},
    {u"TfrmsmComponentProperty", u"组件属性管理"},
    {u"TFrmsmRoleRight", u"权限管理"},
    {u"TfrmsmMsgSet", u"消息定义设置"},
    {u"TfrmMsgUserRelation", u"消息订阅"},
    {u"TfrmSmsSend", u"发送手机短信息"},
    {u"TfrmsmLogKeyDataUpdate", u"重要操作日志"},
    {u"TfrmsmLinkAddress", u"链接地址发布"},
    {u"TfrmLocalCompany", u"本公司资料维护"},
};

// valueList is used for List parameters and valueSql for SQL ones; the other stays empty and is
// left out of the insert.
struct ParameterRow {
    QStringView className;
    QStringView name;
    QStringView caption;
    QStringView description;
    QStringView valueType; // "List" or "SQL"
    QStringView valueList;
    QStringView valueSql;
};

// The published properties of the two screens that have any; one of each value source.
const ParameterRow FormClassParameters[] = {
    {u"TFrmsmRoleRight", u"IsSystem", u"系统模式", u"为True时显示并维护系统用户和系统权限组",
     u"List", u"True,False", u""},
    {u"TFrmsmFileManage", u"UserID", u"用户代码", u"上传文件时记录的用户", u"SQL", u"",
     u"SELECT sUserID, sUserName FROM smUser WHERE bUsable = 1"},
};

// Group codes append two digits to this root code, and leaf codes two more. For example the first
// entry of the third group is SM0301.
const QString MenuRootCode = QStringLiteral("SM");
const QString MenuRootCaption = QStringLiteral("系统管理");
const QStringView MenuGroups[] = {u"权限与菜单", u"消息", u"日志", u"资料"};
// Index of the third group in MenuGroups, the one granted to the user and auditor roles.
constexpr int LogMenuGroup = 2;

struct MenuLeafRow {
    int group; // index into MenuGroups
    // The class name also supplies the entry's caption and form-class key, so it must appear in
    // FormClasses.
    QStringView className;
    int showModel; // 0 child window, 1 modal, 2 normal window
};

// One entry per form class; the entry's caption is the class caption.
const MenuLeafRow MenuLeaves[] = {
    {0, u"TFrmsmRoleRight", 0},        {0, u"TFrmsmMenuManage", 0},
    {0, u"TFrmsmFormClass", 0},        {0, u"TfrmsmComponentProperty", 2},
    {0, u"TFrmsmFileManage", 0},       {1, u"TfrmsmMsgSet", 0},
    {1, u"TfrmMsgUserRelation", 0},    {1, u"TfrmSmsSend", 1},
    {2, u"TfrmLoginLog", 0},           {2, u"TfrmUseLog", 0},
    {2, u"TfrmsmLogKeyDataUpdate", 0}, {3, u"TfrmLocalCompany", 0},
    {3, u"TfrmsmLinkAddress", 0},
};

struct EntryParameterRow {
    QStringView className; // the entry that opens this class
    QStringView parameter;
    QStringView value;
};

// Each row attaches a value to the menu entry that opens className. The class and parameter pair
// must match a FormClassParameters row, or the parameter key looked up for it is empty.
const EntryParameterRow EntryParameterValues[] = {
    {u"TFrmsmRoleRight", u"IsSystem", u"False"},
};

// name serves both as the control's code and as the code ControlRights use to find it; className
// ties the control to its form class.
struct FormControlRow {
    QStringView className;
    QStringView name;
    QStringView caption;
};

// Buttons of the rights screen that role rights may switch off.
const FormControlRow FormControls[] = {
    {u"TFrmsmRoleRight", u"btnAddRole", u"新增权限组(&A)"},
    {u"TFrmsmRoleRight", u"btnDelRoleRight", u"删除权限/组(&D)"},
    {u"TFrmsmRoleRight", u"btnPassword", u"设置登陆密码"},
};

// Which menu entries a role is granted: the whole menu or one group (with the entries above it,
// so that the group can be reached).
constexpr int WholeMenu = -1;

// group is an index into MenuGroups, or WholeMenu.
struct MenuGrantRow {
    QStringView roleId;
    int group;
};

// Worked through loadRights: the clerk role's group 3 yields the root, the fourth group entry and
// its two leaves, four rows in all. A WholeMenu role gets all 18 menu entries: the root, four
// groups and thirteen leaves.
const MenuGrantRow MenuGrants[] = {
    {u"gwxsoft", WholeMenu},    {u"admin", WholeMenu}, {u"user", LogMenuGroup},
    {u"auditor", LogMenuGroup}, {u"clerk", 3},
};

struct ControlRightRow {
    QStringView roleId;
    QStringView controlName;
    QStringView enabled; // value of the control's "Enabled" for members of the role
};

// zhangwei belongs to both "admin" and "user", which disagree on the delete button: the
// conflict check reports exactly that one control for him.
const ControlRightRow ControlRights[] = {
    {u"admin", u"btnDelRoleRight", u"True"},
    {u"user", u"btnDelRoleRight", u"False"},
    {u"admin", u"btnPassword", u"True"},
};

// groupId is stored as text; message items refer to their group by its position in MessageGroups
// instead.
struct MessageGroupRow {
    QStringView groupId;
    QStringView name;
    QStringView remark;
};

const MessageGroupRow MessageGroups[] = {
    {u"SYS", u"系统消息", u"系统维护与安全提示"},
    {u"LOG", u"日志提醒", u"登录与操作日志的统计提醒"},
};

struct MessageItemRow {
    int group; // index into MessageGroups
    QStringView itemId;
    QStringView title;
    QStringView description;
    QStringView contentType; // "TEXT" or "SQL"
    QStringView content;
    int intervalMinutes;
    bool keepRecord;
    QStringView menuClass; // the menu entry (by the class it opens) the message concerns
};

// The first item's content names [SysDate], the factor shared by all items. The second names
// [LoginCount], its own factor in Factors. intervalMinutes 1440 is one day.
const MessageItemRow MessageItems[] = {
    {0, u"MSG001", u"系统维护通知", u"每天提醒在线用户系统维护时间", u"TEXT",
     u"系统将于今晚22:00至23:00维护，请提前保存数据。今天是[SysDate]。", 1440, false, u""},
    {1, u"MSG002", u"近期登录统计", u"统计最近七天的登录次数", u"SQL",
     u"SELECT '最近七天共登录' + CAST([LoginCount] AS varchar(10)) + '次'", 60, true,
     u"TfrmLoginLog"},
};

// order places the factor among those of its item; loadMessages numbers each content factor after
// the item's own factors.
struct FactorRow {
    QStringView itemId; // empty: a factor that every item may use
    QStringView factorId;
    QStringView name;
    QStringView description;
    QStringView dataType;
    QStringView factorType;
    QStringView value;
    int order;
};

// Factors besides each item's content factor "FContent", which is derived from the item.
const FactorRow Factors[] = {
    {u"", u"SysDate", u"系统日期", u"服务器当前日期", u"DATE", u"SYSTEM",
     u"SELECT CONVERT(varchar(10), GETDATE(), 120)", 0},
    {u"MSG002", u"LoginCount", u"登录次数", u"最近七天的登录次数", u"INT", u"SQL",
     u"SELECT COUNT(*) FROM smLogLogin WHERE tLogintime >= GETDATE()-7", 1},
};

// sendType and showType hold comma-separated codes stored as given; an empty condition leaves
// sSendCondition out.
struct SubscriptionRow {
    QStringView userId;
    QStringView itemId;
    QStringView sendType;
    QStringView showType;
    QStringView condition;
};

const SubscriptionRow Subscriptions[] = {
    {u"admin", u"MSG001", u"SYS", u"WIN", u""},
    {u"zhangwei", u"MSG001", u"SYS,SMS", u"BAR", u""},
    {u"admin", u"MSG002", u"SYS", u"WIN,BAR", u"[LoginCount] > 0"},
    {u"lina", u"MSG002", u"SYS", u"Work", u""},
};

// Column names in the order of CompanyRow::values; the size of this array fixes the length of that
// array, so adding a column here requires a value in each company.
const QString CompanyColumns[] = {
    QStringLiteral("sCompanyCode"),
    QStringLiteral("sCompanyName"),
    QStringLiteral("sCNCompanyFullName"),
    QStringLiteral("sENCompanyFullName"),
    QStringLiteral("sAddress"),
    QStringLiteral("sAddressEn"),
    QStringLiteral("sCity"),
    QStringLiteral("sState"),
    QStringLiteral("sCountryNo"),
    QStringLiteral("sLinkman"),
    QStringLiteral("sTelephone"),
    QStringLiteral("sFax"),
    QStringLiteral("sEmail"),
    QStringLiteral("sPostCode"),
    QStringLiteral("sHomePage"),
    QStringLiteral("sBankName"),
    QStringLiteral("sAccounts"),
};

struct CompanyRow {
    QStringView values[std::size(CompanyColumns)]; // in the order of CompanyColumns
    // Of the two companies here, only the first is the default.
    bool isDefault;
};

const CompanyRow Companies[] = {
    {{u"HY01", u"恒远机械", u"宁波恒远机械有限公司", u"Ningbo Hengyuan Machinery Co., Ltd.",
      u"浙江省宁波市鄞州区启明路188号", u"188 Qiming Road, Yinzhou District, Ningbo", u"宁波",
      u"浙江", u"中国", u"王强", u"0574-88880001", u"0574-88880002", u"info@hengyuan.example",
      u"315100", u"http://www.hengyuan.example", u"中国工商银行宁波鄞州支行",
      u"3901100009000123456"},
     true},
    {{u"HY02", u"恒远贸易", u"上海恒远贸易有限公司", u"Shanghai Hengyuan Trading Co., Ltd.",
      u"上海市浦东新区世纪大道100号", u"100 Century Avenue, Pudong New Area, Shanghai", u"上海",
      u"上海", u"中国", u"李娜", u"021-58880001", u"021-58880002", u"trade@hengyuan.example",
      u"200120", u"http://trade.hengyuan.example", u"中国银行上海浦东支行", u"4563510100000789012"},
     false},
};

// An empty address or remark leaves its column out; the root entry has no address.
struct LinkRow {
    QStringView code;
    QStringView name;
    QStringView address;
    QStringView remark;
};

// Inserted first, with an empty parent key, so that each of LinkChildren can point to its key.
const LinkRow LinkRoot = {u"LINK", u"常用链接", u"", u"公司内部常用的网站、文档和共享目录"};
const LinkRow LinkChildren[] = {
    {u"LINK01", u"公司主页", u"http://www.hengyuan.example", u"对外网站"},
    {u"LINK02", u"OA办公系统", u"http://oa.hengyuan.local/portal", u"内部办公门户"},
    {u"LINK03", u"共享文档", u"\\\\fileserver\\share\\docs", u"部门共享目录"},
    {u"LINK04", u"操作手册", u"file:///D:/qzsm/docs/manual.pdf", u"系统管理模块使用说明"},
};

struct SystemParameterRow {
    QStringView code;
    QStringView value;
};

// The SMS gateway login; the password is a placeholder for demonstrations only.
const SystemParameterRow SystemParameters[] = {
    {u"smSMSHost", u"127.0.0.1"},
    {u"smSMSPort", u"2775"},
    {u"smSMSUser", u"qzsm"},
    {u"smSMSPass", u"smsdemo1"},
};

// daysAgo is subtracted from the load time; for example package 101 is recorded as updated 90 days
// before the load.
struct UpdatePackageRow {
    int packageId;
    int daysAgo;
};

const UpdatePackageRow UpdatePackages[] = {{101, 90}, {102, 45}, {103, 10}};

struct WorkstationRow {
    QStringView userId;
    QStringView computer;
    QStringView ipAddress;
};

// Where the usable demo users work; the log rows cycle through them.
const WorkstationRow Workstations[] = {
    {u"gwxsoft", u"SRV-APP01", u"192.168.1.10"},
    {u"admin", u"IT-WANGQ", u"192.168.1.21"},
    {u"zhangwei", u"IT-ZHANGW", u"192.168.1.35"},
    {u"lina", u"FIN-LINA", u"192.168.2.14"},
};

// With four workstations, the 20 rows of each log give every station five rows, taken in turn.
constexpr int LoginLogRows = 20;
constexpr int MenuUseLogRows = 20;

// keyField and keyValue name the changed row by a code column, such as sUserID, rather than by its
// key.
struct KeyDataChangeRow {
    QStringView table;
    QStringView field;
    QStringView operation;
    QStringView oldValue;
    QStringView newValue;
    QStringView keyField;
    QStringView keyValue;
    QStringView content;
};

// Loaded in order with growing age: the first change is 11 hours old, the tenth 110 hours.
const KeyDataChangeRow KeyDataChanges[] = {
    {u"smUser", u"bUsable", u"修改", u"1", u"0", u"sUserID", u"liuyang", u"停用用户[liuyang]"},
    {u"smUser", u"sPassWord", u"修改", u"******", u"******", u"sUserID", u"lina",
     u"重设用户[lina]的登录密码"},
    {u"smRole", u"sRoleName", u"修改", u"一般用户", u"普通用户", u"sRoleID", u"user",
     u"修改权限组名称"},
    {u"smUserRoleRelation", u"usmRoleGUID", u"新增", u"", u"admin", u"sUserID", u"zhangwei",
     u"用户[zhangwei]加入权限组[系统管理员]"},
    {u"smRoleRight", u"usmControlGUID", u"删除", u"系统文件管理", u"", u"sRoleID", u"user",
     u"收回权限组[普通用户]的菜单[系统文件管理]"},
    {u"smControl", u"sControlCaption", u"修改", u"登陆日志", u"系统登陆日志", u"sControlCode",
     u"SM0301", u"修改菜单标题"},
    {u"smParameter", u"sParameterValue", u"修改", u"2776", u"2775", u"sParameterNo", u"smSMSPort",
     u"修改短信网关端口"},
    {u"smLocalCompany", u"bDefault", u"修改", u"0", u"1", u"sCompanyCode", u"HY01",
     u"设置默认公司"},
    {u"smMsgItems", u"iMsgValidTime", u"修改", u"60", u"1440", u"sMsgItemID", u"MSG001",
     u"调整消息触发间隔"},
    {u"smLinkAddress", u"sLinkAddress", u"修改", u"http://oa.hengyuan.local",
     u"http://oa.hengyuan.local/portal", u"sLinkCode", u"LINK02", u"修改OA系统地址"},
};

// ---- Loading ------------------------------------------------------------------------------

// A text value, or no value at all for an empty text or key (the column keeps its default).
QVariant optionalText(QStringView text) {
    // An invalid QVariant is what makes insert leave the column out of the statement.
    return text.isEmpty() ? QVariant() : QVariant(text.toString());
}

// Pads to two digits: 3 gives "03"; values of 100 or more keep all their digits.
QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// Which audit columns a row receives from the loader.
enum class Audit { None, Created, CreatedAndUpdated };

// Menu entries remember the group they belong to, so that grants can pick a group with the
// entries above it.
constexpr int RootGroup = -2;

// group is an index into MenuGroups, or RootGroup for the single root entry, which every grant
// includes.
struct MenuEntry {
    QString key;
    int group;
};

// The defaults describe a root-level entry: no form class, order 1, show model 0 and RootGroup.
// Callers set only the fields that differ through designated initializers.
struct NewMenuEntry {
    QString parentKey = {};
    QString code = {};
    QString caption = {};
    int order = 1;
    QString formClassKey = {};
    int showModel = 0;
    int group = RootGroup;
};

// Each lookup hash is filled by one load step and read only by steps that run after it. Looking up
// a code that was never loaded yields an empty key.
class DemoLoader {
public:
    explicit DemoLoader(Connection& connection)
        : m_connection(connection)
        // Stored times keep whole seconds, as the screens show them.
        , m_now(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch())) {}

    // Runs every step in one transaction and returns the row counts.
    DemoSummary load();

private:
    // Adds the audit columns `audit` asks for, then inserts the valid values and counts the row.
    void insert(const QString& table, Params values, Audit audit = Audit::None);
    // Same as insert, with a new sequential GUID in uGUID; returns that key so callers can record
    // it.
    QString insertKeyed(const QString& table, Params values, Audit audit = Audit::None);
    // Adds one to the count for `table` in m_summary.
    void countRow(const QString& table);

    void loadPeople();
    void loadRoles();
    void loadFiles();
    void loadFormClasses();
    void loadMenu();
    QString addMenuEntry(const NewMenuEntry& entry);
    void addEnabledProperty(const QString& controlKey);
    void loadEntryParameterValues();
    void loadFormControls();
    void loadRights();
    void loadMessages();
    void addFactor(const FactorRow& factor);
    void loadSubscriptions();
    void loadCompanies();
    void loadLinks();
    void loadSettings();
    void loadLoginLog();
    void loadMenuUseLog();
    void loadKeyDataLog();

    Connection& m_connection;
    // One timestamp for every audit column and every relative time, so the rows of one load differ
    // only by their offsets.
    const QDateTime m_now;
    // Row counts per table in order of each table's first insert; load() returns it.
    DemoSummary m_summary;

    // Keys of the rows loaded so far, by the code that the tables above use for them.
    QHash<QString, QString> m_departmentKeys;
    QHash<QString, QString> m_employeeKeys;
    QHash<QString, QString> m_userKeys;
    QHash<QString, QString> m_roleKeys;
    QString m_moduleFileKey;
    // Form class key by class name; menu leaves, parameters and form controls point to it.
    QHash<QString, QString> m_formClassKeys;
    // Captions by class name, used as the captions of the menu leaves.
    QHash<QString, QString> m_formClassCaptions;
    QHash<QString, QString> m_parameterKeys; // "class.parameter"
    // Every menu entry with its group, in insertion order; loadRights walks this list once per
    // grant.
    QList<MenuEntry> m_menuEntries;
    // Key of the leaf that opens each class, for entry parameters and message items.
    QHash<QString, QString> m_menuKeyByClass;
    // Leaf keys in insertion order, taken in turn by the menu use log.
    QStringList m_leafKeys;
    QHash<QString, QString> m_formControlKeys;
    QHash<QString, QString> m_messageItemKeys;
};

// The steps run in dependency order: for example loadMenu needs the form class keys, and
// loadRights needs both the menu entries and the roles. commit is reached only when every insert
// has succeeded.
DemoSummary DemoLoader::load() {
    qz::db::Transaction transaction(m_connection);
    loadPeople();
    loadRoles();
    loadFiles();
    loadFormClasses();
    loadMenu();
    loadEntryParameterValues();
    loadFormControls();
    loadRights();
    loadMessages();
    loadCompanies();
    loadLinks();
    loadSettings();
    loadLoginLog();
    loadMenuUseLog();
    loadKeyDataLog();
    transaction.commit();
    return m_summary;
}

// One INSERT naming exactly the columns that have a value, so that the others keep their
// defaults and the statement reads like the ones the screens write.
void DemoLoader::insert(const QString& table, Params values, Audit audit) {
    // Created adds creator and creation time; CreatedAndUpdated adds the updater and update time
    // as well, all as the built-in user at m_now.
    if (audit != Audit::None) {
        values.insert(QStringLiteral("sCreator"), SystemCode);
        values.insert(QStringLiteral("tCreateTime"), m_now);
    }
    if (audit == Audit::CreatedAndUpdated) {
        values.insert(QStringLiteral("sUpdateMan"), SystemCode);
        values.insert(QStringLiteral("tUpdateTime"), m_now);
    }
    QStringList columns;
    // Only valid values become columns, so an invalid QVariant, as from optionalText, leaves its
    // column to the default.
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (value.value().isValid())
            columns.append(value.key());
    }
    // With columns a and b this gives "INSERT INTO t (a, b) VALUES (:a, :b)"; every column is
    // bound by its own name.
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
            .arg(table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
    m_connection.execute(sql, values);
    countRow(table);
}

QString DemoLoader::insertKeyed(const QString& table, Params values, Audit audit) {
    // The key is created here rather than by the database, so the caller knows it without reading
    // anything back.
    const QString key = qz::db::newSequentialGuid();
    values.insert(QStringLiteral("uGUID"), key);
    insert(table, std::move(values), audit);
    return key;
}

// A linear search keeps the tables in the order they were first inserted into. A second smControl
// row, for example, raises that table's count to 2.
void DemoLoader::countRow(const QString& table) {
    for (auto& tableCount : m_summary.rowsPerTable) {
        if (tableCount.first == table) {
            ++tableCount.second;
            return;
        }
    }
    m_summary.rowsPerTable.append({table, 1});
}

void DemoLoader::loadPeople() {
    for (QStringView department : Departments) {
        // Departments are keyed by their name, because EmployeeRow reaches them only through that
        // name.
        const QString key =
            insertKeyed(QStringLiteral("hrDept"), {{"sDeptName", department.toString()}});
        m_departmentKeys.insert(department.toString(), key);
    }
    for (const EmployeeRow& employee : Employees) {
        const QString key = insertKeyed(
            QStringLiteral("hrEmployee"),
            {{"sEmployeeNo", employee.number.toString()},
             {"sEmployeeNameCN", employee.name.toString()},
             {"uhrDeptGUID", m_departmentKeys.value(Departments[employee.department].toString())}});
        m_employeeKeys.insert(employee.number.toString(), key);
    }
    for (const UserRow& user : Users) {
        // Only the ScrambleText form of the password, made with PasswordKey, reaches sPassWord.
        const QString password =
            qz::common::ScrambleText(user.password.toString(), PasswordKey, true);
        const QString key =
            insertKeyed(QStringLiteral("smUser"),
                        {{"sUserID", user.userId.toString()},
                         {"sUserName", user.userName.toString()},
                         {"sPassWord", password},
                         {"iUserType", user.userType},
                         {"bUsable", user.usable},
                         {"sMobileNo", optionalText(user.mobile)},
                         {"sEMail", optionalText(user.email)},
                         {"bDesignReport", user.designReport},
                         {"bAllowExport", true},
                         {"uhrEmployeeGUID",
                          optionalText(m_employeeKeys.value(user.employeeNumber.toString()))},
                         {"sRemark", optionalText(user.remark)}},
                        Audit::CreatedAndUpdated);
        m_userKeys.insert(user.userId.toString(), key);
    }
}

void DemoLoader::loadRoles() {
    for (const RoleRow& role : Roles) {
        const QString key =
            insertKeyed(QStringLiteral("smRole"), {{"sRoleID", role.roleId.toString()},
                                                   {"sRoleName", role.roleName.toString()},
                                                   {"sRemark", role.remark.toString()}});
        m_roleKeys.insert(role.roleId.toString(), key);
    }
    for (const MembershipRow& membership : Memberships) {
        // The user is stored by id text, not by key; only the role is resolved to a key here.
        insertKeyed(QStringLiteral("smUserRoleRelation"),
                    {{"sUserID", membership.userId.toString()},
                     {"usmRoleGUID", m_roleKeys.value(membership.roleId.toString())}});
    }
}

void DemoLoader::loadFiles() {
    // A stand-in for the module library: the executable signature and a short text are enough
    // for the download and age comparison paths, which never look inside.
    QByteArray moduleBytes("MZ");
    // "MZ" plus 62 zero bytes makes 64 bytes ahead of the text.
    moduleBytes.append(QByteArray(62, '\0')).append("qzsm system management demo module");
    // Every form class loaded next points to this file's key, so this step must run before
    // loadFormClasses.
    m_moduleFileKey = insertKeyed(QStringLiteral("smFileManage"),
                                  {{"sFileName", QStringLiteral("qzsm.dll")},
                                   {"sFileDescription", QStringLiteral("系统管理模块")},
                                   {"gFile", moduleBytes},
                                   {"tFileTime", m_now.addDays(-3)},
                                   {"tUploadTime", m_now.addDays(-2)},
                                   {"sUploadMan", SystemCode},
                                   {"sRemark", QStringLiteral("qzsm.dll")}});
    // Configuration files that clients fetch beside it.
    struct ConfigurationFile {
        QStringView name;
        QStringView description;
        const char* text;
    };
    // Both files are dated 10 days old and uploaded 9 days ago, older than the module file.
    for (const auto& [name, description, text] :
         {ConfigurationFile{u"Lookup.xml", u"查找定义", "<?xml version=\"1.0\"?><Lookups/>"},
          ConfigurationFile{u"Style.xml", u"界面风格", "<?xml version=\"1.0\"?><Styles/>"}})
        insertKeyed(QStringLiteral("smFileManage"), {{"sFileName", name.toString()},
                                                     {"sFileDescription", description.toString()},
                                                     {"gFile", QByteArray(text)},
                                                     {"tFileTime", m_now.addDays(-10)},
                                                     {"tUploadTime", m_now.addDays(-9)},
                                                     {"sUploadMan", SystemCode},
                                                     {"sRemark", QStringLiteral("配置文件")}});
}

void DemoLoader::loadFormClasses() {
    for (const FormClassRow& formClass : FormClasses) {
        const QString name = formClass.className.toString();
        const QString key = insertKeyed(QStringLiteral("smFormClass"),
                                        {{"sFormClassName", name},
                                         {"sFormClassCaption", formClass.caption.toString()},
                                         {"usmFileManageGUID", m_moduleFileKey},
                                         {"bUsable", true}},
                                        Audit::CreatedAndUpdated);
        m_formClassKeys.insert(name, key);
        // Remembered because menu leaves take their caption from the class they open.
        m_formClassCaptions.insert(name, formClass.caption.toString());
    }
    for (const ParameterRow& parameter : FormClassParameters) {
        const QString className = parameter.className.toString();
        const QString key =
            insertKeyed(QStringLiteral("smFormclassParameter"),
                        {{"usmFormClassGUID", m_formClassKeys.value(className)},
                         {"sParameterName", parameter.name.toString()},
                         {"sParameterCaption", parameter.caption.toString()},
                         {"sParameterDescription", parameter.description.toString()},
                         {"sValueType", parameter.valueType.toString()},
                         {"sValueList", optionalText(parameter.valueList)},
                         {"sValueSQL", optionalText(parameter.valueSql)},
                         {"bUsable", true}});
        // Stored under "class.parameter", for example "TFrmsmRoleRight.IsSystem", which
        // loadEntryParameterValues looks up.
        m_parameterKeys.insert(className + u'.' + parameter.name.toString(), key);
    }
}

// The tree "系统管理" > group > one entry per form class, numbered 1..n under each parent.
void DemoLoader::loadMenu() {
    // The root has no parent (EmptyKey), no form class and RootGroup, so every grant includes it.
    const QString rootKey =
        addMenuEntry({.parentKey = EmptyKey, .code = MenuRootCode, .caption = MenuRootCaption});
    for (int group = 0; group < int(std::size(MenuGroups)); ++group) {
        // Group 0 gets code "SM01", with order 1.
        const QString groupCode = MenuRootCode + twoDigits(group + 1);
        const QString groupKey = addMenuEntry({.parentKey = rootKey,
                                               .code = groupCode,
                                               .caption = MenuGroups[group].toString(),
                                               .order = group + 1,
                                               .group = group});
        // Numbering restarts under each group; leaves keep the order in which MenuLeaves lists
        // them.
        int order = 0;
        for (const MenuLeafRow& leaf : MenuLeaves) {
            if (leaf.group != group)
                continue;
            ++order;
            const QString className = leaf.className.toString();
            const QString key = addMenuEntry({.parentKey = groupKey,
                                              .code = groupCode + twoDigits(order),
                                              .caption = m_formClassCaptions.value(className),
                                              .order = order,
                                              .formClassKey = m_formClassKeys.value(className),
                                              .showModel = leaf.showModel,
                                              .group = group});
            // A class with more than one leaf would keep only its last key here.
            m_menuKeyByClass.insert(className, key);
            // Only leaves are recorded here, so the menu use log never points at the root or at a
            // group.
            m_leafKeys.append(key);
        }
    }
}

// The usmControlGUID column of an smControl row holds its parent's key. Each entry also gets its
// Enabled property and is recorded with its group for loadRights.
QString DemoLoader::addMenuEntry(const NewMenuEntry& entry) {
    const QString key = insertKeyed(QStringLiteral("smControl"),
                                    {{"usmControlGUID", entry.parentKey},
                                     {"sControlType", QStringLiteral("MainMenu")},
                                     {"sControlCode", entry.code},
                                     {"sControlName", entry.caption},
                                     {"sControlCaption", entry.caption},
                                     {"iFormShowModel", entry.showModel},
                                     {"usmFormClassGUID", optionalText(entry.formClassKey)},
                                     {"iMenuOrder", entry.order}},
                                    Audit::Created);
    addEnabledProperty(key);
    m_menuEntries.append({key, entry.group});
    return key;
}

// Every menu entry and governed control owns "Enabled", the property that rights may set.
void DemoLoader::addEnabledProperty(const QString& controlKey) {
    insertKeyed(QStringLiteral("smControlProperty"),
                {{"usmControlGUID", controlKey},
                 {"sProperty", EnabledProperty},
                 {"sPropertyValueList", QStringLiteral("True,False")},
                 {"bUsable", true}},
                Audit::Created);
}

// Values belong to the menu entry that opens the class, so this step must follow loadMenu.
void DemoLoader::loadEntryParameterValues() {
    for (const EntryParameterRow& value : EntryParameterValues) {
        const QString className = value.className.toString();
        const QString parameterKey =
            m_parameterKeys.value(className + u'.' + value.parameter.toString());
        insertKeyed(QStringLiteral("smControlParameterValue"),
                    {{"usmControlGUID", m_menuKeyByClass.value(className)},
                     {"usmFormClassParameterGUID", parameterKey},
                     {"sParameterValue", value.value.toString()}});
    }
}

// Form controls are smControl rows with an empty parent, tied to their screen through the form
// class key, and with no menu order or show model.
void DemoLoader::loadFormControls() {
    for (const FormControlRow& control : FormControls) {
        const QString name = control.name.toString();
        const QString key =
            insertKeyed(QStringLiteral("smControl"),
                        {{"usmControlGUID", EmptyKey},
                         {"sControlType", QStringLiteral("FormControl")},
                         {"sControlCode", name},
                         {"sControlName", name},
                         {"sControlCaption", control.caption.toString()},
                         {"usmFormClassGUID", m_formClassKeys.value(control.className.toString())}},
                        Audit::Created);
        addEnabledProperty(key);
        m_formControlKeys.insert(name, key);
    }
}

// A grant includes an entry when the grant covers the whole menu, when the entry is the root, or
// when the entry's group matches. The user role's log group, for example, yields the root, the
// group entry and its three leaves.
void DemoLoader::loadRights() {
    for (const MenuGrantRow& grant : MenuGrants) {
        const QString roleKey = m_roleKeys.value(grant.roleId.toString());
        for (const MenuEntry& entry : m_menuEntries) {
            const bool granted =
                grant.group == WholeMenu || entry.group == RootGroup || entry.group == grant.group;
            if (granted) {
                insertKeyed(QStringLiteral("smRoleRight"),
                            {{"usmRoleGUID", roleKey}, {"usmControlGUID", entry.key}});
            }
        }
    }
    // These rows also set a property value; the menu grants above leave sProperty out and only
    // give access.
    for (const ControlRightRow& right : ControlRights) {
        insertKeyed(QStringLiteral("smRoleRight"),
                    {{"usmRoleGUID", m_roleKeys.value(right.roleId.toString())},
                     {"usmControlGUID", m_formControlKeys.value(right.controlName.toString())},
                     {"sProperty", EnabledProperty},
                     {"sPropertyValue", right.enabled.toString()}});
    }
}

void DemoLoader::loadMessages() {
    QStringList groupKeys;
    for (const MessageGroupRow& group : MessageGroups) {
        // The group screen numbers new groups from 0 (the row count before the append).
        groupKeys.append(
            insertKeyed(QStringLiteral("smMsgGroup"), {{"sGroupID", group.groupId.toString()},
                                                       {"sGroupName", group.name.toString()},
                                                       {"sRemark", group.remark.toString()},
                                                       {"iShowOrder", int(groupKeys.size())}}));
    }
    // Counts items per group; operator[] starts a new group at 0, so its first item gets show
    // order 1.
    QHash<int, int> itemsPerGroup;
    for (const MessageItemRow& item : MessageItems) {
        // An empty menuClass gives an empty key, and usmControlGUID is left out.
        const QString menuKey = m_menuKeyByClass.value(item.menuClass.toString());
        const QString key = insertKeyed(QStringLiteral("smMsgItems"),
                                        {{"usmMsgGroupGUID", groupKeys.value(item.group)},
                                         {"sMsgItemID", item.itemId.toString()},
                                         {"bUsable", true},
                                         {"usmControlGUID", optionalText(menuKey)},
                                         {"tNextSendTime", m_now.addSecs(3600)},
                                         {"iMsgValidTime", item.intervalMinutes},
                                         {"tExpTime", m_now.addDays(90)},
                                         {"sDescription", item.description.toString()},
                                         {"sTitle", item.title.toString()},
                                         {"sContentType", item.contentType.toString()},
                                         {"sSendContent", item.content.toString()},
                                         {"bsave", item.keepRecord},
                                         {"iShowOrder", ++itemsPerGroup[item.group]}},
                                        Audit::CreatedAndUpdated);
        m_messageItemKeys.insert(item.itemId.toString(), key);
    }
    for (const FactorRow& factor : Factors)
        addFactor(factor);
    // The content factor comes last among an item's factors, since it may name all of them.
    for (const MessageItemRow& item : MessageItems) {
        // Counts the factors that belong to this item alone. The second item has one, so its
        // FContent gets order 2; the first has none and gets order 1.
        const auto ownFactors =
            std::count_if(std::begin(Factors), std::end(Factors),
                          [&](const FactorRow& factor) { return factor.itemId == item.itemId; });
        // The item's content type becomes the factor type and its content the value, so the
        // content factor is derived from the item.
        addFactor({item.itemId, u"FContent", u"消息内容", u"消息的发送内容", u"STR",
                   item.contentType, item.content, int(ownFactors) + 1});
    }
    loadSubscriptions();
}

void DemoLoader::addFactor(const FactorRow& factor) {
    // An empty itemId stores EmptyKey, which makes the factor one that every item may use.
    const QString itemKey =
        factor.itemId.isEmpty() ? EmptyKey : m_messageItemKeys.value(factor.itemId.toString());
    insertKeyed(QStringLiteral("smMsgFactor"),
                {{"usmMsgItemsGUID", itemKey},
                 {"sFactorID", factor.factorId.toString()},
                 {"sFactorName", factor.name.toString()},
                 {"sDiscription", factor.description.toString()},
                 {"sDataType", factor.dataType.toString()},
                 {"sFactorType", factor.factorType.toString()},
                 {"sValue", factor.value.toString()},
                 {"iOrder", factor.order},
                 {"bUsable", true}},
                Audit::CreatedAndUpdated);
}

// Called from loadMessages after the item keys exist; users are resolved to their keys here,
// unlike memberships.
void DemoLoader::loadSubscriptions() {
    for (const SubscriptionRow& subscription : Subscriptions) {
        insertKeyed(QStringLiteral("smMsgUserRelation"),
                    {{"usmUserGUID", m_userKeys.value(subscription.userId.toString())},
                     {"usmMsgItemsGUID", m_messageItemKeys.value(subscription.itemId.toString())},
                     {"sSendType", subscription.sendType.toString()},
                     {"sShowType", subscription.showType.toString()},
                     {"sSendCondition", optionalText(subscription.condition)}},
                    Audit::Created);
    }
}

void DemoLoader::loadCompanies() {
    // Company ids count up from 1 in table order.
    int companyId = 0;
    for (const CompanyRow& company : Companies) {
        Params values{
            {"iCompanyID", ++companyId}, {"bDefault", company.isDefault}, {"bUsable", true}};
        // Pairs each column name with the value at the same index; empty values leave their column
        // out.
        for (std::size_t column = 0; column < std::size(CompanyColumns); ++column)
            values.insert(CompanyColumns[column], optionalText(company.values[column]));
        insertKeyed(QStringLiteral("smLocalCompany"), std::move(values), Audit::CreatedAndUpdated);
    }
}

// Orders follow the whole tree from 0, as the link screen's renumbering leaves them.
void DemoLoader::loadLinks() {
    // Numbers the whole tree from 0: the root gets 0 and the four children get 1 to 4.
    int order = 0;
    // The lambda captures order by reference, so each call takes the next number.
    const auto addLink = [&](const LinkRow& link, const QString& parentKey) {
        return insertKeyed(QStringLiteral("smLinkAddress"),
                           {{"usmLinkAddressGUID", parentKey},
                            {"sLinkCode", link.code.toString()},
                            {"sLinkName", link.name.toString()},
                            {"sLinkAddress", optionalText(link.address)},
                            {"sRemark", optionalText(link.remark)},
                            {"iOrderNo", order++}},
                           Audit::CreatedAndUpdated);
    };
    const QString rootKey = addLink(LinkRoot, EmptyKey);
    for (const LinkRow& link : LinkChildren)
        addLink(link, rootKey);
}

// Uses insert rather than insertKeyed, so these rows receive no uGUID.
void DemoLoader::loadSettings() {
    for (const SystemParameterRow& parameter : SystemParameters) {
        insert(QStringLiteral("smParameter"), {{"sParameterNo", parameter.code.toString()},
                                               {"sParameterValue", parameter.value.toString()}});
    }
    for (const UpdatePackageRow& package : UpdatePackages) {
        insert(QStringLiteral("smUpdateHistory"),
               {{"iUpdatePackageId", package.packageId},
                {"tUpdateTime", m_now.addDays(-package.daysAgo)}});
    }
}

// About one login every seven hours, newest first; the newest session is still open.
void DemoLoader::loadLoginLog() {
    for (int row = 0; row < LoginLogRows; ++row) {
        const WorkstationRow& station = Workstations[row % std::size(Workstations)];
        // Row 1 logged in 7 hours and 13 minutes before the load; row 5 logged in 35 hours and 5
        // minutes before it, since 65 % 60 is 5.
        const QDateTime login = m_now.addSecs(-(row * 7 * 3600 + (row * 13 % 60) * 60));
        // Row 0 has no logout. Row 1's session lasts 30 + 17 = 47 minutes; row 11's lasts 37,
        // because 187 % 180 is 7.
        const QVariant logout =
            row == 0 ? QVariant() : QVariant(login.addSecs((30 + row * 17 % 180) * 60));
        insertKeyed(QStringLiteral("smLogLogin"), {{"sUserID", station.userId.toString()},
                                                   {"sComputerName", station.computer.toString()},
                                                   {"sIPAddress", station.ipAddress.toString()},
                                                   {"tLogintime", login},
                                                   {"tLogoutTime", logout}});
    }
}

void DemoLoader::loadMenuUseLog() {
    for (int row = 0; row < MenuUseLogRows; ++row) {
        const WorkstationRow& station = Workstations[row % std::size(Workstations)];
        // Row n was opened 5n hours and 20 minutes before the load.
        const QDateTime opened = m_now.addSecs(-(row * 5 * 3600 + 20 * 60));
        insertKeyed(QStringLiteral("smLogMenuUse"),
                    {{"sUserID", station.userId.toString()},
                     {"usmControlGUID", m_leafKeys.value(row % m_leafKeys.size())},
                     {"tOpenTime", opened},
                     {"tCloseTime", opened.addSecs((5 + row * 7 % 50) * 60)}});
    }
}

void DemoLoader::loadKeyDataLog() {
    int row = 0;
    for (const KeyDataChangeRow& change : KeyDataChanges) {
        // The administrators made these changes, alternately.
        const WorkstationRow& station = Workstations[row % 2];
        // Incremented before the time is computed, so the first change is 11 hours old, not 0.
        ++row;
        insertKeyed(QStringLiteral("smLogKeyDataUpdate"),
                    {{"sTableName", change.table.toString()},
                     {"sFieldName", change.field.toString()},
                     {"sOperate", change.operation.toString()},
                     {"sOldValue", optionalText(change.oldValue)},
                     {"sNewValue", optionalText(change.newValue)},
                     {"sHostName", station.computer.toString()},
                     {"sUserID", station.userId.toString()},
                     {"tOperateTime", m_now.addSecs(-row * 11 * 3600)},
                     {"sContent", change.content.toString()},
                     {"sKeyFieldName", change.keyField.toString()},
                     {"sKeyFieldValue", change.keyValue.toString()}});
    }
}

} // namespace

// Returns the four usable users with their plain passwords, in Users order; the disabled account
// is left out.
QList<DemoAccount> demoAccounts() {
    QList<DemoAccount> accounts;
    for (const UserRow& user : Users) {
        if (user.usable)
            accounts.append(
                {user.userId.toString(), user.userName.toString(), user.password.toString()});
    }
    return accounts;
}

DemoSummary loadDemoData(qz::db::Connection& connection) {
    // Any row in smUser, including one not loaded here, skips loading and returns an empty
    // summary, so calling this on every start leaves an existing database as it is.
    const QVariant existingUsers = connection.scalar(QStringLiteral("SELECT COUNT(*) FROM smUser"));
    if (existingUsers.toLongLong() > 0)
        return {};
    return DemoLoader(connection).load();
}

} // namespace qz::demo
