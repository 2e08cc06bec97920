# Writes the replay of the contact sheet's --pairs mode from the table "What each tap brings up" of
# content/ART.md: for each row, the source view or close-up with the row's flags (every other flag
# of the table clear), a screenshot, the tap, a check that the row's destination is in front, and
# a screenshot of it. Each shot's label goes to LIST (path, tab, label), source before destination;
# a source's label ends with the numbers of the flags its row sets.
#
#   awk -v shots=DIR -v list=FILE -f tap_pairs.awk content/ART.md > replay.txt
#
# With shots empty the replay takes no screenshots: only the checks (CTest's art_table.taps).
#
# View n lies at PanelRooms x = -(n - 1) * 2500; close-up i_j at PanelItems x = (3(i - 1) + j - 1) * 2500.

function strip(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); gsub(/`/, "", s); return s }
function bringUp(object) {
    if (object ~ /^View[0-9][0-9][0-9]$/) return "call Moves.STAGE" substr(object, 5)
    split(substr(object, 8), ij, "_")
    return "call Moves.ITEM" ij[1] "_" ij[2]
}
function inFront(object,   n) {
    if (object ~ /^View[0-9][0-9][0-9]$/) { n = substr(object, 5) + 0; return "expect x PanelRooms " (-(n - 1) * 2500) }
    split(substr(object, 8), ij, "_")
    return "expect x PanelItems " ((3 * (ij[1] - 1) + ij[2] - 1) * 2500)
}
BEGIN { rows = 0; kAwayX = 540; kAwayY = 225 }  # the toolbar's title, which takes no tap
/^## / { inTable = ($0 == "## What each tap brings up"); next }
inTable && /^\| `/ {
    split($0, cell, "|")
    rows++
    spot[rows] = strip(cell[2]); from[rows] = strip(cell[3]); flags[rows] = strip(cell[5]); to[rows] = strip(cell[6])
    rest = flags[rows]
    while (match(rest, /\([0-9]+\)/)) { all[substr(rest, RSTART + 1, RLENGTH - 2)] = 1; rest = substr(rest, RSTART + RLENGTH) }
}
END {
    if (rows == 0) { print "tap_pairs: no rows under \"## What each tap brings up\"" > "/dev/stderr"; exit 2 }
    print "start room1"
    print "# " rows " taps of room1 and what each brings up, written from content/ART.md by tap_pairs.awk"
    print "frames 1\nwait 1.5\ntap HowtoClose\nwait 3.1\ntap StoryClose\nframes 2"
    for (r = 1; r <= rows; r++) {
        name = sprintf("%02d_%s", r, spot[r])
        print "\n# " spot[r] " in " from[r] " (" flags[r] ") -> " to[r]
        print "call ItemWaku.ITEM_CLOSE"
        for (f in all) print "set flag " f " 0"
        rest = flags[r]; numbers = ""
        while (match(rest, /\([0-9]+\)/)) {
            numbers = numbers " " substr(rest, RSTART + 1, RLENGTH - 2)
            print "set flag " substr(rest, RSTART + 1, RLENGTH - 2) " 1"; rest = substr(rest, RSTART + RLENGTH)
        }
        print bringUp(from[r])
        print "point " kAwayX " " kAwayY "   # the pointer off every spot, so none shows its hover"
        print "frames 2"
        if (shots != "") print "screenshot " shots "/" name "_a.png"
        print "tap " spot[r]
        print "frames 2"
        print inFront(to[r])
        print "point " kAwayX " " kAwayY
        if (shots != "") print "screenshot " shots "/" name "_b.png"
        printf "%s/%s_a.png\t%s %s%s\n", shots, name, from[r], spot[r], numbers == "" ? "" : " [" substr(numbers, 2) "]" > list
        printf "%s/%s_b.png\t-> %s\n", shots, name, to[r] > list
    }
    print "call ItemWaku.ITEM_CLOSE\nframes 2"
}
