# Writes OUTPUT: the page SHELL with its {{{ SCRIPT }}} line replaced by the script SCRIPT
# inline, so the page is one file.
#   cmake -DSHELL=shell.html -DSCRIPT=program.js -DOUTPUT=page.html -P InlineScript.cmake
file(READ ${SHELL} page)
file(READ ${SCRIPT} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} contains </script and cannot be inlined into a page")
endif()
string(REPLACE "{{{ SCRIPT }}}" "<script>\n${script}\n</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
