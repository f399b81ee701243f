SELECT '系统管理' AS 名称 -- 注释
FROM t