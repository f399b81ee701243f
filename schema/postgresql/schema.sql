-- qzsm system-management schema for PostgreSQL 15.
--
-- All objects live in schema dbo (the application's SQL qualifies some names
-- with dbo.). Identifiers are unquoted, so PostgreSQL stores them in lower
-- case; the mixed case below is only for reading.
--
-- Column types follow the first letter of the column name:
--   s  citext (case-insensitive text)
--   i  integer
--   b  smallint 0/1 (the application compares flags with 0 and 1)
--   t  timestamp(3), local time without zone
--   u  citext holding '{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}' (uuid would lose
--      the braces and the upper case)
--   g, f  bytea
--
-- '{00000000-0000-0000-0000-000000000000}' is the empty key (no row, top level,
-- all items), so references are deliberately not declared as foreign keys.
-- Every statement is idempotent: running the file again changes nothing.

CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public;
CREATE SCHEMA IF NOT EXISTS dbo;
SET search_path = dbo, public;

-- Current local time, millisecond precision (counterpart of T-SQL GETDATE()).
CREATE OR REPLACE FUNCTION dbo.getdate() RETURNS timestamp(3)
LANGUAGE sql STABLE
AS $$ SELECT localtimestamp(3) $$;

-- New random GUID in braced upper-case text form (counterpart of T-SQL NEWID()).
CREATE OR REPLACE FUNCTION dbo.newid() RETURNS citext
LANGUAGE sql VOLATILE
SET search_path = dbo, public
AS $$ SELECT ('{' || upper(gen_random_uuid()::text) || '}')::public.citext $$;

-- Time-ordered ("comb") GUID: random first 20 hex digits, then the last 12 digits
-- encode local now() like a SQL Server datetime tail: 4 digits = whole days since
-- 1900-01-01, 8 digits = floor((fraction of day + 2) * 1e9) as unsigned 32 bits,
-- both high byte first. Keys made later sort later on the last group.
CREATE OR REPLACE FUNCTION dbo.newcombguid() RETURNS citext
LANGUAGE sql VOLATILE
SET search_path = dbo, public
AS $$
SELECT ('{'
        || left(upper(gen_random_uuid()::text), 24)
        || lpad(upper(to_hex((n::date - date '1900-01-01') % 65536)), 4, '0')
        || lpad(upper(to_hex(floor((extract(epoch FROM n - date_trunc('day', n)) / 86400 + 2)
                                   * 1000000000)::bigint)), 8, '0')
        || '}')::public.citext
FROM (SELECT localtimestamp AS n) AS clock
$$;

-- Login accounts. sUserID is the user code that memberships, logs and
-- message subscriptions refer to; 'gwxsoft' is the built-in system user.
-- bUsable = 0 marks an account deleted once (the row stays until deleted again).
CREATE TABLE IF NOT EXISTS smUser (
    uGUID citext NOT NULL PRIMARY KEY,
    sUserID citext NOT NULL,
    sUserName citext,
    sPassWord citext,
    iUserType integer DEFAULT 0,
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1)),
    sMobileNo citext,
    sEMail citext,
    bDesignReport smallint DEFAULT 0 CHECK (bDesignReport IN (0,1)),
    bAllowExport smallint DEFAULT 1 CHECK (bAllowExport IN (0,1)),
    uhrEmployeeGUID citext,
    sRemark citext,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate(),
    sUpdateMan citext,
    tUpdateTime timestamp(3)
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_smUser_sUserID ON smUser (sUserID);
CREATE INDEX IF NOT EXISTS ix_smUser_uhrEmployeeGUID ON smUser (uhrEmployeeGUID);

-- Roles (permission groups); 'gwxsoft' is the built-in system role.
CREATE TABLE IF NOT EXISTS smRole (
    uGUID citext NOT NULL PRIMARY KEY,
    sRoleID citext NOT NULL,
    sRoleName citext,
    sRemark citext
);
CREATE INDEX IF NOT EXISTS ix_smRole_sRoleID ON smRole (sRoleID);

