# How every program for the browser is linked, Tallisk and the floor it is
# measured against alike. The modal message boxes run their own event loop
# (exec()), which the browser allows only when the stack can be unwound:
# Asyncify. -sDYNAMIC_EXECUTION=0 keeps eval() out of the glue, so the page's
# Content-Security-Policy need not allow it.
set(TALLISK_WEB_LINK_OPTIONS -sASYNCIFY -Os -sDYNAMIC_EXECUTION=0)
