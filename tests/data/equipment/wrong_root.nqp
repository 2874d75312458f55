<NAVAL>
<Riverine DURABILITY="1" />
</NAVAL>