-- Role membership. The user is referenced by code (smUser.sUserID), not by key;
-- the screens keep one row per user and role.
CREATE TABLE IF NOT EXISTS smUserRoleRelation (
    uGUID citext NOT NULL PRIMARY KEY,
    sUserID citext NOT NULL,
    usmRoleGUID citext NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_smUserRoleRelation_sUserID ON smUserRoleRelation (sUserID);
CREATE INDEX IF NOT EXISTS ix_smUserRoleRelation_usmRoleGUID ON smUserRoleRelation (usmRoleGUID);

-- What a role may use: a menu entry (grant) or a form control, optionally with
-- one property value set for the role (sProperty empty = plain grant).
CREATE TABLE IF NOT EXISTS smRoleRight (
    uGUID citext NOT NULL PRIMARY KEY,
    usmRoleGUID citext NOT NULL,
    usmControlGUID citext NOT NULL,
    sProperty citext,
    sPropertyValue citext
);
CREATE INDEX IF NOT EXISTS ix_smRoleRight_usmRoleGUID ON smRoleRight (usmRoleGUID);
CREATE INDEX IF NOT EXISTS ix_smRoleRight_usmControlGUID ON smRoleRight (usmControlGUID);

-- Menu tree ('MainMenu' rows) and governed form controls ('FormControl' rows).
-- usmControlGUID is the parent entry; the empty key {00000000-...} or the row's
-- own uGUID marks a top-level entry. No foreign keys: the empty key is not a row.
CREATE TABLE IF NOT EXISTS smControl (
    uGUID citext NOT NULL PRIMARY KEY,
    usmControlGUID citext,
    sControlType citext NOT NULL,
    sControlCode citext,
    sControlName citext,
    sControlCaption citext,
    sRemark citext,
    iFormShowModel integer,
    usmFormClassGUID citext,
    iMenuOrder integer,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate()
);
CREATE INDEX IF NOT EXISTS ix_smControl_usmControlGUID ON smControl (usmControlGUID);
CREATE INDEX IF NOT EXISTS ix_smControl_usmFormClassGUID ON smControl (usmFormClassGUID);

-- Properties that role rights may set on a control, with the allowed values
-- as a comma list. uGUID has a server default: rows are inserted without it.
CREATE TABLE IF NOT EXISTS smControlProperty (
    uGUID citext NOT NULL PRIMARY KEY DEFAULT newid(),
    usmControlGUID citext NOT NULL,
    sProperty citext,
    sPropertyValueList citext,
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1)),
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate()
);
CREATE INDEX IF NOT EXISTS ix_smControlProperty_usmControlGUID ON smControlProperty (usmControlGUID);

-- Form classes that menu entries open, and the stored module file holding them.
CREATE TABLE IF NOT EXISTS smFormClass (
    uGUID citext NOT NULL PRIMARY KEY,
    sFormClassName citext,
    sFormClassCaption citext,
    usmFileManageGUID citext,
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1)),
    sRemark citext,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate(),
    sUpdateMan citext,
    tUpdateTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smFormClass_usmFileManageGUID ON smFormClass (usmFileManageGUID);
CREATE INDEX IF NOT EXISTS ix_smFormClass_sFormClassName ON smFormClass (sFormClassName);

-- Parameters a form class accepts; allowed values come from sValueList
-- (sValueType 'List') or from the query in sValueSQL ('SQL').
CREATE TABLE IF NOT EXISTS smFormclassParameter (
    uGUID citext NOT NULL PRIMARY KEY,
    usmFormClassGUID citext NOT NULL,
    sParameterName citext,
    sParameterCaption citext,
    sParameterDescription citext,
    sValueType citext,
    sValueList citext,
    sValueSQL citext,
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1))
);
CREATE INDEX IF NOT EXISTS ix_smFormclassParameter_usmFormClassGUID ON smFormclassParameter (usmFormClassGUID);

-- Values a menu entry passes for its form class's parameters (comma joined),
-- one row per entry and parameter. uGUID has a server default.
CREATE TABLE IF NOT EXISTS smControlParameterValue (
    uGUID citext NOT NULL PRIMARY KEY DEFAULT newid(),
    usmControlGUID citext NOT NULL,
    usmFormClassParameterGUID citext NOT NULL,
    sParameterValue citext
);
CREATE INDEX IF NOT EXISTS ix_smControlParameterValue_usmControlGUID ON smControlParameterValue (usmControlGUID);
CREATE INDEX IF NOT EXISTS ix_smControlParameterValue_usmFormClassParameterGUID ON smControlParameterValue (usmFormClassParameterGUID);

-- Program files stored in the database, found by sFileName (expected unique,
-- not enforced). tFileTime is the file's own modification time.
CREATE TABLE IF NOT EXISTS smFileManage (
    uGUID citext NOT NULL PRIMARY KEY,
    sFileName citext,
    sFileDescription citext,
    gFile bytea,
    tFileTime timestamp(3),
    tUploadTime timestamp(3),
    sUploadMan citext,
    sRemark citext
);
CREATE INDEX IF NOT EXISTS ix_smFileManage_sFileName ON smFileManage (sFileName);

-- Update packages already applied, by package number.
CREATE TABLE IF NOT EXISTS smUpdateHistory (
    iUpdatePackageId integer NOT NULL PRIMARY KEY,
    tUpdateTime timestamp(3)
);

-- System parameters as code/value pairs (smSMSHost, smSMSPort, ...).
CREATE TABLE IF NOT EXISTS smParameter (
    sParameterNo citext NOT NULL PRIMARY KEY,
    sParameterValue citext
);

