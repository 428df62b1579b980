/* Quillon generated digitizer settings */

QdivIdedizi(QorDigitizer, 4011, 0.500000) ;
QdivIdedizi(QorDigitizer, 4331, 1234.567800) ;
QdigChannel(QorDigitizer, -2147483648) ;
QdigChannel(QorDigitizer, 1077936128) ;
/* The type is Q_CH1 plus Q_BLACK_REF, 1073741824 + 4003; 37.9 is cut to 37. */
QdigReference(QorDigitizer, 1073745827, 37) ;
QdivIdedizi(QorDigitizer, 4200, -9997.000000) ;
