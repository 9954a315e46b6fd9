# Lists the GoogleTest suites of a test program and writes one CTest entry per
# suite, so that each suite runs in one process of its own: a process per test
# would start (and, for the widget tests, set up Qt) a hundred times more.
# Run after each build of the program:
#   cmake -D PROGRAM=... -D OUTPUT=... [-D ENVIRONMENT=...] -P SuiteTests.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite's line starts in the first column ("Suite." or "Prefix/Suite.  # TypeParam ...").
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "(^|/)DISABLED_")
      string(APPEND script "add_test([=[${suite}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n")
      if(ENVIRONMENT)
        string(APPEND script "set_tests_properties([=[${suite}]=] PROPERTIES ENVIRONMENT [=[${ENVIRONMENT}]=])\n")
      endif()
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