-- One row per login. uGUID is a surrogate key so that single rows can be deleted;
-- writers need not supply it.
CREATE TABLE IF NOT EXISTS smLogLogin (
    uGUID citext NOT NULL PRIMARY KEY DEFAULT newid(),
    sUserID citext,
    sComputerName citext,
    sIPAddress citext,
    tLogintime timestamp(3),
    tLogoutTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smLogLogin_sUserID ON smLogLogin (sUserID);
CREATE INDEX IF NOT EXISTS ix_smLogLogin_tLogintime ON smLogLogin (tLogintime);

-- One row per opening of a menu entry. uGUID is a surrogate key, as above.
CREATE TABLE IF NOT EXISTS smLogMenuUse (
    uGUID citext NOT NULL PRIMARY KEY DEFAULT newid(),
    sUserID citext,
    usmControlGUID citext,
    tOpenTime timestamp(3),
    tCloseTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smLogMenuUse_sUserID ON smLogMenuUse (sUserID);
CREATE INDEX IF NOT EXISTS ix_smLogMenuUse_usmControlGUID ON smLogMenuUse (usmControlGUID);
CREATE INDEX IF NOT EXISTS ix_smLogMenuUse_tOpenTime ON smLogMenuUse (tOpenTime);

-- One row per change of key data.
CREATE TABLE IF NOT EXISTS smLogKeyDataUpdate (
    uGUID citext NOT NULL PRIMARY KEY,
    sTableName citext,
    sFieldName citext,
    sOperate citext,
    sOldValue citext,
    sNewValue citext,
    sHostName citext,
    sUserID citext,
    tOperateTime timestamp(3),
    sContent citext,
    sKeyFieldName citext,
    sKeyFieldValue citext
);
CREATE INDEX IF NOT EXISTS ix_smLogKeyDataUpdate_sUserID ON smLogKeyDataUpdate (sUserID);
CREATE INDEX IF NOT EXISTS ix_smLogKeyDataUpdate_tOperateTime ON smLogKeyDataUpdate (tOperateTime);

-- Groups of message items; fImage is a BMP icon.
CREATE TABLE IF NOT EXISTS smMsgGroup (
    uGUID citext NOT NULL PRIMARY KEY,
    sGroupID citext,
    sGroupName citext,
    sRemark citext,
    iShowOrder integer,
    fImage bytea
);

-- Message definitions. sContentType 'TEXT': sSendContent is the text; 'SQL': a query
-- yielding it. iMsgValidTime is the send interval in minutes.
CREATE TABLE IF NOT EXISTS smMsgItems (
    uGUID citext NOT NULL PRIMARY KEY,
    usmMsgGroupGUID citext,
    sMsgItemID citext,
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1)),
    usmControlGUID citext,
    tNextSendTime timestamp(3),
    iMsgValidTime integer,
    tExpTime timestamp(3),
    sDescription citext,
    sTitle citext,
    sContentType citext,
    sSendContent citext,
    bsave smallint CHECK (bsave IN (0,1)),
    iShowOrder integer,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate(),
    sUpdateMan citext,
    tUpdateTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smMsgItems_usmMsgGroupGUID ON smMsgItems (usmMsgGroupGUID);
CREATE INDEX IF NOT EXISTS ix_smMsgItems_usmControlGUID ON smMsgItems (usmControlGUID);

-- Computed values usable in message contents and conditions as [sFactorID].
-- usmMsgItemsGUID is the empty key for factors shared by all items.
CREATE TABLE IF NOT EXISTS smMsgFactor (
    uGUID citext NOT NULL PRIMARY KEY,
    usmMsgItemsGUID citext,
    sFactorID citext,
    sFactorName citext,
    sDiscription citext,
    sDataType citext,
    sFactorType citext,
    sValue citext,
    sValuebySQl citext,
    sValuebyList citext,
    iOrder integer,
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1)),
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate(),
    sUpdateMan citext,
    tUpdateTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smMsgFactor_usmMsgItemsGUID ON smMsgFactor (usmMsgItemsGUID);

-- Message subscriptions: which user receives which item, by which channel
-- (sSendType SYS/SMS) and how a prompt is shown (sShowType).
CREATE TABLE IF NOT EXISTS smMsgUserRelation (
    uGUID citext NOT NULL PRIMARY KEY,
    usmUserGUID citext NOT NULL,
    usmMsgItemsGUID citext NOT NULL,
    sSendType citext DEFAULT 'SYS',
    sShowType citext DEFAULT 'Work',
    sSendCondition citext,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate()
);
CREATE INDEX IF NOT EXISTS ix_smMsgUserRelation_usmUserGUID ON smMsgUserRelation (usmUserGUID);
CREATE INDEX IF NOT EXISTS ix_smMsgUserRelation_usmMsgItemsGUID ON smMsgUserRelation (usmMsgItemsGUID);

