; qappallocdefault - allocates the library application, a host system and an
; image buffer of 640 x 480 pixels, 8 bits, and names them DefApp, DefSys
; and DefImage. qappfreedefault frees them again.
setnbr defappid [QappAlloc Q_DEFAULT 0]
setnbr defsysid [QsysAlloc Q_SYSTEM_HOST Q_DEFAULT Q_DEFAULT 0]
setnbr defimageid [QbufAlloc2d [getnbr defsysid] 640 480 (8 + Q_UNSIGNED) (Q_IMAGE + Q_PROC) 0]
macro defapp [getnbr defappid]
macro defsys [getnbr defsysid]
macro defimage [getnbr defimageid]
QbufClear DefImage 0
echo "DefApp, DefSys and DefImage are allocated."
