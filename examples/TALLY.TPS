; TALLY.TPS: a second module that keeps a running total of the
; numbers a caller types.
INTEGER Total
INTEGER Number

Total = 0
CALL AskNum
WHILE (Number <> 0) DO
  CALL AddNum
  CALL AskNum
END WHILE
CALL ShowSum
END

SUB AskNum
  INPUT "A number (0 ends)", Number
END SUB

SUB AddNum
  Total = Total + Number
END SUB

SUB ShowSum
  PRINTLN "The total is ", Total
END SUB
