-- qzsm system-management schema, T-SQL reference for SQL Server (2016 SP1 or later).
-- Kept column-for-column in step with the SQLite and PostgreSQL schemas.
-- The database collation must be case-insensitive (e.g. Chinese_PRC_CI_AS):
-- user codes, file names and factor codes are compared without regard to case.
-- '{00000000-0000-0000-0000-000000000000}' is the empty key (no row, top level,
-- all items), so references are deliberately not declared as foreign keys.
-- Batches are separated by GO; every batch is guarded and may be run again.

SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

-- Login accounts. sUserID is the user code that memberships, logs and
-- message subscriptions refer to; 'gwxsoft' is the built-in system user.
-- bUsable = 0 marks an account deleted once (the row stays until deleted again).
IF OBJECT_ID(N'dbo.smUser', N'U') IS NULL
CREATE TABLE dbo.smUser (
    uGUID uniqueidentifier NOT NULL,
    sUserID nvarchar(50) NOT NULL,
    sUserName nvarchar(100) NULL,
    sPassWord nvarchar(200) NULL,
    iUserType int NULL CONSTRAINT DF_smUser_iUserType DEFAULT (0),
    bUsable bit NULL CONSTRAINT DF_smUser_bUsable DEFAULT (1),
    sMobileNo nvarchar(50) NULL,
    sEMail nvarchar(100) NULL,
    bDesignReport bit NULL CONSTRAINT DF_smUser_bDesignReport DEFAULT (0),
    bAllowExport bit NULL CONSTRAINT DF_smUser_bAllowExport DEFAULT (1),
    uhrEmployeeGUID uniqueidentifier NULL,
    sRemark nvarchar(500) NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smUser_tCreateTime DEFAULT (GETDATE()),
    sUpdateMan nvarchar(50) NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smUser PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smUser_sUserID' AND object_id = OBJECT_ID(N'dbo.smUser'))
    CREATE UNIQUE INDEX ix_smUser_sUserID ON dbo.smUser (sUserID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smUser_uhrEmployeeGUID' AND object_id = OBJECT_ID(N'dbo.smUser'))
    CREATE INDEX ix_smUser_uhrEmployeeGUID ON dbo.smUser (uhrEmployeeGUID);
GO

-- Roles (permission groups); 'gwxsoft' is the built-in system role.
IF OBJECT_ID(N'dbo.smRole', N'U') IS NULL
CREATE TABLE dbo.smRole (
    uGUID uniqueidentifier NOT NULL,
    sRoleID nvarchar(50) NOT NULL,
    sRoleName nvarchar(100) NULL,
    sRemark nvarchar(500) NULL,
    CONSTRAINT PK_smRole PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smRole_sRoleID' AND object_id = OBJECT_ID(N'dbo.smRole'))
    CREATE INDEX ix_smRole_sRoleID ON dbo.smRole (sRoleID);
GO

-- Role membership. The user is referenced by code (smUser.sUserID), not by key;
-- the screens keep one row per user and role.
IF OBJECT_ID(N'dbo.smUserRoleRelation', N'U') IS NULL
CREATE TABLE dbo.smUserRoleRelation (
    uGUID uniqueidentifier NOT NULL,
    sUserID nvarchar(50) NOT NULL,
    usmRoleGUID uniqueidentifier NOT NULL,
    CONSTRAINT PK_smUserRoleRelation PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smUserRoleRelation_sUserID' AND object_id = OBJECT_ID(N'dbo.smUserRoleRelation'))
    CREATE INDEX ix_smUserRoleRelation_sUserID ON dbo.smUserRoleRelation (sUserID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smUserRoleRelation_usmRoleGUID' AND object_id = OBJECT_ID(N'dbo.smUserRoleRelation'))
    CREATE INDEX ix_smUserRoleRelation_usmRoleGUID ON dbo.smUserRoleRelation (usmRoleGUID);
GO

-- What a role may use: a menu entry (grant) or a form control, optionally with
-- one property value set for the role (sProperty empty = plain grant).
IF OBJECT_ID(N'dbo.smRoleRight', N'U') IS NULL
CREATE TABLE dbo.smRoleRight (
    uGUID uniqueidentifier NOT NULL,
    usmRoleGUID uniqueidentifier NOT NULL,
    usmControlGUID uniqueidentifier NOT NULL,
    sProperty nvarchar(50) NULL,
    sPropertyValue nvarchar(200) NULL,
    CONSTRAINT PK_smRoleRight PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smRoleRight_usmRoleGUID' AND object_id = OBJECT_ID(N'dbo.smRoleRight'))
    CREATE INDEX ix_smRoleRight_usmRoleGUID ON dbo.smRoleRight (usmRoleGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smRoleRight_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.smRoleRight'))
    CREATE INDEX ix_smRoleRight_usmControlGUID ON dbo.smRoleRight (usmControlGUID);
GO

-- Menu tree ('MainMenu' rows) and governed form controls ('FormControl' rows).
-- usmControlGUID is the parent entry; the empty key {00000000-...} or the row's
-- own uGUID marks a top-level entry. No foreign keys: the empty key is not a row.
IF OBJECT_ID(N'dbo.smControl', N'U') IS NULL
CREATE TABLE dbo.smControl (
    uGUID uniqueidentifier NOT NULL,
    usmControlGUID uniqueidentifier NULL,
    sControlType nvarchar(50) NOT NULL,
    sControlCode nvarchar(50) NULL,
    sControlName nvarchar(100) NULL,
    sControlCaption nvarchar(200) NULL,
    sRemark nvarchar(max) NULL,
    iFormShowModel int NULL,
    usmFormClassGUID uniqueidentifier NULL,
    iMenuOrder int NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smControl_tCreateTime DEFAULT (GETDATE()),
    CONSTRAINT PK_smControl PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smControl_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.smControl'))
    CREATE INDEX ix_smControl_usmControlGUID ON dbo.smControl (usmControlGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smControl_usmFormClassGUID' AND object_id = OBJECT_ID(N'dbo.smControl'))
    CREATE INDEX ix_smControl_usmFormClassGUID ON dbo.smControl (usmFormClassGUID);
GO

-- Properties that role rights may set on a control, with the allowed values
-- as a comma list. uGUID has a server default: rows are inserted without it.
IF OBJECT_ID(N'dbo.smControlProperty', N'U') IS NULL
CREATE TABLE dbo.smControlProperty (
    uGUID uniqueidentifier NOT NULL CONSTRAINT DF_smControlProperty_uGUID DEFAULT (NEWID()),
    usmControlGUID uniqueidentifier NOT NULL,
    sProperty nvarchar(50) NULL,
    sPropertyValueList nvarchar(max) NULL,
    bUsable bit NULL CONSTRAINT DF_smControlProperty_bUsable DEFAULT (1),
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smControlProperty_tCreateTime DEFAULT (GETDATE()),
    CONSTRAINT PK_smControlProperty PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smControlProperty_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.smControlProperty'))
    CREATE INDEX ix_smControlProperty_usmControlGUID ON dbo.smControlProperty (usmControlGUID);
GO

-- Form classes that menu entries open, and the stored module file holding them.
IF OBJECT_ID(N'dbo.smFormClass', N'U') IS NULL
CREATE TABLE dbo.smFormClass (
    uGUID uniqueidentifier NOT NULL,
    sFormClassName nvarchar(100) NULL,
    sFormClassCaption nvarchar(200) NULL,
    usmFileManageGUID uniqueidentifier NULL,
    bUsable bit NULL CONSTRAINT DF_smFormClass_bUsable DEFAULT (1),
    sRemark nvarchar(500) NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smFormClass_tCreateTime DEFAULT (GETDATE()),
    sUpdateMan nvarchar(50) NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smFormClass PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smFormClass_usmFileManageGUID' AND object_id = OBJECT_ID(N'dbo.smFormClass'))
    CREATE INDEX ix_smFormClass_usmFileManageGUID ON dbo.smFormClass (usmFileManageGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smFormClass_sFormClassName' AND object_id = OBJECT_ID(N'dbo.smFormClass'))
    CREATE INDEX ix_smFormClass_sFormClassName ON dbo.smFormClass (sFormClassName);
GO

-- Parameters a form class accepts; allowed values come from sValueList
-- (sValueType 'List') or from the query in sValueSQL ('SQL').
IF OBJECT_ID(N'dbo.smFormclassParameter', N'U') IS NULL
CREATE TABLE dbo.smFormclassParameter (
    uGUID uniqueidentifier NOT NULL,
    usmFormClassGUID uniqueidentifier NOT NULL,
    sParameterName nvarchar(100) NULL,
    sParameterCaption nvarchar(200) NULL,
    sParameterDescription nvarchar(500) NULL,
    sValueType nvarchar(50) NULL,
    sValueList nvarchar(max) NULL,
    sValueSQL nvarchar(max) NULL,
    bUsable bit NULL CONSTRAINT DF_smFormclassParameter_bUsable DEFAULT (1),
    CONSTRAINT PK_smFormclassParameter PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smFormclassParameter_usmFormClassGUID' AND object_id = OBJECT_ID(N'dbo.smFormclassParameter'))
    CREATE INDEX ix_smFormclassParameter_usmFormClassGUID ON dbo.smFormclassParameter (usmFormClassGUID);
GO

-- Values a menu entry passes for its form class's parameters (comma joined),
-- one row per entry and parameter. uGUID has a server default.
IF OBJECT_ID(N'dbo.smControlParameterValue', N'U') IS NULL
CREATE TABLE dbo.smControlParameterValue (
    uGUID uniqueidentifier NOT NULL CONSTRAINT DF_smControlParameterValue_uGUID DEFAULT (NEWID()),
    usmControlGUID uniqueidentifier NOT NULL,
    usmFormClassParameterGUID uniqueidentifier NOT NULL,
    sParameterValue nvarchar(max) NULL,
    CONSTRAINT PK_smControlParameterValue PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smControlParameterValue_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.smControlParameterValue'))
    CREATE INDEX ix_smControlParameterValue_usmControlGUID ON dbo.smControlParameterValue (usmControlGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smControlParameterValue_usmFormClassParameterGUID' AND object_id = OBJECT_ID(N'dbo.smControlParameterValue'))
    CREATE INDEX ix_smControlParameterValue_usmFormClassParameterGUID ON dbo.smControlParameterValue (usmFormClassParameterGUID);
GO

-- Program files stored in the database, found by sFileName (expected unique,
-- not enforced). tFileTime is the file's own modification time.
IF OBJECT_ID(N'dbo.smFileManage', N'U') IS NULL
CREATE TABLE dbo.smFileManage (
    uGUID uniqueidentifier NOT NULL,
    sFileName nvarchar(260) NULL,
    sFileDescription nvarchar(200) NULL,
    gFile varbinary(max) NULL,
    tFileTime datetime NULL,
    tUploadTime datetime NULL,
    sUploadMan nvarchar(50) NULL,
    sRemark nvarchar(500) NULL,
    CONSTRAINT PK_smFileManage PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smFileManage_sFileName' AND object_id = OBJECT_ID(N'dbo.smFileManage'))
    CREATE INDEX ix_smFileManage_sFileName ON dbo.smFileManage (sFileName);
GO

-- Update packages already applied, by package number.
IF OBJECT_ID(N'dbo.smUpdateHistory', N'U') IS NULL
CREATE TABLE dbo.smUpdateHistory (
    iUpdatePackageId int NOT NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smUpdateHistory PRIMARY KEY (iUpdatePackageId)
);
GO

-- System parameters as code/value pairs (smSMSHost, smSMSPort, ...).
IF OBJECT_ID(N'dbo.smParameter', N'U') IS NULL
CREATE TABLE dbo.smParameter (
    sParameterNo nvarchar(50) NOT NULL,
    sParameterValue nvarchar(max) NULL,
    CONSTRAINT PK_smParameter PRIMARY KEY (sParameterNo)
);
GO

-- One row per login. uGUID is a surrogate key so that single rows can be deleted;
-- writers need not supply it.
IF OBJECT_ID(N'dbo.smLogLogin', N'U') IS NULL
CREATE TABLE dbo.smLogLogin (
    uGUID uniqueidentifier NOT NULL CONSTRAINT DF_smLogLogin_uGUID DEFAULT (NEWID()),
    sUserID nvarchar(50) NULL,
    sComputerName nvarchar(100) NULL,
    sIPAddress nvarchar(50) NULL,
    tLogintime datetime NULL,
    tLogoutTime datetime NULL,
    CONSTRAINT PK_smLogLogin PRIMARY KEY (uGUID)
);
-- A table of an older database without the key gets it, each row a new value.
IF COL_LENGTH(N'dbo.smLogLogin', N'uGUID') IS NULL
BEGIN
    ALTER TABLE dbo.smLogLogin ADD uGUID uniqueidentifier NOT NULL
        CONSTRAINT DF_smLogLogin_uGUID DEFAULT (NEWID()) WITH VALUES;
    EXEC (N'ALTER TABLE dbo.smLogLogin ADD CONSTRAINT PK_smLogLogin PRIMARY KEY (uGUID)');
END
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogLogin_sUserID' AND object_id = OBJECT_ID(N'dbo.smLogLogin'))
    CREATE INDEX ix_smLogLogin_sUserID ON dbo.smLogLogin (sUserID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogLogin_tLogintime' AND object_id = OBJECT_ID(N'dbo.smLogLogin'))
    CREATE INDEX ix_smLogLogin_tLogintime ON dbo.smLogLogin (tLogintime);
GO

-- One row per opening of a menu entry. uGUID is a surrogate key, as above.
IF OBJECT_ID(N'dbo.smLogMenuUse', N'U') IS NULL
CREATE TABLE dbo.smLogMenuUse (
    uGUID uniqueidentifier NOT NULL CONSTRAINT DF_smLogMenuUse_uGUID DEFAULT (NEWID()),
    sUserID nvarchar(50) NULL,
    usmControlGUID uniqueidentifier NULL,
    tOpenTime datetime NULL,
    tCloseTime datetime NULL,
    CONSTRAINT PK_smLogMenuUse PRIMARY KEY (uGUID)
);
IF COL_LENGTH(N'dbo.smLogMenuUse', N'uGUID') IS NULL
BEGIN
    ALTER TABLE dbo.smLogMenuUse ADD uGUID uniqueidentifier NOT NULL
        CONSTRAINT DF_smLogMenuUse_uGUID DEFAULT (NEWID()) WITH VALUES;
    EXEC (N'ALTER TABLE dbo.smLogMenuUse ADD CONSTRAINT PK_smLogMenuUse PRIMARY KEY (uGUID)');
END
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogMenuUse_sUserID' AND object_id = OBJECT_ID(N'dbo.smLogMenuUse'))
    CREATE INDEX ix_smLogMenuUse_sUserID ON dbo.smLogMenuUse (sUserID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogMenuUse_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.smLogMenuUse'))
    CREATE INDEX ix_smLogMenuUse_usmControlGUID ON dbo.smLogMenuUse (usmControlGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogMenuUse_tOpenTime' AND object_id = OBJECT_ID(N'dbo.smLogMenuUse'))
    CREATE INDEX ix_smLogMenuUse_tOpenTime ON dbo.smLogMenuUse (tOpenTime);
GO

-- One row per change of key data.
IF OBJECT_ID(N'dbo.smLogKeyDataUpdate', N'U') IS NULL
CREATE TABLE dbo.smLogKeyDataUpdate (
    uGUID uniqueidentifier NOT NULL,
    sTableName nvarchar(100) NULL,
    sFieldName nvarchar(100) NULL,
    sOperate nvarchar(50) NULL,
    sOldValue nvarchar(max) NULL,
    sNewValue nvarchar(max) NULL,
    sHostName nvarchar(100) NULL,
    sUserID nvarchar(50) NULL,
    tOperateTime datetime NULL,
    sContent nvarchar(max) NULL,
    sKeyFieldName nvarchar(100) NULL,
    sKeyFieldValue nvarchar(500) NULL,
    CONSTRAINT PK_smLogKeyDataUpdate PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogKeyDataUpdate_sUserID' AND object_id = OBJECT_ID(N'dbo.smLogKeyDataUpdate'))
    CREATE INDEX ix_smLogKeyDataUpdate_sUserID ON dbo.smLogKeyDataUpdate (sUserID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLogKeyDataUpdate_tOperateTime' AND object_id = OBJECT_ID(N'dbo.smLogKeyDataUpdate'))
    CREATE INDEX ix_smLogKeyDataUpdate_tOperateTime ON dbo.smLogKeyDataUpdate (tOperateTime);
GO

-- Groups of message items; fImage is a BMP icon.
IF OBJECT_ID(N'dbo.smMsgGroup', N'U') IS NULL
CREATE TABLE dbo.smMsgGroup (
    uGUID uniqueidentifier NOT NULL,
    sGroupID nvarchar(50) NULL,
    sGroupName nvarchar(100) NULL,
    sRemark nvarchar(500) NULL,
    iShowOrder int NULL,
    fImage varbinary(max) NULL,
    CONSTRAINT PK_smMsgGroup PRIMARY KEY (uGUID)
);
GO

-- Message definitions. sContentType 'TEXT': sSendContent is the text; 'SQL': a query
-- yielding it. iMsgValidTime is the send interval in minutes.
IF OBJECT_ID(N'dbo.smMsgItems', N'U') IS NULL
CREATE TABLE dbo.smMsgItems (
    uGUID uniqueidentifier NOT NULL,
    usmMsgGroupGUID uniqueidentifier NULL,
    sMsgItemID nvarchar(50) NULL,
    bUsable bit NULL CONSTRAINT DF_smMsgItems_bUsable DEFAULT (1),
    usmControlGUID uniqueidentifier NULL,
    tNextSendTime datetime NULL,
    iMsgValidTime int NULL,
    tExpTime datetime NULL,
    sDescription nvarchar(500) NULL,
    sTitle nvarchar(200) NULL,
    sContentType nvarchar(50) NULL,
    sSendContent nvarchar(max) NULL,
    bsave bit NULL,
    iShowOrder int NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smMsgItems_tCreateTime DEFAULT (GETDATE()),
    sUpdateMan nvarchar(50) NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smMsgItems PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smMsgItems_usmMsgGroupGUID' AND object_id = OBJECT_ID(N'dbo.smMsgItems'))
    CREATE INDEX ix_smMsgItems_usmMsgGroupGUID ON dbo.smMsgItems (usmMsgGroupGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smMsgItems_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.smMsgItems'))
    CREATE INDEX ix_smMsgItems_usmControlGUID ON dbo.smMsgItems (usmControlGUID);
GO

-- Computed values usable in message contents and conditions as [sFactorID].
-- usmMsgItemsGUID is the empty key for factors shared by all items.
IF OBJECT_ID(N'dbo.smMsgFactor', N'U') IS NULL
CREATE TABLE dbo.smMsgFactor (
    uGUID uniqueidentifier NOT NULL,
    usmMsgItemsGUID uniqueidentifier NULL,
    sFactorID nvarchar(50) NULL,
    sFactorName nvarchar(100) NULL,
    sDiscription nvarchar(500) NULL,
    sDataType nvarchar(50) NULL,
    sFactorType nvarchar(50) NULL,
    sValue nvarchar(max) NULL,
    sValuebySQl nvarchar(max) NULL,
    sValuebyList nvarchar(max) NULL,
    iOrder int NULL,
    bUsable bit NULL CONSTRAINT DF_smMsgFactor_bUsable DEFAULT (1),
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smMsgFactor_tCreateTime DEFAULT (GETDATE()),
    sUpdateMan nvarchar(50) NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smMsgFactor PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smMsgFactor_usmMsgItemsGUID' AND object_id = OBJECT_ID(N'dbo.smMsgFactor'))
    CREATE INDEX ix_smMsgFactor_usmMsgItemsGUID ON dbo.smMsgFactor (usmMsgItemsGUID);
GO

-- Message subscriptions: which user receives which item, by which channel
-- (sSendType SYS/SMS) and how a prompt is shown (sShowType).
IF OBJECT_ID(N'dbo.smMsgUserRelation', N'U') IS NULL
CREATE TABLE dbo.smMsgUserRelation (
    uGUID uniqueidentifier NOT NULL,
    usmUserGUID uniqueidentifier NOT NULL,
    usmMsgItemsGUID uniqueidentifier NOT NULL,
    sSendType nvarchar(50) NULL CONSTRAINT DF_smMsgUserRelation_sSendType DEFAULT ('SYS'),
    sShowType nvarchar(50) NULL CONSTRAINT DF_smMsgUserRelation_sShowType DEFAULT ('Work'),
    sSendCondition nvarchar(max) NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smMsgUserRelation_tCreateTime DEFAULT (GETDATE()),
    CONSTRAINT PK_smMsgUserRelation PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smMsgUserRelation_usmUserGUID' AND object_id = OBJECT_ID(N'dbo.smMsgUserRelation'))
    CREATE INDEX ix_smMsgUserRelation_usmUserGUID ON dbo.smMsgUserRelation (usmUserGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smMsgUserRelation_usmMsgItemsGUID' AND object_id = OBJECT_ID(N'dbo.smMsgUserRelation'))
    CREATE INDEX ix_smMsgUserRelation_usmMsgItemsGUID ON dbo.smMsgUserRelation (usmMsgItemsGUID);
GO

-- Companies served by the installation. Code and names are kept unique by the
-- company screen; at most one row has bDefault = 1.
IF OBJECT_ID(N'dbo.smLocalCompany', N'U') IS NULL
CREATE TABLE dbo.smLocalCompany (
    uGUID uniqueidentifier NOT NULL,
    iCompanyID int NULL,
    sCompanyCode nvarchar(50) NULL,
    sCompanyName nvarchar(200) NULL,
    sCNCompanyFullName nvarchar(500) NULL,
    sENCompanyFullName nvarchar(500) NULL,
    sAddress nvarchar(500) NULL,
    sAddressEn nvarchar(500) NULL,
    sCity nvarchar(100) NULL,
    sState nvarchar(100) NULL,
    sCountryNo nvarchar(50) NULL,
    sLinkman nvarchar(100) NULL,
    sTelephone nvarchar(50) NULL,
    sFax nvarchar(50) NULL,
    sEmail nvarchar(100) NULL,
    sPostCode nvarchar(50) NULL,
    sHomePage nvarchar(200) NULL,
    sBankName nvarchar(200) NULL,
    sAccounts nvarchar(200) NULL,
    gLogo varbinary(max) NULL,
    bDefault bit NULL CONSTRAINT DF_smLocalCompany_bDefault DEFAULT (0),
    bUsable bit NULL CONSTRAINT DF_smLocalCompany_bUsable DEFAULT (1),
    sRemark nvarchar(500) NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smLocalCompany_tCreateTime DEFAULT (GETDATE()),
    sUpdateMan nvarchar(50) NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smLocalCompany PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLocalCompany_sCompanyCode' AND object_id = OBJECT_ID(N'dbo.smLocalCompany'))
    CREATE INDEX ix_smLocalCompany_sCompanyCode ON dbo.smLocalCompany (sCompanyCode);
GO

-- Tree of published link addresses; usmLinkAddressGUID is the parent (empty key
-- or the row's own uGUID at the top level). sLinkCode is required and unique.
IF OBJECT_ID(N'dbo.smLinkAddress', N'U') IS NULL
CREATE TABLE dbo.smLinkAddress (
    uGUID uniqueidentifier NOT NULL,
    usmLinkAddressGUID uniqueidentifier NULL,
    sLinkCode nvarchar(50) NOT NULL,
    sLinkName nvarchar(100) NULL,
    sLinkAddress nvarchar(500) NULL,
    sRemark nvarchar(500) NULL,
    iOrderNo int NULL,
    sCreator nvarchar(50) NULL,
    tCreateTime datetime NULL CONSTRAINT DF_smLinkAddress_tCreateTime DEFAULT (GETDATE()),
    sUpdateMan nvarchar(50) NULL,
    tUpdateTime datetime NULL,
    CONSTRAINT PK_smLinkAddress PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLinkAddress_usmLinkAddressGUID' AND object_id = OBJECT_ID(N'dbo.smLinkAddress'))
    CREATE INDEX ix_smLinkAddress_usmLinkAddressGUID ON dbo.smLinkAddress (usmLinkAddressGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_smLinkAddress_sLinkCode' AND object_id = OBJECT_ID(N'dbo.smLinkAddress'))
    CREATE UNIQUE INDEX ix_smLinkAddress_sLinkCode ON dbo.smLinkAddress (sLinkCode);
GO

-- Host HR tables: only the columns this module reads.
IF OBJECT_ID(N'dbo.hrEmployee', N'U') IS NULL
CREATE TABLE dbo.hrEmployee (
    uGUID uniqueidentifier NOT NULL,
    sEmployeeNo nvarchar(50) NULL,
    sEmployeeNameCN nvarchar(100) NULL,
    uhrDeptGUID uniqueidentifier NULL,
    CONSTRAINT PK_hrEmployee PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_hrEmployee_uhrDeptGUID' AND object_id = OBJECT_ID(N'dbo.hrEmployee'))
    CREATE INDEX ix_hrEmployee_uhrDeptGUID ON dbo.hrEmployee (uhrDeptGUID);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_hrEmployee_sEmployeeNo' AND object_id = OBJECT_ID(N'dbo.hrEmployee'))
    CREATE INDEX ix_hrEmployee_sEmployeeNo ON dbo.hrEmployee (sEmployeeNo);
GO

IF OBJECT_ID(N'dbo.hrDept', N'U') IS NULL
CREATE TABLE dbo.hrDept (
    uGUID uniqueidentifier NOT NULL,
    sDeptName nvarchar(100) NULL,
    CONSTRAINT PK_hrDept PRIMARY KEY (uGUID)
);
GO

-- Flow-chart nodes that open a menu entry (host table; cleared when the entry
-- is deleted). uGUID is a surrogate key with a server default.
IF OBJECT_ID(N'dbo.pbFlowChartNodeMenu', N'U') IS NULL
CREATE TABLE dbo.pbFlowChartNodeMenu (
    uGUID uniqueidentifier NOT NULL CONSTRAINT DF_pbFlowChartNodeMenu_uGUID DEFAULT (NEWID()),
    usmControlGUID uniqueidentifier NULL,
    CONSTRAINT PK_pbFlowChartNodeMenu PRIMARY KEY (uGUID)
);
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'ix_pbFlowChartNodeMenu_usmControlGUID' AND object_id = OBJECT_ID(N'dbo.pbFlowChartNodeMenu'))
    CREATE INDEX ix_pbFlowChartNodeMenu_usmControlGUID ON dbo.pbFlowChartNodeMenu (usmControlGUID);
GO

-- Conflicting property rights of one user: for every control and property that
-- the user's roles set to more than one distinct value, one row with the number
-- of distinct values. No rows means no conflict.
CREATE OR ALTER PROCEDURE dbo.smCheckUserRight
    @sUserID nvarchar(50)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT c.sControlName AS scontrolname,
           c.sControlCaption AS sControlCaption,
           r.sProperty AS sproperty,
           COUNT(DISTINCT r.sPropertyValue) AS sCount,
           c.sControlType AS sControlType
    FROM dbo.smUserRoleRelation ur
    JOIN dbo.smRole ro ON ro.uGUID = ur.usmRoleGUID
    JOIN dbo.smRoleRight r ON r.usmRoleGUID = ro.uGUID
    JOIN dbo.smControl c ON c.uGUID = r.usmControlGUID
    WHERE ur.sUserID = @sUserID
      AND r.sProperty IS NOT NULL
      AND LTRIM(RTRIM(r.sProperty)) <> ''
    GROUP BY c.uGUID, c.sControlName, c.sControlCaption, c.sControlType, r.sProperty
    HAVING COUNT(DISTINCT r.sPropertyValue) > 1
    ORDER BY c.sControlName, r.sProperty;
END;
GO
