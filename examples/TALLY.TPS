; TALLY.TPS: a second module that keeps a running total of the
; numbers a caller types.
INTEGER Total
INTEGER Number

Total = 0
CALL AskNumber
WHILE (Number <> 0) DO
  CALL AddNumber
  CALL AskNumber
ENDWHILE
CALL ShowTotal
END

SUB AskNumber
  INPUT "A number (0 ends)", Number
END SUB

SUB AddNumber
  Total = Total + Number
END SUB

SUB ShowTotal
  PRINTLN "The total is ", Total
END SUB
