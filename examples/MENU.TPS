; MENU.TPS: the start module of the demo project. A caller picks a
; line from a small menu until Q ends the session.
STRING Choice
INTEGER Visits

Visits = 0
CALL ShowMenu
WHILE (Choice <> "Q") DO
  INPUTSTR "Your choice", Choice, @X0E, 1, "ABQ", UPCASE
  IF (Choice = "A") CALL ShowNews
  IF (Choice = "B") CALL ShowMenu
  Visits = Visits + 1
END WHILE
PRINTLN "Thank you for ", Visits, " visits."
END

SUB ShowMenu
  CLS
  PRINTLN "@X0F  Demo menu"
  PRINTLN "  A) Today's news"
  PRINTLN "  B) This menu again"
  PRINTLN "  Q) Quit"
END SUB

SUB ShowNews
  NEWLINE
  PRINTLN "@X0ANo news is good news."
  WAIT
END SUB
