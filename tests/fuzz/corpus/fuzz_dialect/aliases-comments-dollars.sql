select a.x 'name', b.y as 'other' from t a -- c
/* d */ union all select $$ $x$