# Reads callgrind dumps (each dump one stretch of the run between two
# triggers) and prints one line a dump:
#
#   FILE TOTAL FORMATS LABEL_TEXTS MEASURES TICK SHOW SHIM SHIM_CALLS GLYPHS
#
# TOTAL       every instruction of the stretch, all threads
# FORMATS     calls of FormatByPattern (the clock formats 2 texts on a new
#             second, 4 on a new hour, none on an idle tick)
# LABEL_TEXTS calls of gtk_label_set_text (the floor's new second)
# MEASURES    calls of a TextExtent method (the clock measures each label
#             whose caption changed: 4 when the day has changed too)
# TICK        inclusive instructions of calls to the function matching the
#             variable tick (a regular expression): the tick handler
# SHOW        inclusive instructions of TClockForm::FormShow
# SHIM        instructions spent in the code of the object matching the
#             variable shim (the fast clock), to be taken off the totals
# SHIM_CALLS  calls into that object from outside it
# GLYPHS      calls of cairo_show_glyphs: a stretch with any has drawn text
#
# A call line ("calls=COUNT TARGET") is followed by "POSITION INCLUSIVE";
# any other line that starts with a digit or a sign is a cost of the current
# function. Names may be compressed: "(ID) NAME" defines an ID that later
# lines give alone, in one table for functions and one for objects.

function flush() {
    if (file != "")
        printf "%s %.0f %d %d %d %.0f %.0f %.0f %d %d\n", file, total, formats, labels,
            measures, tick_cost, show, shim_self, shim_calls, glyphs
    total = formats = labels = measures = tick_cost = show = shim_self = shim_calls = glyphs = 0
    object = callee_object = callee = ""
    split("", functions)
    split("", objects)
}

# The name that the rest of the line stands for, defining or using an ID.
function name(rest, table,    end, id) {
    if (substr(rest, 1, 1) != "(") return rest
    end = index(rest, ")")
    id = substr(rest, 2, end - 2)
    if (end < length(rest)) table[id] = substr(rest, end + 2)
    return table[id]
}

FNR == 1 { flush(); file = FILENAME }
/^summary:/ { total = $2; next }
/^ob=/ { object = name(substr($0, 4), objects); next }
/^cob=/ { callee_object = name(substr($0, 5), objects); next }
/^fn=/ { name(substr($0, 4), functions); next }
/^cfn=/ { callee = name(substr($0, 5), functions); next }
/^calls=/ {
    split($1, count, "=")
    if ((getline line) <= 0) next
    split(line, cost, " ")
    target = callee_object != "" ? callee_object : object
    callee_object = ""
    if (shim != "" && target ~ shim && object !~ shim) shim_calls += count[2]
    if (callee ~ /^FormatByPattern/) formats += count[2]
    if (callee ~ /^gtk_label_set_text$/) labels += count[2]
    if (callee == "cairo_show_glyphs") glyphs += count[2]
    if (callee ~ /::TextExtent\(/) measures += count[2]
    if (tick != "" && callee ~ tick) tick_cost += cost[2]
    if (callee ~ /^TClockForm::FormShow/) show += cost[2]
    next
}
/^[0-9+-]/ { if (shim != "" && object ~ shim) shim_self += $2 }
END { flush() }
