# Run after a test binary is built: lists its GoogleTest suites and writes OUTPUT, a CTest file
# with one test per suite, "<PREFIX>:<Suite>", that runs the suite's tests in one process. A
# sanitizer build starts each process in about a quarter of a second (the binary's relocations,
# its globals registered, the leak check at exit), so a process per suite instead of per test
# saves most of that. EXCLUDE is a GoogleTest filter of tests left out (run elsewhere).
#
#   cmake -D TEST_EXECUTABLE=path -D PREFIX=name -D OUTPUT=file [-D EXCLUDE=a:b] [-D LABELS=l]
#         [-D ENVIRONMENT=VAR=value] [-D TIMEOUT=seconds] -P discover_suites.cmake

set(filter "*")
if(EXCLUDE)
  set(filter "*-${EXCLUDE}")
endif()
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests "--gtest_filter=${filter}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} could not list its tests (${result}):\n${listing}\n${errors}")
endif()

set(script "# Written by discover_suites.cmake from ${TEST_EXECUTABLE}\n")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line ${lines})
  # A suite's line is its name and a dot (typed suites add "  # TypeParam = ..."); its tests'
  # lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(suite_filter "${suite}.*")
    if(EXCLUDE)
      set(suite_filter "${suite_filter}-${EXCLUDE}")
    endif()
    string(APPEND script
           "add_test([==[${PREFIX}:${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite_filter}]==] --gtest_brief=1)\n"
           "set_tests_properties([==[${PREFIX}:${suite}]==] PROPERTIES LABELS [==[${LABELS}]==]"
           " ENVIRONMENT [==[${ENVIRONMENT}]==] TIMEOUT ${TIMEOUT})\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
