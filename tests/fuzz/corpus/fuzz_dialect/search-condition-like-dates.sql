SELECT A.*,b.sfilename
FROM smFormClass A WITH(NOLOCK) left join smfilemanage b On a.usmfilemanageGuid=b.uguid 
 WHERE ( A.sFormClassName Like '%Frm%' ) AND ( A.tCreateTime >= '2008-01-05' AND A.tCreateTime < '2008-01-06' ) OR ( A.sFormClassName IN ('TFrmsmMenuManage','TFrmsmRoleRight')) 