# The reference split of the loader benchmark: for each module file, NAME.MOD (the lines before
# the empty line above the first "SUB " line) and one NAME.SUB per subroutine ("SUB " line
# through "END SUB"), written to the directory given as dir=.
BEGIN { RS = "\r\n"; ORS = "\r\n" }
FNR == 1 {
  if (out != "") close(out)
  out = ""; insub = 0; n = 0; started = 0
  base = FILENAME; sub(/.*\//, "", base); sub(/\..*/, "", base)
}
/^ *SUB / {
  if (!started) {
    mod = dir "/" base ".MOD"
    last = n
    if (n > 0 && buf[n] ~ /^[ \t]*$/) last = n - 1
    printf "" > mod
    for (i = 1; i <= last; i++) print buf[i] > mod
    close(mod)
    started = 1
  }
  name = $0; sub(/^ *SUB /, "", name); sub(/ .*/, "", name); name = substr(name, 1, 8)
  if (out != "") close(out)
  out = dir "/" name ".SUB"; insub = 1
}
!started { buf[++n] = $0; next }
insub {
  print > out
  if ($0 ~ /^[ \t]*END SUB/) { close(out); out = ""; insub = 0 }
}
