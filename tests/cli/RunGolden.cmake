# Runs PROGRAM with ARGS (standard input from INPUT when given) in WORKDIR and
# compares its standard output, standard error and exit status with
# EXPECTED.out, EXPECTED.err and EXIT.
set(stdin_option)
if(INPUT)
  set(stdin_option INPUT_FILE ${WORKDIR}/${INPUT})
endif()
execute_process(
  COMMAND ${PROGRAM} ${ARGS}
  WORKING_DIRECTORY ${WORKDIR}
  ${stdin_option}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
set(failed FALSE)
if(NOT status STREQUAL EXIT)
  message(SEND_ERROR "exit status ${status}, expected ${EXIT}")
  set(failed TRUE)
endif()
foreach(stream out err)
  set(file ${EXPECTED}.${stream})
  set(expected "")
  if(EXISTS ${file})
    file(READ ${file} expected)
  endif()
  if(NOT "${${stream}}" STREQUAL "${expected}")
    message(SEND_ERROR "standard ${stream} differs from ${file}:\n--- got ---\n${${stream}}\n--- expected ---\n${expected}")
  endif()
endforeach()
