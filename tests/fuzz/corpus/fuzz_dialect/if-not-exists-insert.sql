if not exists(select * from smcontrolProperty
where usmControlGUID ='{6F9619FF-8B86-D011-B42D-00C04FC964FF}' and sProperty='Enabled')
insert into smControlProperty(usmControlGUID,sProperty
,sPropertyValueList,bUsable,sCreator,tCreateTime)
values('{6F9619FF-8B86-D011-B42D-00C04FC964FF}','Enabled','True,False',1,'admin',getdate())