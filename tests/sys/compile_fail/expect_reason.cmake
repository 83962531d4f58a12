# Compiles SOURCE with CASO=CASE and passes when the compiler refuses it for REASON.
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -DCASO=${CASE} -I${INCLUDE} ${SOURCE}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(result EQUAL 0)
  message(FATAL_ERROR "case ${CASE} compiled; it must not")
endif()
string(FIND "${out}${err}" "${REASON}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "case ${CASE} failed without naming ${REASON}:\n${err}")
endif()
