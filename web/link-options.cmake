# How every program for the browser is linked, Tallisk and the floor it is
# measured against alike. No window runs an event loop of its own, so the
# module needs no Asyncify (which would double it and slow every call).
# -sDYNAMIC_EXECUTION=0 keeps eval() out of the glue, so the page's
# Content-Security-Policy need not allow it.
set(TALLISK_WEB_LINK_OPTIONS -Oz -sDYNAMIC_EXECUTION=0)
