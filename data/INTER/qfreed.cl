; qappfreedefault - frees what qappallocdefault allocated.
QbufFree DefImage
QsysFree DefSys
QappFree DefApp
delmacro defimage
delmacro defsys
delmacro defapp
clearnbr defimageid
clearnbr defsysid
clearnbr defappid
echo "DefApp, DefSys and DefImage are freed."
