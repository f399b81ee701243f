SELECT c.sControlName AS scontrolname,
       c.sControlCaption AS sControlCaption,
       r.sProperty AS sproperty,
       COUNT(DISTINCT r.sPropertyValue) AS sCount,
       c.sControlType AS sControlType
FROM smUserRoleRelation ur
JOIN smRole ro ON ro.uGUID = ur.usmRoleGUID
JOIN smRoleRight r ON r.usmRoleGUID = ro.uGUID
JOIN smControl c ON c.uGUID = r.usmControlGUID
WHERE ur.sUserID = :sUserID
  AND r.sProperty IS NOT NULL
  AND trim(r.sProperty) <> ''
GROUP BY c.uGUID, c.sControlName, c.sControlCaption, c.sControlType, r.sProperty
HAVING COUNT(DISTINCT r.sPropertyValue) > 1
ORDER BY c.sControlName, r.sProperty
