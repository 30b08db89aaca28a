# shellcheck shell=bash disable=SC2034
# (Sourced: its variables are read by the scripts that source it.)
# The main window as the end-to-end tests see it, in pixels: its client area
# below the menu bar, and the centres of the controls they click, from that
# area's top-left corner, and the controls Tab visits from the hours box.
# The window is built from its geometry and tab order tables; the
# e2e_main_window_map test builds the window and fails when this map no
# longer matches it.
client_width=516
client_height=441
hours_at=(235 80)         # txtCH
previous_gpa_at=(104 248) # txt1
enter_at=(416 80)         # cmdEnter: x 384..449, y 56..105
calculate_at=(416 216)    # cmdTotal: x 384..449, y 192..241
gpa_at=(278 384)          # txtGPA:   x 237..317, y 368..401
exit_at=(456 416)         # cmdExit:  x 416..496, y 400..432
focus_stops=(txtCH txtLG cmdEnter cmdTotal cmdStartOver cmdExit cmdClearV Lst2 lst1 lstLetters txt1 txt2 txt3 txtGPA)
