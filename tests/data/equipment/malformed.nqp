<QLMB_EXE>
<NAVAL>
<Riverine DURABILITY="1" 
</NAVAL>