-- Companies served by the installation. Code and names are kept unique by the
-- company screen; at most one row has bDefault = 1.
CREATE TABLE IF NOT EXISTS smLocalCompany (
    uGUID citext NOT NULL PRIMARY KEY,
    iCompanyID integer,
    sCompanyCode citext,
    sCompanyName citext,
    sCNCompanyFullName citext,
    sENCompanyFullName citext,
    sAddress citext,
    sAddressEn citext,
    sCity citext,
    sState citext,
    sCountryNo citext,
    sLinkman citext,
    sTelephone citext,
    sFax citext,
    sEmail citext,
    sPostCode citext,
    sHomePage citext,
    sBankName citext,
    sAccounts citext,
    gLogo bytea,
    bDefault smallint DEFAULT 0 CHECK (bDefault IN (0,1)),
    bUsable smallint DEFAULT 1 CHECK (bUsable IN (0,1)),
    sRemark citext,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate(),
    sUpdateMan citext,
    tUpdateTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smLocalCompany_sCompanyCode ON smLocalCompany (sCompanyCode);

-- Tree of published link addresses; usmLinkAddressGUID is the parent (empty key
-- or the row's own uGUID at the top level). sLinkCode is required and unique.
CREATE TABLE IF NOT EXISTS smLinkAddress (
    uGUID citext NOT NULL PRIMARY KEY,
    usmLinkAddressGUID citext,
    sLinkCode citext NOT NULL,
    sLinkName citext,
    sLinkAddress citext,
    sRemark citext,
    iOrderNo integer,
    sCreator citext,
    tCreateTime timestamp(3) DEFAULT getdate(),
    sUpdateMan citext,
    tUpdateTime timestamp(3)
);
CREATE INDEX IF NOT EXISTS ix_smLinkAddress_usmLinkAddressGUID ON smLinkAddress (usmLinkAddressGUID);
CREATE UNIQUE INDEX IF NOT EXISTS ix_smLinkAddress_sLinkCode ON smLinkAddress (sLinkCode);

-- Host HR tables: only the columns this module reads.
CREATE TABLE IF NOT EXISTS hrEmployee (
    uGUID citext NOT NULL PRIMARY KEY,
    sEmployeeNo citext,
    sEmployeeNameCN citext,
    uhrDeptGUID citext
);
CREATE INDEX IF NOT EXISTS ix_hrEmployee_uhrDeptGUID ON hrEmployee (uhrDeptGUID);
CREATE INDEX IF NOT EXISTS ix_hrEmployee_sEmployeeNo ON hrEmployee (sEmployeeNo);

CREATE TABLE IF NOT EXISTS hrDept (
    uGUID citext NOT NULL PRIMARY KEY,
    sDeptName citext
);

-- Flow-chart nodes that open a menu entry (host table; cleared when the entry
-- is deleted). uGUID is a surrogate key with a server default.
CREATE TABLE IF NOT EXISTS pbFlowChartNodeMenu (
    uGUID citext NOT NULL PRIMARY KEY DEFAULT newid(),
    usmControlGUID citext
);
CREATE INDEX IF NOT EXISTS ix_pbFlowChartNodeMenu_usmControlGUID ON pbFlowChartNodeMenu (usmControlGUID);

-- Conflicting property rights of one user: for every control and property that
-- the user's roles set to more than one distinct value, one row with the number
-- of distinct values. No rows means no conflict. The user code is citext so the
-- lookup ignores case.
CREATE OR REPLACE FUNCTION dbo.smCheckUserRight(p_user citext)
RETURNS TABLE (scontrolname citext,
               scontrolcaption citext,
               sproperty citext,
               scount integer,
               scontroltype citext)
LANGUAGE sql STABLE
SET search_path = dbo, public
AS $$
SELECT c.sControlName AS scontrolname,
       c.sControlCaption AS sControlCaption,
       r.sProperty AS sproperty,
       COUNT(DISTINCT r.sPropertyValue)::integer AS sCount,
       c.sControlType AS sControlType
FROM dbo.smUserRoleRelation ur
JOIN dbo.smRole ro ON ro.uGUID = ur.usmRoleGUID
JOIN dbo.smRoleRight r ON r.usmRoleGUID = ro.uGUID
JOIN dbo.smControl c ON c.uGUID = r.usmControlGUID
WHERE ur.sUserID = p_user
  AND r.sProperty IS NOT NULL
  AND btrim(r.sProperty) <> ''
GROUP BY c.uGUID, c.sControlName, c.sControlCaption, c.sControlType, r.sProperty
HAVING COUNT(DISTINCT r.sPropertyValue) > 1
ORDER BY c.sControlName, r.sProperty
$$;
